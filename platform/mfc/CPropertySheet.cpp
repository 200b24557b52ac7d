/*
 * Runs a tabbed dialog whose template is computed from its pages. DoModal publishes that template
 * and opens the dialog, OnInitDialog fills the tabs, and Mostra creates each page's window the
 * first time it is shown. m_ativa is the index of the shown page, and leaving that page first
 * needs its OnKillActive to agree. Pages that were never shown have no window and are skipped when
 * applying or resetting. The sheet holds plain pointers, so the pages must outlive their use here.
 */
#include "mfc/CPropertySheet.h"

#include <algorithm>

#include "mfc/ArvoreJanelas.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// Dialog units of the sheet's frame around the pages.
constexpr short MARGEM = 4;
constexpr short ALTURA_ABAS = 14;
constexpr short BOTAO_LARGURA = 50;
constexpr short BOTAO_ALTURA = 14;

}  // namespace

// OK and Cancel have no entry here; they arrive through CDialog's own handling at OnOK and
// OnCancel.
BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_COMMAND(ID_APPLY_NOW, OnAplicar)
  ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTrocandoAba)
  ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnAbaTrocada)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCSTR legenda, CWnd* pai, UINT paginaInicial)
    : CDialog(IDD_FOLHA_PROPRIEDADES, pai), m_legenda(legenda != nullptr ? legenda : ""), m_ativa(static_cast<int>(paginaInicial))
{
}

CPropertySheet::CPropertySheet(UINT idLegenda, CWnd* pai, UINT paginaInicial) : CPropertySheet("", pai, paginaInicial)
{
  CarregaTexto(idLegenda, m_legenda);
}

// With the sheet already open, the page also gets a tab at the end, but its window still waits for
// Mostra.
void CPropertySheet::AddPage(CPropertyPage* pagina)
{
  if (pagina == nullptr) return;
  m_paginas.push_back(pagina);
  if (CTabCtrl* abas = GetTabControl()) abas->InsertItem(GetPageCount() - 1, pagina->Titulo());
}

void CPropertySheet::RemovePage(int indice)
{
  if (indice < 0 || indice >= GetPageCount()) return;
  m_paginas.erase(m_paginas.begin() + indice);
  if (m_ativa >= GetPageCount()) m_ativa = std::max(0, GetPageCount() - 1);
}

CPropertyPage* CPropertySheet::GetPage(int indice) const
{
  return indice >= 0 && indice < GetPageCount() ? m_paginas[static_cast<std::size_t>(indice)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pagina) const
{
  const auto it = std::find(m_paginas.begin(), m_paginas.end(), pagina);
  return it != m_paginas.end() ? static_cast<int>(it - m_paginas.begin()) : -1;
}

CTabCtrl* CPropertySheet::GetTabControl() const { return static_cast<CTabCtrl*>(GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL))); }

void CPropertySheet::SetTitle(LPCSTR legenda, UINT)
{
  m_legenda = legenda != nullptr ? legenda : "";
  if (m_hWnd != nullptr) SetWindowText(m_legenda);
}

// The frame is sized for the widest and the tallest page, which may be different ones. For a
// single page of 200 by 100 units the tab control is 208 by 122, the buttons start at 133 and the
// sheet measures 216 by 154.
ModeloDialogo CPropertySheet::MontaModelo() const
{
  short largura = 0;
  short altura = 0;
  for (const CPropertyPage* pagina : m_paginas)
    if (const ModeloDialogo* modelo = ProcuraDialogo(pagina->m_nIDTemplate)) {
      largura = std::max(largura, modelo->cx);
      altura = std::max(altura, modelo->cy);
    }
  const short larguraAbas = static_cast<short>(largura + 2 * MARGEM);
  const short alturaAbas = static_cast<short>(altura + ALTURA_ABAS + 2 * MARGEM);
  const short topoBotoes = static_cast<short>(MARGEM + alturaAbas + 7);
  ModeloDialogo modelo;
  modelo.id = IDD_FOLHA_PROPRIEDADES;
  modelo.legenda = m_legenda;
  modelo.cx = static_cast<short>(larguraAbas + 2 * MARGEM);
  modelo.cy = static_cast<short>(topoBotoes + BOTAO_ALTURA + 7);
  modelo.estilo = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  if ((m_psh.dwFlags & PSH_NOCONTEXTHELP) == 0) modelo.estiloEx = WS_EX_CONTEXTHELP;
  modelo.controles.push_back({AFX_IDC_TAB_CONTROL, "SysTabControl32", "", MARGEM, MARGEM, larguraAbas, alturaAbas, WS_VISIBLE | WS_TABSTOP});
  // Buttons from the right edge: OK, "Cancelar" and, when asked, "Aplicar".
  std::vector<ControleModelo> botoes{{IDOK, "Button", "OK", 0, topoBotoes, BOTAO_LARGURA, BOTAO_ALTURA, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                                     {IDCANCEL, "Button", "Cancelar", 0, topoBotoes, BOTAO_LARGURA, BOTAO_ALTURA, WS_VISIBLE | WS_TABSTOP}};
  if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0)
    botoes.push_back({ID_APPLY_NOW, "Button", "Aplicar", 0, topoBotoes, BOTAO_LARGURA, BOTAO_ALTURA, WS_VISIBLE | WS_TABSTOP | WS_DISABLED});
  // Works out the leftmost button so that the last one ends flush with the tab control. With three
  // buttons and a tab control 208 wide, x starts at 4 + 208 - 162 + 4 = 54; the buttons stand at
  // 54, 108 and 162, and the last ends at 212.
  short x = static_cast<short>(MARGEM + larguraAbas - static_cast<short>(botoes.size()) * (BOTAO_LARGURA + MARGEM) + MARGEM);
  for (ControleModelo& botao : botoes) {
    botao.x = x;
    x = static_cast<short>(x + BOTAO_LARGURA + MARGEM);
    modelo.controles.push_back(botao);
  }
  return modelo;
}

INT_PTR CPropertySheet::DoModal()
{
  if (m_paginas.empty()) return -1;
  // The sheet's template joins the resources while it runs.
  const TabelaRecursos tabela{ModuloMaisRecente(), {MontaModelo()}, {}, {}, {}};
  // This object and the table must stay in scope until CDialog::DoModal returns, since the dialog
  // is looked up by its id.
  const RecursosDoModulo recursos(tabela);
  // A script written for this dialog takes precedence; the general answer is installed just when
  // there is none.
  if (RoteiroUsuario* usuario = UsuarioDoRoteiro(); usuario != nullptr && !usuario->TemRoteiroPara(IDD_FOLHA_PROPRIEDADES))
    usuario->AoAbrir(IDD_FOLHA_PROPRIEDADES).Executa([this](CWnd&) { FechaPelaResposta(); });
  return CDialog::DoModal();
}

// Puts the open sheet to the scripted user as a single question, with tab titles and visible
// button texts joined by '|', as in "OK|Cancelar|Aplicar". The answer's code is pressed as a
// button, so the usual page checks run; without an answer the sheet is cancelled.
void CPropertySheet::FechaPelaResposta()
{
  const auto junta = [](std::string& lista, const CString& item) {
    if (!lista.empty()) lista += '|';
    lista += static_cast<const char*>(item);
  };
  std::string abas;
  for (const CPropertyPage* pagina : m_paginas) junta(abas, pagina->Titulo());
  std::string botoes;
  for (HWND filho : FilhosDe(m_hWnd))
    if (ClasseDe(filho) == "Button" && EstaVisivel(filho)) junta(botoes, TextoDe(filho));
  const CPropertyPage* ativa = GetActivePage();
  const std::string detalhe = "page \"" + std::string(ativa != nullptr ? static_cast<const char*>(ativa->Titulo()) : "") +
                              "\" shown, buttons " + botoes;
  const std::optional<Resposta> resposta = RespostaDoRoteiro({TipoPergunta::Folhas, abas, static_cast<const char*>(m_legenda), detalhe});
  PressButton(resposta ? resposta->codigo : IDCANCEL);
}

BOOL CPropertySheet::OnInitDialog()
{
  CDialog::OnInitDialog();
  CTabCtrl* abas = GetTabControl();
  for (int i = 0; i < GetPageCount(); ++i) abas->InsertItem(i, m_paginas[static_cast<std::size_t>(i)]->Titulo());
  // The starting index came from the constructor or SetActivePage and may not match the pages
  // present now, so a bad one falls back to the first page.
  if (m_ativa < 0 || m_ativa >= GetPageCount()) m_ativa = 0;
  abas->SetCurSel(m_ativa);
  if (!Mostra(m_ativa)) return TRUE;
  // The focus starts on the page's first control.
  CPropertyPage* pagina = GetActivePage();
  // FALSE tells the dialog manager that the focus has already been placed; returning TRUE would
  // let it move the focus to its own default control.
  if (CWnd* primeiro = pagina->GetNextDlgTabItem(nullptr)) {
    GotoDlgCtrl(primeiro);
    return FALSE;
  }
  return TRUE;
}

// Builds the Tab order across two windows: the tab control, then the shown page's direct children,
// then the sheet's remaining controls. The mask compares three bits at once, so a control must be
// a tab stop, visible and not disabled.
std::vector<HWND> CPropertySheet::ParadasDeTabulacao() const
{
  const auto ehParada = [](HWND j) { return (EstiloDe(j) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE); };
  std::vector<HWND> paradas;
  const HWND abas = GetTabControl()->m_hWnd;
  if (ehParada(abas)) paradas.push_back(abas);
  if (const CPropertyPage* pagina = GetActivePage(); pagina != nullptr && pagina->m_hWnd != nullptr)
    for (HWND controle : FilhosDe(pagina->m_hWnd))
      if (ehParada(controle)) paradas.push_back(controle);
  for (HWND filho : FilhosDe(m_hWnd))
    if (filho != abas && ehParada(filho)) paradas.push_back(filho);
  return paradas;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return CDialog::PreTranslateMessage(msg);
  const HWND foco = FocoAtual();
  // A control that claims Tab for itself, such as an editor, keeps the key: FALSE lets the message
  // continue to it.
  if (foco != nullptr && (::SendMessage(foco, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0)
    return FALSE;
  const std::vector<HWND> paradas = ParadasDeTabulacao();
  if (paradas.empty()) return TRUE;
  const bool volta = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const auto atual = std::find(paradas.begin(), paradas.end(), foco);
  const std::size_t n = paradas.size();
  // Used when the focus is on none of the stops: Tab enters at the first, Shift+Tab at the last.
  std::size_t proxima = volta ? n - 1 : 0;
  if (atual != paradas.end()) {
    const auto i = static_cast<std::size_t>(atual - paradas.begin());
    // Wraps around at both ends. Adding n before subtracting keeps the unsigned index from going
    // below zero: with 5 stops, going back from 0 gives 4.
    proxima = volta ? (i + n - 1) % n : (i + 1) % n;
  }
  GotoDlgCtrl(CWnd::FromHandle(paradas[proxima]));
  return TRUE;
}

CRect CPropertySheet::AreaDasPaginas() const
{
  CRect abas = RetanguloDe(GetTabControl()->m_hWnd);
  // The dialog units are converted to pixels once; left then serves as the margin for both sides
  // and the bottom, while top leaves room for the row of tabs.
  const CRect margem = UnidadesParaPixels(MARGEM, ALTURA_ABAS, 0, 0);
  return CRect(abas.left + margem.left, abas.top + margem.top, abas.right - margem.left, abas.bottom - margem.left);
}

bool CPropertySheet::Mostra(int indice)
{
  CPropertyPage* pagina = GetPage(indice);
  if (pagina == nullptr) return false;
  // Creation comes before anything is hidden, so a failure leaves the former page visible and
  // m_ativa unchanged. OnAbaTrocada relies on this to restore the selection.
  if (pagina->m_hWnd == nullptr && !pagina->CriaNaFolha(*this, AreaDasPaginas())) return false;
  for (CPropertyPage* outra : m_paginas)
    if (outra != pagina && outra->m_hWnd != nullptr) outra->ShowWindow(SW_HIDE);
  // Set before OnSetActive runs, so a page that asks the sheet for the active page finds itself.
  m_ativa = indice;
  pagina->ShowWindow(SW_SHOW);
  pagina->OnSetActive();
  return true;
}

BOOL CPropertySheet::SetActivePage(int indice)
{
  if (indice < 0 || indice >= GetPageCount()) return FALSE;
  // Before the window exists there is nothing to validate or show; the index is kept for
  // OnInitDialog.
  if (m_hWnd == nullptr) {
    m_ativa = indice;
    return TRUE;
  }
  if (indice == m_ativa) return TRUE;
  // The shown page may refuse to leave, for instance when its data exchange fails; the tab
  // selection has not been touched at this point.
  if (CPropertyPage* atual = GetActivePage(); atual != nullptr && atual->m_hWnd != nullptr && !atual->OnKillActive()) return FALSE;
  GetTabControl()->SetCurSel(indice);
  return Mostra(indice) ? TRUE : FALSE;
}

// A result of TRUE makes the tab control stay on the current tab. The page being left is still the
// active one here.
void CPropertySheet::OnTrocandoAba(NMHDR*, LRESULT* resultado)
{
  CPropertyPage* atual = GetActivePage();
  *resultado = atual != nullptr && atual->m_hWnd != nullptr && !atual->OnKillActive() ? TRUE : FALSE;
}

// The tab control has already moved its selection while m_ativa still names the old page, so a
// page that cannot be created puts the selection back.
void CPropertySheet::OnAbaTrocada(NMHDR*, LRESULT*)
{
  const int escolhida = GetTabControl()->GetCurSel();
  if (!Mostra(escolhida)) GetTabControl()->SetCurSel(m_ativa);
}

// The shown page is validated before the first OnApply, so its fields are in its variables by
// then. Pages are applied in order up to the first refusal; those before it have already been
// applied and are not undone.
bool CPropertySheet::AplicaPaginas()
{
  CPropertyPage* atual = GetActivePage();
  if (atual != nullptr && atual->m_hWnd != nullptr && !atual->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* pagina = m_paginas[static_cast<std::size_t>(i)];
    if (pagina->m_hWnd == nullptr || pagina->OnApply()) continue;
    // A page that refuses is shown.
    GetTabControl()->SetCurSel(i);
    Mostra(i);
    return false;
  }
  return true;
}

void CPropertySheet::OnOK()
{
  if (AplicaPaginas()) EndDialog(IDOK);
}

// The shown page alone can veto the cancel, while every page with a window gets OnReset before the
// dialog ends.
void CPropertySheet::OnCancel()
{
  CPropertyPage* atual = GetActivePage();
  if (atual != nullptr && atual->m_hWnd != nullptr && !atual->OnQueryCancel()) return;
  for (CPropertyPage* pagina : m_paginas)
    if (pagina->m_hWnd != nullptr) pagina->OnReset();
  EndDialog(IDCANCEL);
}

// When a page refuses, the button stays enabled so the user can correct the data and try again.
void CPropertySheet::OnAplicar()
{
  if (!AplicaPaginas()) return;
  if (CWnd* aplicar = GetDlgItem(static_cast<int>(ID_APPLY_NOW))) aplicar->EnableWindow(FALSE);
  // The shown page takes its values again, as after a page change.
  if (CPropertyPage* atual = GetActivePage()) atual->OnSetActive();
}

// Follows the path of a real click, so a disabled button, such as "Aplicar" before a page calls
// SetModified, is not pressed. SendMessage returns after the handler has run; TRUE means the
// button was pressed, not that the pages accepted.
BOOL CPropertySheet::PressButton(int botao)
{
  const HWND alvo = FilhoComId(m_hWnd, static_cast<UINT>(botao));
  if (alvo == nullptr || !EstaHabilitada(alvo)) return FALSE;
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(botao), BN_CLICKED), reinterpret_cast<LPARAM>(alvo));
  return TRUE;
}
