/*
 * Wraps the tab control and makes room for its pages: each page added is measured first, the
 * control is enlarged if needed, and only then does the page become a tab.
 */
#include "AbasHospedeiro.h"

#include <algorithm>

namespace {

// The tabs' strip above the pages, as the control draws it, and the margin
// round a page.
constexpr LONG ALTURA_ABAS = 22;
constexpr LONG MARGEM = 4;

}  // namespace

BOOL AbasHospedeiro::Cria(CWnd& pai, const CRect& retangulo, UINT id)
{
  if (!m_controle.Create("SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, retangulo, &pai, id)) return FALSE;
  m_controle.SetPosicaoPastas(MARGEM, ALTURA_ABAS + MARGEM);
  return TRUE;
}

CRect AbasHospedeiro::AreaDasPaginas() const
{
  CRect cliente;
  m_controle.GetClientRect(&cliente);
  // A client area of 320 by 200 gives (4, 26) to (316, 196); the maxima keep a tiny control from
  // giving an inverted rectangle.
  return CRect(MARGEM, ALTURA_ABAS + MARGEM, std::max(MARGEM, cliente.right - MARGEM),
               std::max(ALTURA_ABAS + MARGEM, cliente.bottom - MARGEM));
}

int AbasHospedeiro::Inclui(CWnd& pagina, LPCSTR titulo)
{
  CRect retangulo;
  pagina.GetWindowRect(&retangulo);
  AcomodaPagina(retangulo.Size());
  const int indice = Quantidade();
  m_controle.IncluiPasta(&pagina, titulo, indice);
  // Reading the tab back confirms the insertion.
  return m_controle.GetPasta(indice) == &pagina ? indice : -1;
}

int AbasHospedeiro::IndiceDe(const CWnd& pagina) const
{
  for (int i = 0; i < Quantidade(); ++i)
    if (Pagina(i) == &pagina) return i;
  return -1;
}

void AbasHospedeiro::AcomodaPagina(CSize tamanho)
{
  CRect atual;
  m_controle.GetWindowRect(&atual);
  // MoveWindow takes a child's position in its parent's client coordinates.
  m_controle.GetParent()->ScreenToClient(&atual);
  // Grows only: a 400 by 300 page needs at least 408 by 330.
  const LONG largura = std::max(atual.Width(), tamanho.cx + 2 * MARGEM);
  const LONG altura = std::max(atual.Height(), tamanho.cy + ALTURA_ABAS + 2 * MARGEM);
  if (largura != atual.Width() || altura != atual.Height()) m_controle.MoveWindow(atual.left, atual.top, largura, altura);
}
