// Message maps: per class, a table from messages, commands and
// notifications to member functions, chained to the base class's table.
// A handler that wants the base's handling too calls the base's member
// (which ends in CWnd::Default); a message no table handles goes to the
// window's default procedure.
//
//   class CDlgExemplo : public CDialog {
//     ...
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CDlgExemplo, CDialog)
//     ON_BN_CLICKED(2344, OnImprimir)
//     ON_EN_KILLFOCUS(2509, OnKillFocusConta)
//     ON_MESSAGE(WM_USER + 151, OnAtualizaSaldo)
//     ON_UPDATE_COMMAND_UI(2164, OnUpdateMarcar)
//     ON_WM_TIMER()
//     ON_COMMAND_RANGE(34774, 34780, OnSituacao)        // OnSituacao(UINT id)
//     ON_NOTIFY_RANGE(NM_CLICK, 2062, 2064, OnClique)   // OnClique(UINT id, NMHDR*, LRESULT*)
//   END_MESSAGE_MAP()
#pragma once

#include "mfc/Mensagens.h"

// Declaring the names is enough here, because the macros use these types only where a map is
// expanded. A source file with a map needs the full definition of its own class and, for the focus
// entries, of CWnd.
class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;

// How an entry matches: a window message, a command or control
// notification (WM_COMMAND with the code, ids nID..nLastID), a common
// control notification (WM_NOTIFY with the code) or an update of command
// state.
constexpr UINT CN_UPDATE_COMMAND_UI = static_cast<UINT>(-1);

// One row of a table. AFX_ENTRADA fills the fields by position, so their order must match its
// argument list. A row made with empty braces has a null pfn, which is the end mark of a table.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage = 0;
  // Zero both for plain commands and for BN_CLICKED, so ON_COMMAND(2344, f) and
  // ON_BN_CLICKED(2344, f) make the same row.
  UINT nCode = 0;
  UINT nID = 0;
  // Equal to nID for a single id; both stay 0 in the rows of window messages, which carry no id.
  UINT nLastID = 0;
  // Calls the member; `resultado` takes the message's answer.
  void (*pfn)(CCmdTarget* alvo, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* resultado) = nullptr;
};

// Links a class's table to its base's. The base is kept as a function, not as a pointer to its
// map, so no map depends on another one having been built first.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose pfn is null
};

// GetThisMessageMap is public so that a derived class's map can take its address. The override
// needs a base that declares GetMessageMap virtual. The macro ends in a private section, so
// members written after it are private unless another access label follows.
#define DECLARE_MESSAGE_MAP()                                  \
public:                                                        \
  static const AFX_MSGMAP* GetThisMessageMap();                \
  const AFX_MSGMAP* GetMessageMap() const override;            \
                                                               \
private:

// Opens a function and an array and leaves both open for the rows, so it must be paired with
// END_MESSAGE_MAP. The array is static: it is built on the first call and its address stays valid
// afterwards. The two aliases give the rows and the closing macro the class names without
// repeating them.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
  {                                                                               \
    using ThisClass = theClass;                                                   \
    using TheBaseClass = baseClass;                                               \
    static const AFX_MSGMAP_ENTRY entradas[] = {

// Adds the row with the null pfn that ends the table, then closes the array and the function.
// Without that row, a walk over lpEntries would have no end.
#define END_MESSAGE_MAP()                                                  \
  AFX_MSGMAP_ENTRY{}                                                       \
  }                                                                        \
  ;                                                                        \
  static const AFX_MSGMAP mapa = {&TheBaseClass::GetThisMessageMap, entradas}; \
  return &mapa;                                                            \
  }

// An unchecked downcast, valid only when the target really is a ThisClass. That holds when the
// walk starts at the target's own GetMessageMap and goes up through the bases.
#define AFX_ALVO static_cast<ThisClass*>(alvo)
// The lambda captures nothing, so it converts to the plain pointer in pfn. The body is pasted in
// as text and reaches the arguments by name: alvo, idRecebido, wParam, lParam and resultado.
// Because the lambda sits in a member function of the class, handlers may be private. The trailing
// comma is part of the macro, so rows are written without separators.
#define AFX_ENTRADA(msg, code, id, last, corpo)                                                        \
  AFX_MSGMAP_ENTRY{msg, code, id, last,                                                                 \
                   [](CCmdTarget* alvo, [[maybe_unused]] UINT idRecebido, [[maybe_unused]] WPARAM wParam, \
                      [[maybe_unused]] LPARAM lParam, [[maybe_unused]] LRESULT* resultado) { corpo; }},

// Commands and control notifications.
#define ON_COMMAND(id, fn) AFX_ENTRADA(WM_COMMAND, 0, id, id, AFX_ALVO->fn())
// One row covers the whole range, and the handler is given the id that arrived: with 34774 to
// 34780, a command 34776 calls fn(34776).
#define ON_COMMAND_RANGE(id, last, fn) AFX_ENTRADA(WM_COMMAND, 0, id, last, AFX_ALVO->fn(idRecebido))
#define ON_CONTROL(code, id, fn) AFX_ENTRADA(WM_COMMAND, code, id, id, AFX_ALVO->fn())
#define ON_CONTROL_RANGE(code, id, last, fn) AFX_ENTRADA(WM_COMMAND, code, id, last, AFX_ALVO->fn(idRecebido))
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
// The row writes no answer itself; the handler gets `resultado` and sets it when the notification
// needs one.
#define ON_NOTIFY(code, id, fn) \
  AFX_ENTRADA(WM_NOTIFY, code, id, id, AFX_ALVO->fn(reinterpret_cast<NMHDR*>(lParam), resultado))
#define ON_NOTIFY_RANGE(code, id, last, fn) \
  AFX_ENTRADA(WM_NOTIFY, code, id, last, AFX_ALVO->fn(idRecebido, reinterpret_cast<NMHDR*>(lParam), resultado))
// Shares WM_COMMAND with real commands but cannot be mistaken for one: its code is 0xFFFFFFFF,
// while a notification code taken from the high word of wParam has only 16 bits. Here lParam
// carries the CCmdUI object.
#define ON_UPDATE_COMMAND_UI(id, fn) \
  AFX_ENTRADA(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AFX_ALVO->fn(reinterpret_cast<CCmdUI*>(lParam)))
// Unlike the other range rows, this one does not pass the id, so the handler has only the CCmdUI
// to tell the items apart.
#define ON_UPDATE_COMMAND_UI_RANGE(id, last, fn) \
  AFX_ENTRADA(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, last, AFX_ALVO->fn(reinterpret_cast<CCmdUI*>(lParam)))
// The handler's return value becomes the message's answer, so `resultado` must point to a valid
// place, as in the other rows that assign to it.
#define ON_MESSAGE(msg, fn) AFX_ENTRADA(msg, 0, 0, 0, *resultado = AFX_ALVO->fn(wParam, lParam))

// Window messages.
#define ON_WM_CREATE() AFX_ENTRADA(WM_CREATE, 0, 0, 0, *resultado = AFX_ALVO->OnCreate())
#define ON_WM_DESTROY() AFX_ENTRADA(WM_DESTROY, 0, 0, 0, AFX_ALVO->OnDestroy())
#define ON_WM_TIMER() AFX_ENTRADA(WM_TIMER, 0, 0, 0, AFX_ALVO->OnTimer(static_cast<UINT_PTR>(wParam)))
// The low word is the width and the high word the height: lParam 0x00C80140 calls OnSize with 320
// and 200.
#define ON_WM_SIZE()                                                                                \
  AFX_ENTRADA(WM_SIZE, 0, 0, 0,                                                                     \
              AFX_ALVO->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                               HIWORD(static_cast<std::uintptr_t>(lParam))))
// wParam is the window that loses the focus, and may be null; in the WM_KILLFOCUS row it is the
// one that receives it.
#define ON_WM_SETFOCUS() \
  AFX_ENTRADA(WM_SETFOCUS, 0, 0, 0, AFX_ALVO->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
  AFX_ENTRADA(WM_KILLFOCUS, 0, 0, 0, AFX_ALVO->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_ENABLE() AFX_ENTRADA(WM_ENABLE, 0, 0, 0, AFX_ALVO->OnEnable(static_cast<BOOL>(wParam)))
#define ON_WM_SHOWWINDOW() \
  AFX_ENTRADA(WM_SHOWWINDOW, 0, 0, 0, AFX_ALVO->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_HELPINFO() \
  AFX_ENTRADA(WM_HELP, 0, 0, 0, *resultado = AFX_ALVO->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))
// The low word is the repeat count and the high word holds the scan code and key flags: 0x001E0001
// gives 1 and 0x1E.
#define ON_WM_KEYDOWN()                                                                                  \
  AFX_ENTRADA(WM_KEYDOWN, 0, 0, 0,                                                                       \
              AFX_ALVO->OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                                  HIWORD(static_cast<std::uintptr_t>(lParam))))
#define ON_WM_CHAR()                                                                                  \
  AFX_ENTRADA(WM_CHAR, 0, 0, 0,                                                                       \
              AFX_ALVO->OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                               HIWORD(static_cast<std::uintptr_t>(lParam))))
// Each half passes through SHORT to keep its sign, since points left of or above the client area
// are negative. For lParam 0xFFFB000A the result is (10, -5); without the cast y would be 65531.
// It reads the name lParam, so it works only inside a row's body.
#define AFX_PONTO_DO_LPARAM                                                      \
  CPoint(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))), \
         static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))))
#define ON_WM_LBUTTONDBLCLK() \
  AFX_ENTRADA(WM_LBUTTONDBLCLK, 0, 0, 0, AFX_ALVO->OnLButtonDblClk(static_cast<UINT>(wParam), AFX_PONTO_DO_LPARAM))
#define ON_WM_RBUTTONDOWN() \
  AFX_ENTRADA(WM_RBUTTONDOWN, 0, 0, 0, AFX_ALVO->OnRButtonDown(static_cast<UINT>(wParam), AFX_PONTO_DO_LPARAM))
// The handler answers by changing the structure in place; the row sets no result.
#define ON_WM_GETMINMAXINFO() \
  AFX_ENTRADA(WM_GETMINMAXINFO, 0, 0, 0, AFX_ALVO->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
// The pointer is cast whatever wParam says. With wParam FALSE, Windows passes a single RECT, so a
// handler may use the fields beyond the first rectangle only when its first argument is true.
#define ON_WM_NCCALCSIZE()                                                                     \
  AFX_ENTRADA(WM_NCCALCSIZE, 0, 0, 0,                                                           \
              AFX_ALVO->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
#define ON_WM_SYSCOLORCHANGE() AFX_ENTRADA(WM_SYSCOLORCHANGE, 0, 0, 0, AFX_ALVO->OnSysColorChange())
// The device context of WM_ERASEBKGND travels as its object's address (CDC.h).
#define ON_WM_ERASEBKGND() \
  AFX_ENTRADA(WM_ERASEBKGND, 0, 0, 0, *resultado = AFX_ALVO->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)))
#define ON_WM_CLOSE() AFX_ENTRADA(WM_CLOSE, 0, 0, 0, AFX_ALVO->OnClose())
