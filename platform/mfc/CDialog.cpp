/*
 * Builds dialogs from templates, runs them modally or modeless and handles their keyboard. DoModal
 * and Create share CriaDoModelo, which makes the window hidden, then its controls, and sends
 * WM_INITDIALOG last, so that OnInitDialog finds every control in place. Commands reach OnOK and
 * OnCancel through the message map, and these end the loop through EndDialog; DoModal then
 * restores the owner and destroys the window. Enter and Escape become WM_COMMAND messages to the
 * dialog itself, so they take the same path as a click.
 */
#include "mfc/CDialog.h"

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWinThread.h"
#include "mfc/NavegacaoDialogo.h"
#include "mfc/RoteiroUsuario.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

bool CDialog::CriaDoModelo(const ModeloDialogo& modelo, HWND pai)
{
  CRect cliente = UnidadesParaPixels(modelo.x, modelo.y, modelo.cx, modelo.cy);
  // Held back so that the window is not seen before its controls are filled; the callers show it
  // afterwards.
  DWORD estilo = modelo.estilo & ~WS_VISIBLE;
  CRect janela = cliente;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a window
  // with only a border must not get room for a title. A client area of 200 by 100 pixels becomes a
  // window of 206 by 125.
  if ((estilo & WS_CAPTION) == WS_CAPTION) {
    constexpr LONG borda = 3;
    constexpr LONG titulo = 19;
    janela = CRect(cliente.left, cliente.top, cliente.right + 2 * borda, cliente.bottom + 2 * borda + titulo);
  }
  // A child window cannot exist without a parent.
  if (pai == nullptr) estilo &= ~WS_CHILD;
  const DWORD estiloEx = (modelo.estilo & DS_CONTROL) != 0 ? modelo.estiloEx | WS_EX_CONTROLPARENT : modelo.estiloEx;
  CWnd* dono = pai != nullptr ? CWnd::FromHandle(pai) : nullptr;
  if (!CreateEx(estiloEx, "#32770", modelo.legenda, estilo, janela, dono, modelo.id))
    return false;
  DefineModuloDaJanela(m_hWnd, ModuloDoDialogo(modelo.id));
  for (const ControleModelo& c : modelo.controles) {
    const HWND controle = CriaJanela(c.classe, c.texto, c.estilo | WS_CHILD, UnidadesParaPixels(c.x, c.y, c.cx, c.cy),
                                     m_hWnd, c.id);
    if (controle == nullptr) return false;
    DefineEstiloEx(controle, c.estiloEx);
  }
  // FALSE from OnInitDialog means that the handler chose the focus itself, so it is not moved to
  // the first tab stop.
  if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE) {
    if (CWnd* primeiro = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(primeiro);
  }
  return true;
}

// Answers -1 when the template is not found or the window cannot be made.
INT_PTR CDialog::DoModal()
{
  const ModeloDialogo* modelo = ProcuraDialogo(m_nIDTemplate);
  if (modelo == nullptr) return -1;
  CWnd* dono = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  // The owner is the top-level window above the parent, as the class library's safe owner.
  const HWND janelaDono = dono != nullptr && JanelaExiste(dono->m_hWnd) ? RaizDe(dono->m_hWnd) : nullptr;
  // The owner is enabled again only if it was enabled before, so an inner dialog does not free an
  // owner that an outer one has disabled.
  const bool reabilitar = janelaDono != nullptr && EstaHabilitada(janelaDono);
  if (reabilitar) HabilitaJanela(janelaDono, FALSE);
  // Here -1 stands for "not ended yet", which is how an EndDialog call inside OnInitDialog is
  // noticed below.
  m_nModalResult = -1;
  INT_PTR resultado = -1;
  const HWND focoAnterior = FocoAtual();
  if (CriaDoModelo(*modelo, nullptr)) {
    // Kept apart from m_hWnd so that the same handle is released after the loop even if the window
    // has gone by then.
    const HWND eu = m_hWnd;
    AssociaRoteiro(*this, m_nIDTemplate);
    if (m_nModalResult == -1) {  // OnInitDialog may have ended it already
      ShowWindow(SW_SHOW);
      RunModalLoop();
    }
    DesassociaRoteiro(eu);
    resultado = m_nModalResult;
  }
  if (reabilitar) HabilitaJanela(janelaDono, TRUE);
  // The focused control hears of losing the focus while the dialog is still there.
  const HWND destino = JanelaExiste(focoAnterior) && !ContemJanela(m_hWnd, focoAnterior) ? focoAnterior : nullptr;
  // With no earlier window to go back to, the focus is dropped rather than left inside a dialog
  // about to be destroyed.
  if (ContemJanela(m_hWnd, FocoAtual())) MudaFoco(destino);
  if (JanelaExiste(m_hWnd)) ShowWindow(SW_HIDE);
  // Also reached when CriaDoModelo failed halfway, so a partly built window goes too.
  DestroyWindow();
  // The owner gets its focus back, as when it is activated again.
  if (destino != nullptr && FocoAtual() != destino && JanelaExiste(destino)) MudaFoco(destino);
  return resultado;
}

BOOL CDialog::Create(UINT idModelo, CWnd* pai)
{
  m_nIDTemplate = idModelo;
  m_pParentWnd = pai;
  const ModeloDialogo* modelo = ProcuraDialogo(idModelo);
  if (modelo == nullptr) return FALSE;
  // A template without WS_CHILD gets no tree parent; `pai` is then remembered only in
  // m_pParentWnd.
  const HWND paiArvore = (modelo->estilo & WS_CHILD) != 0 && pai != nullptr ? pai->m_hWnd : nullptr;
  if (!CriaDoModelo(*modelo, paiArvore)) return FALSE;
  if ((modelo->estilo & WS_VISIBLE) != 0) ShowWindow(SW_SHOW);
  return TRUE;
}

// Ends only the loop. The window lives on until DoModal destroys it, so the calling handler can
// still use its controls.
void CDialog::EndDialog(int resultado)
{
  EndModalLoop(resultado);
}

// Items are appended, so a second call on the same dialog adds them again.
BOOL CDialog::ExecuteDlgInit(UINT idModelo)
{
  const ModeloDialogo* modelo = ProcuraDialogo(idModelo);
  if (modelo == nullptr) return FALSE;
  for (const ControleModelo& c : modelo->controles)
    for (const char* item : c.itens) SendDlgItemMessage(static_cast<int>(c.id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  return TRUE;
}

BOOL CDialog::OnInitDialog()
{
  // Comes before UpdateData, because the exchange can select a combo item only once the items
  // exist.
  ExecuteDlgInit(m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK()
{
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

BOOL CDialog::IsDialogMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN) return FALSE;
  const HWND foco = FocoAtual();
  // The focused control is asked first which keys it wants; without a focus the answer is 0 and
  // the dialog takes them.
  const LRESULT codigo = foco != nullptr ? ::SendMessage(foco, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if ((codigo & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0) return FALSE;
      // The high bit of GetKeyState tells that the key is down.
      const bool volta = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      if (const HWND proximo = ProximaParada(RaizDeNavegacao(m_hWnd), foco, volta)) GotoDlgCtrl(CWnd::FromHandle(proximo));
      return TRUE;
    }
    case VK_RETURN: {
      if ((codigo & DLGC_WANTALLKEYS) != 0) return FALSE;
      // The answer packs DC_HASDEFID in the high word and the button's id in the low one; without
      // that mark IDOK is used.
      const auto padrao = static_cast<std::uintptr_t>(SendMessage(DM_GETDEFID));
      UINT id = HIWORD(padrao) == DC_HASDEFID ? LOWORD(padrao) : IDOK;
      // A focused push button wins over the default one.
      if ((codigo & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) id = IdDe(foco);
      const HWND botao = FilhoComId(m_hWnd, id);
      // A disabled button swallows Enter. An id without a control still sends its command, with a
      // null handle.
      if (botao != nullptr && !EstaHabilitada(botao)) return TRUE;
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(botao));
      return TRUE;
    }
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(FilhoComId(m_hWnd, IDCANCEL)));
      return TRUE;
    default:
      return FALSE;
  }
}

void CDialog::GotoDlgCtrl(CWnd* controle)
{
  if (controle == nullptr) return;
  controle->SetFocus();
  // Setting the focus runs handlers that may move it on, so the text is selected only if the
  // control really holds the focus.
  if (CWnd::GetFocus() == controle && (controle->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0)
    controle->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() { GotoDlgCtrl(CWnd::FromHandle(ProximaParada(RaizDeNavegacao(m_hWnd), FocoAtual(), false))); }
void CDialog::PrevDlgCtrl() { GotoDlgCtrl(CWnd::FromHandle(ProximaParada(RaizDeNavegacao(m_hWnd), FocoAtual(), true))); }

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

// UnidadesParaPixels takes a position and a size, so the edges are turned into a width and a
// height first: left 10 and right 60 go in as 10 and 50.
void CDialog::MapDialogRect(LPRECT retangulo) const
{
  *retangulo = UnidadesParaPixels(static_cast<short>(retangulo->left), static_cast<short>(retangulo->top),
                                  static_cast<short>(retangulo->right - retangulo->left),
                                  static_cast<short>(retangulo->bottom - retangulo->top));
}

// Each size has its own window property, so setting one leaves the other. Answers the icon that
// was there before.
HANDLE CDialog::SetIcon(HANDLE icone, BOOL grande)
{
  const char* nome = grande ? "IconeGrande" : "IconePequeno";
  const HANDLE anterior = GetProp(m_hWnd, nome);
  SetProp(m_hWnd, nome, icone);
  return anterior;
}

HANDLE CDialog::GetIcon(BOOL grande) const { return GetProp(m_hWnd, grande ? "IconeGrande" : "IconePequeno"); }
