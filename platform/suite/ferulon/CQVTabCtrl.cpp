/*
 * Keeps a vector of page windows parallel to the tab items, so a tab's index is also its page's
 * index. Program calls and the WM_ESCOLHA_USUARIO message meet in SelecionaPasta, which asks the
 * parent, changes the selection, swaps the visible page and then notifies. Resizing places the
 * pages again from the stored corner.
 */
#include "ferulon/CQVTabCtrl.h"

#include <cstring>

#include "mfc/ArvoreJanelas.h"
#include "mfc/ControlesPadrao.h"

BEGIN_MESSAGE_MAP(CQVTabCtrl, CTabCtrl)
  ON_MESSAGE(WM_ESCOLHA_USUARIO, OnEscolhaUsuario)
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CQVTabCtrl::SetPosicaoPastas(int esquerda, int topo)
{
  m_esquerda = esquerda;
  m_topo = topo;
  for (CWnd* pagina : m_pastas)
    if (pagina != nullptr) PosicionaPasta(*pagina);
}

void CQVTabCtrl::IncluiPasta(CWnd* pagina, LPCSTR titulo, int indice)
{
  const int onde = InsertItem(indice, titulo);
  if (onde < 0) return;
  // InsertItem's result, not `indice`, is the real position; using it keeps m_pastas aligned with
  // the tabs when `indice` is past the end.
  m_pastas.insert(m_pastas.begin() + onde, pagina);
  if (pagina != nullptr && pagina->m_hWnd != nullptr) {
    pagina->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    PosicionaPasta(*pagina);
  }
  MostraPastaAtual();
}

BOOL CQVTabCtrl::SelecionaPasta(int indice)
{
  if (indice < 0 || indice >= GetItemCount()) return FALSE;
  // Selecting the current tab again succeeds without notifying the parent; only the pages'
  // visibility is refreshed.
  if (indice == GetCurSel()) {
    MostraPastaAtual();
    return TRUE;
  }
  NMHDR notificacao;
  // The parent is asked before anything changes, so a refusal needs no undoing.
  if (NotificaPaiComum(m_hWnd, notificacao, TCN_SELCHANGING) != 0) return FALSE;
  SetCurSel(indice);
  MostraPastaAtual();
  NotificaPaiComum(m_hWnd, notificacao, TCN_SELCHANGE);
  return TRUE;
}

BOOL CQVTabCtrl::SelecionaPastaSequencia(int proxima)
{
  const int indice = GetCurSel() + (proxima != 0 ? 1 : -1);
  if (!SelecionaPasta(indice)) return FALSE;
  if (CWnd* pagina = GetPasta(indice); pagina != nullptr && pagina->m_hWnd != nullptr)
    if (CWnd* parada = pagina->GetNextDlgTabItem(nullptr, proxima == 0)) parada->SetFocus();
  return TRUE;
}

BOOL CQVTabCtrl::SelecionaPastaNome(LPCSTR titulo)
{
  for (int i = 0; i < GetItemCount(); ++i)
    if (std::strcmp(GetItemText(i), titulo) == 0) return SelecionaPasta(i);
  return FALSE;
}

CWnd* CQVTabCtrl::GetPasta(int indice) const
{
  return indice >= 0 && indice < static_cast<int>(m_pastas.size()) ? m_pastas[static_cast<std::size_t>(indice)] : nullptr;
}

LRESULT CQVTabCtrl::OnEscolhaUsuario(WPARAM indice, LPARAM)
{
  SelecionaPasta(static_cast<int>(indice));
  return 0;
}

void CQVTabCtrl::OnSize(UINT tipo, int largura, int altura)
{
  CTabCtrl::OnSize(tipo, largura, altura);
  SetPosicaoPastas(m_esquerda, m_topo);
}

void CQVTabCtrl::PosicionaPasta(CWnd& pagina) const
{
  CRect area;
  GetClientRect(&area);
  // The left margin also serves the right and bottom: with the corner at (4, 22) and a 300 by 200
  // client area, the page spans (4, 22) to (296, 196).
  CRect retangulo(m_esquerda, m_topo, area.right - m_esquerda, area.bottom - m_esquerda);
  // A page made as a sibling of the control is placed over it all the same.
  if (CWnd* pai = pagina.GetParent(); pai != nullptr && pai->m_hWnd != m_hWnd) {
    // MoveWindow takes coordinates of the page's own parent, so the rectangle goes through screen
    // coordinates.
    ClientToScreen(&retangulo);
    pai->ScreenToClient(&retangulo);
  }
  pagina.MoveWindow(&retangulo);
}

void CQVTabCtrl::MostraPastaAtual()
{
  const int atual = GetCurSel();
  for (std::size_t i = 0; i < m_pastas.size(); ++i)
    if (m_pastas[i] != nullptr && m_pastas[i]->m_hWnd != nullptr)
      m_pastas[i]->ShowWindow(static_cast<int>(i) == atual ? SW_SHOW : SW_HIDE);
}
