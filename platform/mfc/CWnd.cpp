/*
 * Ties C++ objects to window handles and routes the windows' messages through them. AfxWndProc
 * finds the attached object, records the message in m_atuais and calls WindowProc, which tries the
 * message map and then falls back to the procedure that subclassing replaced. Most other methods
 * are thin calls on m_hWnd, so they also work on unattached wrappers. RunModalLoop drives the same
 * path from the thread's queue and does idle work once the queue is empty.
 */
#include "mfc/CWnd.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/NavegacaoDialogo.h"
#include "mfc/PosicaoJanela.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/Teclado.h"

namespace {

thread_local std::map<int, bool> t_teclas;

CWnd* Objeto(HWND janela) { return janela != nullptr ? CWnd::FromHandle(janela) : nullptr; }

// Without a handler, only buttons that do something by themselves are
// disabled: not check boxes and radios that check themselves, nor group boxes.
bool DesabilitaSemTratador(HWND controle)
{
  // The control itself says whether it is a button. Only then are the type bits of its style read,
  // because other classes give the same bits other meanings.
  if ((::SendMessage(controle, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) return false;
  const DWORD tipo = EstiloDe(controle) & BS_TYPEMASK;
  return tipo != BS_AUTOCHECKBOX && tipo != BS_AUTO3STATE && tipo != BS_GROUPBOX && tipo != BS_AUTORADIOBUTTON;
}

}  // namespace

CWnd::~CWnd()
{
  // A plain wrapper also holds a handle, but the window is not registered to it, so destroying the
  // wrapper leaves the window alone. The derived parts are gone by now: virtual calls made during
  // the destruction reach CWnd's own versions.
  if (m_hWnd != nullptr && ObjetoDe(m_hWnd) == this) {
    // The window goes with its object; PostNcDestroy is not called from here.
    const HWND janela = m_hWnd;
    DestroiJanela(janela);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND janela) { return ObjetoDe(janela); }

// The attached object comes first, so callers get the derived object with its state; the temporary
// wrapper is only for windows without one. A handle whose window no longer exists gives null.
CWnd* CWnd::FromHandle(HWND janela)
{
  if (!JanelaExiste(janela)) return nullptr;
  if (CWnd* objeto = ObjetoDe(janela)) return objeto;
  return ObjetoTemporario(janela, &CriaObjetoDaClasse);
}

BOOL CWnd::Attach(HWND janela)
{
  // An object holds one window at a time; Detach must come before a second Attach.
  if (!JanelaExiste(janela) || m_hWnd != nullptr) return FALSE;
  m_hWnd = janela;
  LigaObjeto(janela, this);
  return TRUE;
}

HWND CWnd::Detach()
{
  const HWND janela = m_hWnd;
  // Only the registered object removes the link, so detaching a wrapper does not cut off the
  // object really attached. The window itself lives on.
  if (janela != nullptr && ObjetoDe(janela) == this) LigaObjeto(janela, nullptr);
  m_hWnd = nullptr;
  return janela;
}

BOOL CWnd::SubclassWindow(HWND janela)
{
  // Attach comes before the procedure swap because AfxWndProc looks the object up by handle, and
  // without one it would skip the former procedure. PreSubclassWindow runs last, when both the
  // handle and m_pfnSuper can be used.
  if (!Attach(janela)) return FALSE;
  m_pfnSuper = TrocaProcedimento(janela, &AfxWndProc);
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* pai)
{
  return pai != nullptr && SubclassWindow(FilhoComId(pai->m_hWnd, id));
}

HWND CWnd::UnsubclassWindow()
{
  if (m_hWnd == nullptr) return nullptr;
  // The former procedure goes back while m_hWnd is still set, since Detach clears it.
  TrocaProcedimento(m_hWnd, m_pfnSuper);
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::CreateEx(DWORD estiloEx, LPCSTR classe, LPCSTR texto, DWORD estilo, const RECT& retangulo, CWnd* pai,
                    UINT id)
{
  if (m_hWnd != nullptr) return FALSE;
  // The object attaches inside the callback, not after CriaJanela returns, so messages sent after
  // the callback already reach its handlers. The extended style is set first, so PreSubclassWindow
  // can read it.
  const HWND janela = CriaJanela(classe, texto, estilo, retangulo, pai != nullptr ? pai->m_hWnd : nullptr, id,
                                 [this, estiloEx](HWND nova) {
                                   DefineEstiloEx(nova, estiloEx);
                                   SubclassWindow(nova);
                                 });
  return janela != nullptr;
}

BOOL CWnd::Create(LPCSTR classe, LPCSTR texto, DWORD estilo, const RECT& retangulo, CWnd* pai, UINT id)
{
  return CreateEx(0, classe, texto, estilo, retangulo, pai, id);
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr && DestroiJanela(m_hWnd); }

CWnd* CWnd::GetParent() const { return Objeto(PaiDe(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return Objeto(FilhoComId(m_hWnd, static_cast<UINT>(id))); }
void CWnd::GetDlgItem(int id, HWND* janela) const { *janela = FilhoComId(m_hWnd, static_cast<UINT>(id)); }
int CWnd::GetDlgCtrlID() const { return static_cast<int>(IdDe(m_hWnd)); }

int CWnd::SetDlgCtrlID(int)
{
  // Ids come from the template and never change here.
  return GetDlgCtrlID();
}

CWnd* CWnd::GetWindow(UINT relacao) const
{
  if (relacao == GW_CHILD) {
    const std::vector<HWND> filhos = FilhosDe(m_hWnd);
    return filhos.empty() ? nullptr : Objeto(filhos.front());
  }
  // Siblings are found by position in the parent's child list: with A, B, C and this window B,
  // GW_HWNDNEXT gives C and GW_HWNDPREV gives A. The ends do not wrap but give null, as does any
  // other relation.
  const std::vector<HWND> irmaos = FilhosDe(PaiDe(m_hWnd));
  const auto it = std::find(irmaos.begin(), irmaos.end(), m_hWnd);
  if (it == irmaos.end()) return nullptr;
  if (relacao == GW_HWNDNEXT) return it + 1 == irmaos.end() ? nullptr : Objeto(*(it + 1));
  if (relacao == GW_HWNDPREV) return it == irmaos.begin() ? nullptr : Objeto(*(it - 1));
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const { return Objeto(RaizDe(m_hWnd)); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* controle, BOOL anterior) const
{
  return Objeto(ProximaParada(m_hWnd, controle != nullptr ? controle->m_hWnd : nullptr, anterior != FALSE));
}

void CWnd::SetWindowText(LPCSTR texto) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texto != nullptr ? texto : "")); }

int CWnd::GetWindowText(LPSTR destino, int maximo) const
{
  // A negative maximum becomes 0; cast directly to the unsigned WPARAM it would turn into a huge
  // buffer size.
  return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(std::max(maximo, 0)), reinterpret_cast<LPARAM>(destino)));
}

void CWnd::GetWindowText(CString& texto) const
{
  const int tamanho = GetWindowTextLength();
  // One extra byte holds the terminating null: a text of 5 characters needs a buffer of 6, and the
  // count read back, not the null, sets the string's length.
  std::vector<char> buffer(static_cast<std::size_t>(tamanho) + 1);
  const int lidos = GetWindowText(buffer.data(), tamanho + 1);
  texto = CString(buffer.data(), lidos);
}

int CWnd::GetWindowTextLength() const { return static_cast<int>(SendMessage(WM_GETTEXTLENGTH)); }

void CWnd::SetDlgItemText(int id, LPCSTR texto)
{
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(texto);
}

int CWnd::GetDlgItemText(int id, CString& texto) const
{
  // Emptied first, so a missing control gives an empty text and length 0 rather than the caller's
  // old value.
  texto.Empty();
  if (CWnd* c = GetDlgItem(id)) c->GetWindowText(texto);
  return texto.GetLength();
}

BOOL CWnd::EnableWindow(BOOL habilitar) { return HabilitaJanela(m_hWnd, habilitar); }
BOOL CWnd::IsWindowEnabled() const { return EstaHabilitada(m_hWnd); }
BOOL CWnd::ShowWindow(int comando) { return MostraJanela(m_hWnd, comando); }
BOOL CWnd::IsWindowVisible() const { return EstaVisivel(m_hWnd); }
CWnd* CWnd::SetFocus() { return Objeto(MudaFoco(m_hWnd)); }
CWnd* CWnd::GetFocus() { return Objeto(FocoAtual()); }
DWORD CWnd::GetStyle() const { return EstiloDe(m_hWnd); }
DWORD CWnd::GetExStyle() const { return EstiloExDe(m_hWnd); }

BOOL CWnd::ModifyStyle(DWORD remover, DWORD acrescentar, UINT)
{
  const DWORD antes = GetStyle();
  // Bits are removed before others are added, so a bit in both masks ends up set. With style 5,
  // removing 1 and adding 2 gives 6. The result is TRUE only when the value changed.
  const DWORD depois = (antes & ~remover) | acrescentar;
  DefineEstilo(m_hWnd, depois);
  return antes != depois;
}

BOOL CWnd::ModifyStyleEx(DWORD remover, DWORD acrescentar, UINT)
{
  const DWORD antes = GetExStyle();
  const DWORD depois = (antes & ~remover) | acrescentar;
  DefineEstiloEx(m_hWnd, depois);
  return antes != depois;
}

void CWnd::CheckDlgButton(int id, UINT marca) { SendDlgItemMessage(id, BM_SETCHECK, marca); }
UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK)); }

void CWnd::CheckRadioButton(int primeiro, int ultimo, int marcado)
{
  // Relies on the group having consecutive ids: for 10 to 12 with 11 marked, 10 and 12 are
  // cleared. A marked id outside the range clears the whole group.
  for (int id = primeiro; id <= ultimo; ++id) CheckDlgButton(id, id == marcado ? BST_CHECKED : BST_UNCHECKED);
}

void CWnd::GetWindowRect(LPRECT retangulo) const
{
  CRect r = RetanguloDe(m_hWnd);
  // A child's rectangle is relative to its parent's client area, so that area's screen origin is
  // added. With the origin at 100, 50, a child at 10, 20 is reported at 110, 70. A window without
  // a parent needs no shift.
  if (const HWND pai = PaiDe(m_hWnd)) {
    const CPoint origem = ClienteNaTela(pai);
    r.OffsetRect(origem.x, origem.y);
  }
  *retangulo = r;
}

void CWnd::GetClientRect(LPRECT retangulo) const { *retangulo = AreaClienteDe(m_hWnd); }

void CWnd::ScreenToClient(LPPOINT ponto) const
{
  const CPoint origem = ClienteNaTela(m_hWnd);
  ponto->x -= origem.x;
  ponto->y -= origem.y;
}

void CWnd::ScreenToClient(LPRECT retangulo) const
{
  const CPoint origem = ClienteNaTela(m_hWnd);
  static_cast<CRect*>(retangulo)->OffsetRect(-origem.x, -origem.y);
}

void CWnd::ClientToScreen(LPPOINT ponto) const
{
  const CPoint origem = ClienteNaTela(m_hWnd);
  ponto->x += origem.x;
  ponto->y += origem.y;
}

void CWnd::ClientToScreen(LPRECT retangulo) const
{
  const CPoint origem = ClienteNaTela(m_hWnd);
  static_cast<CRect*>(retangulo)->OffsetRect(origem.x, origem.y);
}

void CWnd::MoveWindow(int x, int y, int largura, int altura, BOOL repintar)
{
  // SWP_NOZORDER makes the null first argument irrelevant, so the window keeps its place among its
  // siblings.
  SetWindowPos(nullptr, x, y, largura, altura, SWP_NOZORDER | SWP_NOACTIVATE | (repintar ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT r, BOOL repintar)
{
  MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repintar);
}

BOOL CWnd::SetWindowPos(const CWnd* depoisDe, int x, int y, int largura, int altura, UINT flags)
{
  return ::SetWindowPos(m_hWnd, depoisDe != nullptr ? depoisDe->m_hWnd : nullptr, x, y, largura, altura, flags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lugar) const { return ::GetWindowPlacement(m_hWnd, lugar); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lugar) { return ::SetWindowPlacement(m_hWnd, lugar); }

void CWnd::Invalidate(BOOL apagar) { PedePintura(m_hWnd, apagar != FALSE); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT flags)
{
  // The rectangle and region are not used; the request covers the window as a whole. It must come
  // before UpdateWindow, which paints only when a repaint is waiting.
  PedePintura(m_hWnd, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_UPDATENOW) != 0) ::UpdateWindow(m_hWnd);
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT mensagem, WPARAM wParam, LPARAM lParam) const
{
  return ::SendMessage(m_hWnd, mensagem, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT mensagem, WPARAM wParam, LPARAM lParam) const
{
  return ::PostMessage(m_hWnd, mensagem, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milissegundos, void*) { return ::SetTimer(m_hWnd, id, milissegundos); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

LRESULT CWnd::SendDlgItemMessage(int id, UINT mensagem, WPARAM wParam, LPARAM lParam) const
{
  return ::SendMessage(FilhoComId(m_hWnd, static_cast<UINT>(id)), mensagem, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  LRESULT resultado = 0;
  // A handler that took the message decides the result, which stays 0 if it stores none; the
  // default procedure runs only when nothing took it.
  if (!OnWndMsg(mensagem, wParam, lParam, &resultado)) resultado = DefWindowProc(mensagem, wParam, lParam);
  return resultado;
}

BOOL CWnd::OnWndMsg(UINT mensagem, WPARAM wParam, LPARAM lParam, LRESULT* resultado)
{
  // Commands and notifications have their own virtual routes, so derived classes can override
  // OnCommand or OnNotify; everything else is looked up by message number alone. A notification
  // without a header is refused here, because OnNotify reads through lParam at once.
  if (mensagem == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *resultado = 1;
    return TRUE;
  }
  if (mensagem == WM_NOTIFY) return lParam != 0 && OnNotify(wParam, lParam, resultado);
  const AFX_MSGMAP_ENTRY* e = ProcuraEntrada(mensagem, 0, 0);
  if (e == nullptr) return FALSE;
  e->pfn(this, 0, wParam, lParam, resultado);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  return m_pfnSuper != nullptr ? CallWindowProc(m_pfnSuper, m_hWnd, mensagem, wParam, lParam)
                               : ::DefWindowProc(m_hWnd, mensagem, wParam, lParam);
}

LRESULT CWnd::Default()
{
  if (m_atuais.empty()) return 0;
  // The top of the stack is the innermost message in progress, so a handler gets the default
  // handling with the original parameters even if it changed its own copies. Outside any message
  // there is nothing to repeat and the answer is 0.
  const MensagemAtual atual = m_atuais.back();
  return DefWindowProc(atual.mensagem, atual.wParam, atual.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
  // The low word is the command or control id and the high word the notification code: 0x00010064
  // is code 1 from id 100.
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* resultado)
{
  const NMHDR* cabecalho = reinterpret_cast<const NMHDR*>(lParam);
  const UINT id = static_cast<UINT>(cabecalho->idFrom);
  // The lookup needs both the notification code and the sender's id, so the same code from two
  // controls can have different handlers.
  const AFX_MSGMAP_ENTRY* e = ProcuraEntrada(WM_NOTIFY, cabecalho->code, id);
  if (e == nullptr) return FALSE;
  e->pfn(this, id, 0, lParam, resultado);
  return TRUE;
}

BOOL CWnd::UpdateData(BOOL salvarEValidar)
{
  CDataExchange dx(this, salvarEValidar);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CWnd::UpdateDialogControls(CCmdTarget* alvo, BOOL desabilitaSemTratador)
{
  for (HWND filho : FilhosDe(m_hWnd)) {
    const UINT id = IdDe(filho);
    // Children without a usable id are skipped; -1 appears both in full width and cut to 16 bits,
    // as 0xFFFF.
    if (id == 0 || id == static_cast<UINT>(-1) || id == 0xFFFF) continue;
    CCmdUI estado;
    estado.m_nID = id;
    estado.m_pOther = CWnd::FromHandle(filho);
    estado.DoUpdate(alvo, desabilitaSemTratador && DesabilitaSemTratador(filho));
  }
}

int CWnd::RunModalLoop(DWORD)
{
  m_continuaModal = true;
  // The handle is copied because destroying the window detaches the object and clears m_hWnd. The
  // object itself must outlive the loop, which keeps reading its members.
  const HWND eu = m_hWnd;
  while (m_continuaModal && JanelaExiste(eu)) {
    MSG msg;
    // Each message handled restarts the loop, so idle work waits until the queue is empty.
    if (PegaMensagem(msg)) {
      if (!AfxPreTranslateMessage(&msg, eu)) {
        TranslateMessage(&msg);
        DispatchMessage(msg);
      }
      continue;
    }
    // Idle work gets at most 8 turns, numbered 0 to 7, and stops early when the window answers 0.
    for (LPARAM vez = 0; vez < 8 && m_continuaModal; ++vez)
      if (!SendMessage(WM_KICKIDLE, 0, vez)) break;
    // Idle handlers may have ended the loop or queued messages, and both take precedence over the
    // scripted user's next step. When the script has no step to run, the dialog is cancelled, as
    // otherwise the loop would go round forever.
    if (!m_continuaModal || HaMensagemNaFila()) continue;
    if (!ExecutaPassoDoRoteiro(*this)) EndModalLoop(IDCANCEL);
  }
  return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return m_continuaModal; }

void CWnd::EndModalLoop(int resultado)
{
  // Only records the result and lowers the flag; the window is not destroyed here, and
  // RunModalLoop returns once the message or idle step in progress comes back. If the window is
  // destroyed without this call, the previous result stands, initially -1.
  m_nModalResult = resultado;
  m_continuaModal = false;
}

LRESULT AfxWndProc(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  CWnd* objeto = ObjetoDe(janela);
  if (objeto == nullptr) return DefWindowProc(janela, mensagem, wParam, lParam);
  // A handler can send further messages to the same window, so the current ones form a stack and
  // each level removes its own entry. The object is used again after WindowProc, so a handler must
  // not delete it.
  objeto->m_atuais.push_back({mensagem, wParam, lParam});
  const LRESULT resultado = objeto->WindowProc(mensagem, wParam, lParam);
  objeto->m_atuais.pop_back();
  // WM_NCDESTROY is the window's last message, so the link is cut only after the handlers have
  // seen it, and not if one of them already detached the object. PostNcDestroy comes last and the
  // object is not touched afterwards, so an override may delete it.
  if (mensagem == WM_NCDESTROY && ObjetoDe(janela) == objeto) {
    objeto->Detach();
    objeto->m_pfnSuper = nullptr;
    objeto->PostNcDestroy();
  }
  return resultado;
}

BOOL AfxPreTranslateMessage(MSG* msg, HWND ate)
{
  // Windows without an attached object are passed over, but the climb continues through them. For
  // an edit box in a dialog, the box's object is asked first, then the dialog's; a null `ate` lets
  // the climb run to the topmost window.
  for (HWND janela = msg->hwnd; janela != nullptr; janela = PaiDe(janela)) {
    if (CWnd* objeto = ObjetoDe(janela)) {
      AnotaEvento(Evento::PreTraducao, janela, msg->message, msg->wParam, msg->lParam);
      if (objeto->PreTranslateMessage(msg)) return TRUE;
    }
    if (janela == ate) break;
  }
  return FALSE;
}

SHORT GetKeyState(int tecla)
{
  const auto it = t_teclas.find(tecla);
  // 0x8000 as a SHORT is negative, so callers can test for a value below 0. Keys never set count
  // as up, and the lookup adds no entry for them.
  return it != t_teclas.end() && it->second ? static_cast<SHORT>(0x8000) : 0;
}

void DefineTeclaPressionada(int tecla, bool pressionada) { t_teclas[tecla] = pressionada; }
