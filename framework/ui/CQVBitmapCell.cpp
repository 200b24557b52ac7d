/*
 * Draws one image of a strip in a grid cell. SetBitmap loads and recolours the strip, and Draw
 * reloads it when the window colour has changed. Draw and LeituraDaCelula both pick the image
 * through Imagem, so they agree on what is shown.
 */
#include "framework/ui/CQVBitmapCell.h"

#include <cstdlib>

#include "mfc/CoresSistema.h"

CQVBitmapCell::CQVBitmapCell(CGXGridWnd* grade) : CGXControl(grade), m_corJanela(GetSysColor(COLOR_WINDOW)) {}

void CQVBitmapCell::SetBitmap(int idBitmap, int imagens)
{
  m_idBitmap = idBitmap;
  m_imagens = imagens;
  CarregaBitmap();
}

void CQVBitmapCell::CarregaBitmap()
{
  m_bitmap = ModeloBitmap{};
  m_corJanela = GetSysColor(COLOR_WINDOW);
  ++m_carregamentos;
  const ModeloBitmap* recurso = ProcuraBitmap(static_cast<UINT>(m_idBitmap));
  if (recurso == nullptr) {
    m_larguraImagem = m_alturaImagem = 0;
    return;
  }
  // Starts again from the resource, since white pixels already replaced can't be told apart
  // afterwards.
  m_bitmap = *recurso;
  for (COLORREF& pixel : m_bitmap.pixels)
    if (pixel == RGB(255, 255, 255)) pixel = m_corJanela;
  // A strip 80 wide with 5 images gives 16 each; index 2 is then columns 32 to 48.
  m_larguraImagem = m_imagens > 0 ? m_bitmap.largura / m_imagens : 0;
  m_alturaImagem = m_bitmap.altura;
}

int CQVBitmapCell::Imagem(const CGXStyle& estilo) const
{
  // Text that is no number reads as 0 and selects the first image.
  const int indice = std::atoi(estilo.GetValue());
  return indice < 0 || indice >= m_imagens || m_larguraImagem == 0 ? -1 : indice;
}

void CQVBitmapCell::Draw(Tela& tela, const CRect& area, ROWCOL, ROWCOL, const CGXStyle& estilo)
{
  if (GetSysColor(COLOR_WINDOW) != m_corJanela) CarregaBitmap();
  const int indice = Imagem(estilo);
  if (indice < 0) return;
  // Our surfaces can stretch: the image fills the cell.
  tela.Imagem(area, m_bitmap, CRect(indice * m_larguraImagem, 0, (indice + 1) * m_larguraImagem, m_alturaImagem));
}

CString CQVBitmapCell::LeituraDaCelula(const CGXStyle& estilo) const
{
  const int indice = Imagem(estilo);
  if (indice < 0) return CString();
  CString texto;
  texto.Format("imagem %d", indice);
  return texto;
}
