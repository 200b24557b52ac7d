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
  return m_controle.Create("SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, retangulo, &pai, id);
}

CRect AbasHospedeiro::AreaDasPaginas() const
{
  CRect cliente;
  m_controle.GetClientRect(&cliente);
  return CRect(MARGEM, ALTURA_ABAS + MARGEM, std::max(MARGEM, cliente.right - MARGEM),
               std::max(ALTURA_ABAS + MARGEM, cliente.bottom - MARGEM));
}

int AbasHospedeiro::Inclui(CWnd& pagina, LPCSTR titulo)
{
  const int indice = m_controle.InsertItem(Quantidade(), titulo);
  if (indice < 0) return -1;
  m_paginas.insert(m_paginas.begin() + indice, &pagina);
  CRect retangulo;
  pagina.GetWindowRect(&retangulo);
  AcomodaPagina(retangulo.Size());
  const CRect area = AreaDasPaginas();
  pagina.MoveWindow(area.left, area.top, retangulo.Width(), retangulo.Height());
  MostraSelecionada();
  return indice;
}

BOOL AbasHospedeiro::Seleciona(int indice)
{
  if (indice < 0 || indice >= Quantidade()) return FALSE;
  m_controle.SetCurSel(indice);
  MostraSelecionada();
  return TRUE;
}

void AbasHospedeiro::MostraSelecionada()
{
  const int selecionada = Selecionada();
  // The page that goes is hidden before the one that comes is shown.
  for (int i = 0; i < Quantidade(); ++i)
    if (i != selecionada) m_paginas[static_cast<std::size_t>(i)]->ShowWindow(SW_HIDE);
  if (CWnd* pagina = Pagina(selecionada)) pagina->ShowWindow(SW_SHOW);
}

CWnd* AbasHospedeiro::Pagina(int indice) const
{
  return indice >= 0 && indice < Quantidade() ? m_paginas[static_cast<std::size_t>(indice)] : nullptr;
}

int AbasHospedeiro::IndiceDe(const CWnd& pagina) const
{
  const auto it = std::find(m_paginas.begin(), m_paginas.end(), &pagina);
  return it != m_paginas.end() ? static_cast<int>(it - m_paginas.begin()) : -1;
}

void AbasHospedeiro::AcomodaPagina(CSize tamanho)
{
  CRect atual;
  m_controle.GetWindowRect(&atual);
  m_controle.GetParent()->ScreenToClient(&atual);
  const LONG largura = std::max(atual.Width(), tamanho.cx + 2 * MARGEM);
  const LONG altura = std::max(atual.Height(), tamanho.cy + ALTURA_ABAS + 2 * MARGEM);
  if (largura != atual.Width() || altura != atual.Height()) m_controle.MoveWindow(atual.left, atual.top, largura, altura);
}
