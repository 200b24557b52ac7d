// CQVBrowserWnd: the suite's browse grid over the grid engine, with the
// grid part every module grid shares (CQVGrid.h). Each row shows a record
// of the grid or of its owner: the grid gives the record count
// (OnGetRecordCount) and composes each cell when it is drawn
// (OnLoadCellStyle, for the record GetRecordFromRow names). When the grid
// may sort (SetPodeOrdenar), a click on a column's header sorts the rows by
// that column, a second click the other way; the records stay where they
// are and the selected records stay selected. A change of selection comes
// to OnLinhaSelecionada with the record index (-1 when none).
//
//   LONG CGridAdiantamentos::OnGetRecordCount() { return m_registros.GetSize(); }
//   void CGridAdiantamentos::OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valor)
//   {
//     CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valor);
//     const REG_ADIANTAMENTO& r = m_registros[GetRecordFromRow(linha)];
//     ...
//   }
#pragma once

#include "ferulon/CQVGrid.h"
#include "grid/CGXBrowserWnd.h"
#include "mfc/MapaMensagens.h"

class CQVBrowserWnd : public CGXBrowserWnd, public CQVGrid {
public:
  // Builds the columns and loads the saved configuration of the grid id.
  void OnInitialUpdate() override;
  // The alignment of the cell's column.
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente) override;
  void OnChangedSelection(const CGXRange* alterada, BOOL arrastando, BOOL teclado) override;
  BOOL OnLButtonClickedRowCol(ROWCOL linha, ROWCOL coluna, UINT flags, CPoint ponto) override;

  // Sorts again by the column the user chose (after the records changed).
  void OrdenaPorColuna() override;
  // The record index the row shows.
  LONG GetIDLinha(int linha) override;

protected:
  CGXGridWnd& Grade() override { return *this; }
  LONG GetQuantidadeRegistros() override { return OnGetRecordCount(); }
  using CQVGrid::OnDestroy;
  using CQVGrid::OnEnable;
  using CQVGrid::OnLButtonDblClk;
  DECLARE_MESSAGE_MAP()

private:
  int m_colunaOrdenada = -1;  // logical column; -1 none
  bool m_crescente = true;
};
