// CQVGridWnd: the suite's edit grid over the grid engine, with the grid
// part every module grid shares (CQVGrid.h). A module grid sets its id,
// selection type, flags and number of columns in its own OnInitialUpdate
// and then calls this one. Cells are filled by logical column: a grid gives
// TextoCelula for a row and the logical column found from the header text
// (GetIndiceColuna), so a column the user moved keeps its data.
//
//   void CMinhaGrade::OnInitialUpdate()
//   {
//     SetGridID("MinhaGrade");
//     SetNumeroColunas(3);
//     CQVGridWnd::OnInitialUpdate();
//   }
//   std::optional<CString> CMinhaGrade::TextoCelula(ROWCOL linha, int logica) { return m_nomes[linha - 1]; }
#pragma once

#include <optional>

#include "ferulon/CQVGrid.h"
#include "grid/CGXGridWnd.h"
#include "mfc/MapaMensagens.h"

class CQVGridWnd : public CGXGridWnd, public CQVGrid {
public:
  // Builds the columns and loads the saved configuration of the grid id.
  void OnInitialUpdate() override;
  // The engine's composition and the alignment of the cell's column; then,
  // on a row cell of a shown column, the text the grid gives for it.
  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override;
  void OnChangedSelection(const CGXRange* alterada, BOOL arrastando, BOOL teclado) override;

protected:
  // The text of a row's logical column (0-based); nothing leaves the cell
  // as the engine composed it.
  virtual std::optional<CString> TextoCelula(ROWCOL, int) { return std::nullopt; }

  CGXGridWnd& Grade() override { return *this; }
  using CQVGrid::OnDestroy;
  using CQVGrid::OnEnable;
  using CQVGrid::OnLButtonDblClk;
  DECLARE_MESSAGE_MAP()
};
