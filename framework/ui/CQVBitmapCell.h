// CQVBitmapCell: a grid cell control that shows, instead of text, one image
// of a horizontal strip of equally wide images, chosen by the cell's value
// (-1 shows nothing). The strip's white follows the scheme's window colour:
// it is loaded again when that colour has changed.
//
//   CQVBitmapCell* celula = new CQVBitmapCell(this);
//   celula->SetBitmap(1520, 1);
//   RegisterControl(111, celula);     // the grid owns it
#pragma once

#include "grid/CGXControl.h"
#include "mfc/Recursos.h"

class CQVBitmapCell : public CGXControl {
public:
  explicit CQVBitmapCell(CGXGridWnd* grade);

  void SetBitmap(int idBitmap, int imagens);
  void Draw(Tela& tela, const CRect& area, ROWCOL linha, ROWCOL coluna, const CGXStyle& estilo) override;
  // "imagem N" for a drawn image; empty when nothing is drawn.
  CString LeituraDaCelula(const CGXStyle& estilo) const override;

  int Carregamentos() const { return m_carregamentos; }

private:
  void CarregaBitmap();
  // The image index a value selects; -1 when nothing is drawn.
  int Imagem(const CGXStyle& estilo) const;

  int m_larguraImagem = 0;
  int m_alturaImagem = 0;
  int m_idBitmap = 0;
  ModeloBitmap m_bitmap;
  int m_imagens = 0;
  COLORREF m_corJanela;
  int m_carregamentos = 0;
};
