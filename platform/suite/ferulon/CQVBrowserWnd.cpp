/*
 * Builds the grid at the first update, reports the selected record and sorts by a clicked heading.
 * Columns are tracked by logical index, found from the heading text, and rows by record number,
 * since screen positions change with sorting.
 */
#include "ferulon/CQVBrowserWnd.h"

#include <vector>

BEGIN_MESSAGE_MAP(CQVBrowserWnd, CGXBrowserWnd)
  ON_GRADE_COMUM()
END_MESSAGE_MAP()

void CQVBrowserWnd::OnInitialUpdate()
{
  MontaGrade();
  AjustaCorPeloEstado();
}

void CQVBrowserWnd::OnLoadCellStyle(ROWCOL, ROWCOL coluna, CGXStyle& estilo, LPCSTR)
{
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  if (logica >= 0)
    estilo.SetHorizontalAlignment(static_cast<UINT>(GetInformacoes()[static_cast<std::size_t>(logica)].m_nAlinhamento));
}

void CQVBrowserWnd::OnChangedSelection(const CGXRange*, BOOL, BOOL)
{
  const int linha = GetLinhaSelecionada();
  // Reports the record rather than the row, or -1 when no data row is selected.
  OnLinhaSelecionada(linha > 0 ? static_cast<int>(GetRecordFromRow(static_cast<ROWCOL>(linha))) : -1);
}

LONG CQVBrowserWnd::GetIDLinha(int linha) { return linha < 1 ? -1 : GetRecordFromRow(static_cast<ROWCOL>(linha)); }

BOOL CQVBrowserWnd::OnLButtonClickedRowCol(ROWCOL linha, ROWCOL coluna, UINT flags, CPoint ponto)
{
  // Only headings sort; data rows and the corner column go to the base class.
  if (linha != 0 || coluna == 0) return CGXBrowserWnd::OnLButtonClickedRowCol(linha, coluna, flags, ponto);
  if (!GetPodeOrdenar()) return FALSE;
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  if (logica < 0) return FALSE;
  // A second click on the same column reverses the order; another column starts ascending. The
  // comparison needs the old m_colunaOrdenada, so that is updated afterwards.
  m_crescente = logica == m_colunaOrdenada ? !m_crescente : true;
  m_colunaOrdenada = logica;
  OrdenaPorColuna();
  return TRUE;
}

void CQVBrowserWnd::OrdenaPorColuna()
{
  // The stored index is 0-based and PosicaoDaColuna is given it plus one; 0 means nothing to sort
  // by.
  const ROWCOL coluna = m_colunaOrdenada < 0 ? 0 : PosicaoDaColuna(static_cast<ROWCOL>(m_colunaOrdenada + 1));
  if (coluna == 0) return;
  // The selection and the current row follow their records to their new rows.
  CDWordArray linhas;
  GetLinhasSelecionadas(linhas);
  std::vector<LONG> selecionados;
  // Records must be noted before SortByColumn, after which these row numbers point at other
  // records.
  for (int i = 0; i < linhas.GetSize(); ++i) selecionados.push_back(GetRecordFromRow(linhas[i]));
  ROWCOL linhaAtual = 0, colunaAtual = 0;
  const LONG atual = GetCurrentCell(linhaAtual, colunaAtual) ? GetRecordFromRow(linhaAtual) : -1;
  SortByColumn(coluna, m_crescente);
  CRowColArray novas;
  for (const LONG registro : selecionados) novas.push_back(GetRowFromRecord(registro));
  RestauraSelecao(novas, atual < 0 ? 0 : GetRowFromRecord(atual));
}
