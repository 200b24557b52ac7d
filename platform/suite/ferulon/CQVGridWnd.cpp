/*
 * Fills cells as the engine composes them: the column's header text is mapped to a logical index,
 * which selects both the alignment and the text asked of the derived grid.
 */
#include "ferulon/CQVGridWnd.h"

BEGIN_MESSAGE_MAP(CQVGridWnd, CGXGridWnd)
  ON_GRADE_COMUM()
END_MESSAGE_MAP()

void CQVGridWnd::OnInitialUpdate()
{
  MontaGrade();
  AjustaCorPeloEstado();
}

void CQVGridWnd::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  CGXGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
  if (linha == 0 || coluna == 0) return;
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  if (logica < 0) return;
  estilo->SetHorizontalAlignment(static_cast<UINT>(GetInformacoes()[static_cast<std::size_t>(logica)].m_nAlinhamento));
  if (IsColHidden(coluna)) return;
  const TravaLiberada semTrava(GetParam());
  if (const std::optional<CString> texto = TextoCelula(linha, logica)) estilo->SetValue(*texto).SetValueType(GX_VT_STRING);
}

void CQVGridWnd::OnChangedSelection(const CGXRange*, BOOL, BOOL)
{
  const int linha = GetLinhaSelecionada();
  // Row 0 holds the headers, so anything not above it is reported as -1.
  OnLinhaSelecionada(linha > 0 ? linha : -1);
}
