// CGXControl: a cell control registered in a grid under an id (the grid
// owns it). It draws a cell's value and says what a user reads in it.
//
//   grade.RegisterControl(111, new CQVBitmapCell(&grade));
#pragma once

#include "grid/CGXStyle.h"
#include "mfc/Tela.h"

class CGXGridWnd;

class CGXControl {
public:
  explicit CGXControl(CGXGridWnd* grade) : m_pGrid(grade) {}
  virtual ~CGXControl() = default;
  CGXControl(const CGXControl&) = delete;
  CGXControl& operator=(const CGXControl&) = delete;

  // Draws the cell; the base writes the value as text.
  virtual void Draw(Tela& tela, const CRect& area, ROWCOL linha, ROWCOL coluna, const CGXStyle& estilo);
  // What a user reads in the cell; the base, the value.
  virtual CString LeituraDaCelula(const CGXStyle& estilo) const { return estilo.GetValue(); }

protected:
  CGXGridWnd* m_pGrid;
};
