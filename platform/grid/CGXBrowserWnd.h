// CGXBrowserWnd: a browse grid: each row shows a record of the owner,
// reached through the row's record index. The owner gives the record count
// (OnGetRecordCount) and each cell when it is drawn (OnLoadCellStyle).
// Sorting by a column reorders the rows only: the records stay where they
// are, GetRecordFromRow tells which one a row shows.
//
//   long CGridAdiantamentos::OnGetRecordCount() { return m_registros.size(); }
//   void CGridAdiantamentos::OnLoadCellStyle(ROWCOL l, ROWCOL c, CGXStyle& e, LPCTSTR) { e.SetValue(...); }
#pragma once

#include <vector>

#include "grid/CGXGridWnd.h"

class CGXBrowserWnd : public CGXGridWnd {
public:
  virtual LONG OnGetRecordCount() { return 0; }
  virtual void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente);

  ROWCOL GetRowCount() override;
  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override;

  // The record index (from 0) a row shows; -1 for a header or a row past the end.
  LONG GetRecordFromRow(ROWCOL linha);
  // The row that shows a record; 0 when none does.
  ROWCOL GetRowFromRecord(LONG registro);
  // Rows ordered by the cells' texts of the column (numbers by value).
  void SortByColumn(ROWCOL coluna, bool crescente = true);
  // Back to the records' own order (after the owner changed them).
  void ResetOrdem() { m_ordem.clear(); }

private:
  std::vector<LONG> m_ordem;  // row - 1 → record; empty: identity
};
