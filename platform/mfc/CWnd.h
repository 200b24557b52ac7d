// CWnd: the class library's window object over a window of ArvoreJanelas.h.
// An object is attached to a window by creating it (CreateEx) or by
// subclassing an existing one (SubclassWindow, SubclassDlgItem): from then
// on the window's messages go through the object's message map
// (WindowProc → OnWndMsg), and what no handler takes goes to the window's
// former procedure (DefWindowProc). FromHandle answers the attached object,
// or a wrapper of the control's class that the window owns.
//
//   CWnd* caixa = dialogo.GetDlgItem(2340);
//   caixa->SetWindowText("abc");
//   caixa->EnableWindow(FALSE);
//   dialogo.SetTimer(1, 300, nullptr);
#pragma once

#include <vector>

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "mfc/FilaJanelas.h"
#include "mfc/Geometria.h"

class CDC;
class CDataExchange;
class Tela;
struct WINDOWPLACEMENT;

constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_CHILD = 5;
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;

class CWnd : public CCmdTarget {
public:
  CWnd() = default;
  // A wrapper of the handle: not attached, the window's messages do not
  // come through it.
  explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
  // An attached object destroys its window.
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }

  static CWnd* FromHandle(HWND janela);
  static CWnd* FromHandlePermanent(HWND janela);

  BOOL Attach(HWND janela);
  HWND Detach();
  BOOL SubclassWindow(HWND janela);
  BOOL SubclassDlgItem(UINT id, CWnd* pai);
  HWND UnsubclassWindow();

  // Makes the window (class registered in ArvoreJanelas) and attaches the object.
  virtual BOOL CreateEx(DWORD estiloEx, LPCSTR classe, LPCSTR texto, DWORD estilo, const RECT& retangulo, CWnd* pai,
                        UINT id);
  virtual BOOL Create(LPCSTR classe, LPCSTR texto, DWORD estilo, const RECT& retangulo, CWnd* pai, UINT id);
  virtual BOOL DestroyWindow();

  // Tree.
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* janela) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetWindow(UINT relacao) const;
  CWnd* GetTopLevelParent() const;
  // The next (or previous) enabled, visible tab stop of the window's tab
  // order after `controle`, wrapping round (NavegacaoDialogo.h).
  CWnd* GetNextDlgTabItem(CWnd* controle, BOOL anterior = FALSE) const;

  // Text.
  void SetWindowText(LPCSTR texto);
  int GetWindowText(LPSTR destino, int maximo) const;
  void GetWindowText(CString& texto) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCSTR texto);
  int GetDlgItemText(int id, CString& texto) const;

  // State.
  BOOL EnableWindow(BOOL habilitar = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int comando);
  BOOL IsWindowVisible() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remover, DWORD acrescentar, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remover, DWORD acrescentar, UINT flags = 0);
  void CheckDlgButton(int id, UINT marca);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int primeiro, int ultimo, int marcado);

  // Geometry: window rectangles on the screen, client rectangles from 0, 0.
  void GetWindowRect(LPRECT retangulo) const;
  void GetClientRect(LPRECT retangulo) const;
  void ScreenToClient(LPPOINT ponto) const;
  void ScreenToClient(LPRECT retangulo) const;
  void ClientToScreen(LPPOINT ponto) const;
  void ClientToScreen(LPRECT retangulo) const;
  // In the parent's client coordinates, with the messages of a move
  // (PosicaoJanela.h).
  void MoveWindow(int x, int y, int largura, int altura, BOOL repintar = TRUE);
  void MoveWindow(LPCRECT retangulo, BOOL repintar = TRUE);
  BOOL SetWindowPos(const CWnd* depoisDe, int x, int y, int largura, int altura, UINT flags);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lugar) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lugar);
  void Invalidate(BOOL apagar = TRUE);
  // WM_PAINT now when a repaint is waiting.
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT retangulo = nullptr, void* regiao = nullptr, UINT flags = RDW_INVALIDATE);

  // Messages.
  LRESULT SendMessage(UINT mensagem, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT mensagem, WPARAM wParam = 0, LPARAM lParam = 0) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT milissegundos, void* funcao = nullptr);
  BOOL KillTimer(UINT_PTR id);
  LRESULT SendDlgItemMessage(int id, UINT mensagem, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // Called for a queued message on its way to the window, first for the
  // window it is for and then for each parent up to the modal window;
  // TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam);
  // The message map: TRUE when a handler took the message.
  virtual BOOL OnWndMsg(UINT mensagem, WPARAM wParam, LPARAM lParam, LRESULT* resultado);
  virtual LRESULT DefWindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled now.
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado);
  virtual void PreSubclassWindow() {}
  // What painting shows inside the client area, for windows that draw
  // themselves (a grid); false leaves the drawing to the window's class.
  virtual bool DesenhaConteudo(Tela&, const CRect&) { return false; }
  virtual void PostNcDestroy() {}

  // Data exchange between the controls and the members (CDataExchange.h).
  BOOL UpdateData(BOOL salvarEValidar = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  // Idle update of command state: every child with an id gets a CCmdUI,
  // answered by `alvo`'s ON_UPDATE_COMMAND_UI handler; without one, and when
  // `desabilitaSemTratador`, a button with no command handler is disabled
  // (push buttons and plain check boxes and radios, not the ones that check
  // themselves nor group boxes); other controls are left alone.
  void UpdateDialogControls(CCmdTarget* alvo, BOOL desabilitaSemTratador);

  // The modal loop of DoModal: runs the thread's messages (PreTranslate
  // chain, then the window procedure), WM_KICKIDLE and the scripted user's
  // next step when idle, until EndModalLoop.
  int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int resultado);

  HWND m_hWnd = nullptr;

protected:
  // Handlers of the standard messages: the default handling.
  int OnCreate() { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnSetFocus(CWnd*) { Default(); }
  void OnKillFocus(CWnd*) { Default(); }
  void OnEnable(BOOL) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  BOOL OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
  void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
  void OnSysColorChange() { Default(); }
  void OnClose() { Default(); }
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }

  WNDPROC m_pfnSuper = nullptr;
  int m_nModalResult = -1;
  bool m_continuaModal = false;

private:
  struct MensagemAtual {
    UINT mensagem;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<MensagemAtual> m_atuais;
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The procedure of windows attached to an object.
LRESULT AfxWndProc(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);
// The PreTranslateMessage chain from the message's window up to `ate`
// (inclusive); TRUE when a window consumed the message.
BOOL AfxPreTranslateMessage(MSG* msg, HWND ate);

// Keyboard state of the calling thread as a scripted user leaves it: the
// high bit is set while the key is down.
SHORT GetKeyState(int tecla);
void DefineTeclaPressionada(int tecla, bool pressionada);
