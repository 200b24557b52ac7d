// The windows of the process, headless: each is a record with handle, class,
// id, text, style, rectangle (in its parent's client coordinates; screen
// coordinates for a window without parent), parent and children in creation
// order, properties, the window procedure, the owning thread and, for the
// standard controls, their state. Nothing is on screen: what a user would
// see is read from these records (and drawn by Retrato.h).
//
// A window belongs to the thread that made it: only that thread reads or
// changes it; other threads reach it by SendMessage and PostMessage
// (FilaJanelas.h).
//
//   HWND caixa = CriaJanela("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 100, 30}, dialogo, 2340);
//   SendMessage(caixa, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
//   DestroiJanela(caixa);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CString.h"
#include "mfc/Geometria.h"
#include "mfc/Mensagens.h"

class CWnd;

// The state a standard control keeps beside its text (ControlesPadrao.h).
struct ModeloControle {
  virtual ~ModeloControle() = default;
};

// A window class: its procedure and the state each new window of it gets.
struct ClasseJanela {
  std::string nome;
  WNDPROC procedimento = nullptr;
  std::unique_ptr<ModeloControle> (*criaModelo)() = nullptr;
};
// Registers or replaces a class; names compare without regard to case.
void RegistraClasseJanela(const ClasseJanela& classe);

// Makes a window of a registered class and sends it WM_CREATE; null for an
// unknown class or a parent that is not a window. Children keep creation
// order, which is the tab order of a dialog. `antesDeCriar` runs with the
// new handle before WM_CREATE (an object attaches itself there).
HWND CriaJanela(const char* classe, const char* texto, DWORD estilo, const CRect& retangulo, HWND pai, UINT id,
                const std::function<void(HWND)>& antesDeCriar = {});
// The focus leaves a child first (AfastaFocoDe); then WM_DESTROY to the window
// and to its children, WM_NCDESTROY to the children and then to the
// window, and the records freed. FALSE when it is not a window.
BOOL DestroiJanela(HWND janela);

bool JanelaExiste(HWND janela);
HWND PaiDe(HWND janela);
std::vector<HWND> FilhosDe(HWND janela);
// The first child with the id; null when none.
HWND FilhoComId(HWND pai, UINT id);
// The first window with the id anywhere under `raiz`, depth first (a
// control on a page of a tab control); null when none.
HWND DescendenteComId(HWND raiz, UINT id);
// Whether `janela` is `ancestral` or lies inside it.
bool ContemJanela(HWND ancestral, HWND janela);
// The top-level window above `janela` (itself when it has no parent).
HWND RaizDe(HWND janela);
UINT IdDe(HWND janela);
const std::string& ClasseDe(HWND janela);
DWORD EstiloDe(HWND janela);
void DefineEstilo(HWND janela, DWORD estilo);
DWORD EstiloExDe(HWND janela);
void DefineEstiloEx(HWND janela, DWORD estiloEx);
DWORD ThreadDe(HWND janela);
// The text kept by the window (what WM_GETTEXT gives for most classes).
const CString& TextoDe(HWND janela);
void GuardaTexto(HWND janela, const CString& texto);
CRect RetanguloDe(HWND janela);
void GuardaRetangulo(HWND janela, const CRect& retangulo);
// The client area in the window's own coordinates (0, 0 at its top-left):
// a captioned window loses its frame and caption.
CRect AreaClienteDe(HWND janela);
// The offset of the client area inside the window rectangle.
CPoint OrigemClienteDe(HWND janela);
// Screen position of the client area's top-left corner.
CPoint ClienteNaTela(HWND janela);
bool EstaVisivel(HWND janela);      // WS_VISIBLE on it and on every parent
bool EstaHabilitada(HWND janela);   // no WS_DISABLED
// Counts repaint requests (Invalidate, RedrawWindow) for tests.
int PinturasPedidas(HWND janela);
// A repaint request: the window waits for WM_PAINT, and for WM_ERASEBKGND
// first when `apagar`.
void PedePintura(HWND janela, bool apagar = true);
// Paints at once when a repaint is waiting: WM_ERASEBKGND first when the
// request asked for it, then WM_PAINT. FALSE when it is not a window.
BOOL UpdateWindow(HWND janela);
// Whether the last paint left the background erased: the default
// WM_ERASEBKGND erases it; a handler answering nonzero erased it itself,
// zero leaves it to WM_PAINT.
bool FundoApagado(HWND janela);

WNDPROC ProcedimentoDe(HWND janela);
// The former procedure.
WNDPROC TrocaProcedimento(HWND janela, WNDPROC procedimento);
// The class library's object attached to the window; null when none.
CWnd* ObjetoDe(HWND janela);
void LigaObjeto(HWND janela, CWnd* objeto);
// A wrapper owned by the window, made on first use by `cria`.
CWnd* ObjetoTemporario(HWND janela, CWnd* (*cria)(HWND));
ModeloControle* ModeloDe(HWND janela);
template <class M>
M* ModeloDe(HWND janela) { return dynamic_cast<M*>(ModeloDe(janela)); }

// Window properties, by name.
BOOL SetProp(HWND janela, LPCSTR nome, HANDLE valor);
HANDLE GetProp(HWND janela, LPCSTR nome);
HANDLE RemoveProp(HWND janela, LPCSTR nome);

// The file name of the module a window came from (the resources of its
// dialog's template); "" when none. Stands for the window's instance.
const char* ModuloDaJanela(HWND janela);
void DefineModuloDaJanela(HWND janela, const char* modulo);

// Calls the procedure directly on the calling thread.
LRESULT CallWindowProc(WNDPROC procedimento, HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);
// What a window does by default: keeps WM_SETTEXT, answers WM_GETTEXT and
// WM_GETTEXTLENGTH, hands WM_HELP to the parent, does the window manager's
// part of a move (PosicaoJanela.h), erases the background on WM_ERASEBKGND
// (TRUE); 0 for the rest.
LRESULT DefWindowProc(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);

// The class name into `destino` (at most `maximo` - 1 characters); the
// number copied.
int GetClassName(HWND janela, LPSTR destino, int maximo);

// Focus of the calling thread. MudaFoco makes the window the focus, then
// sends WM_KILLFOCUS to the one that loses it (GetFocus there already
// answers the new one) and WM_SETFOCUS to the new one, unless the
// kill-focus handler moved the focus itself (a validation that keeps it):
// then the new window gets its WM_KILLFOCUS without a WM_SETFOCUS, as on
// Windows. Both answer the former focus.
HWND FocoAtual();
HWND MudaFoco(HWND janela);
// When the focus is in `janela`, a child being disabled, hidden or
// destroyed, moves it to the next tab stop of its dialog, or to the dialog
// when none is left. (A top-level window destroyed with the focus inside
// just loses it.)
void AfastaFocoDe(HWND janela);
// Sets or clears WS_DISABLED and sends WM_ENABLE when it changes; answers
// whether it was disabled. A child that holds the focus passes it on first.
BOOL HabilitaJanela(HWND janela, BOOL habilitar);
// SW_HIDE or a show command; WM_SHOWWINDOW when visibility changes;
// answers whether it was visible. A child hidden with the focus passes it
// on first.
BOOL MostraJanela(HWND janela, int comando);
