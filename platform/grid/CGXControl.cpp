/*
 * Draws the text given by the virtual LeituraDaCelula, inset by 2 at left and right.
 */
#include "grid/CGXControl.h"

void CGXControl::Draw(Tela& tela, const CRect& area, ROWCOL, ROWCOL, const CGXStyle& estilo)
{
  CRect texto = area;
  texto.DeflateRect(2, 0);
  tela.Texto(texto, LeituraDaCelula(estilo), estilo.GetTextColor(), estilo.GetHorizontalAlignment());
}
