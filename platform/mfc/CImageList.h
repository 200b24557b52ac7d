// CImageList: equally wide images cut from a bitmap of the resources, drawn
// transparently (pixels of the mask colour are not drawn). An image index
// out of range draws nothing.
//
//   CImageList lista;
//   lista.Create(1520, 15, 1, RGB(255, 255, 255));
//   lista.Draw(tela, 0, CPoint(0, 0));
#pragma once

#include "mfc/Recursos.h"
#include "mfc/Tela.h"

class CImageList {
public:
  // FALSE when the bitmap is not in the resources.
  BOOL Create(UINT idBitmap, int largura, int, COLORREF mascara)
  {
    const ModeloBitmap* bitmap = ProcuraBitmap(idBitmap);
    if (bitmap == nullptr || largura <= 0) return FALSE;
    m_bitmap = *bitmap;
    m_largura = largura;
    m_mascara = mascara;
    m_criada = true;
    return TRUE;
  }
  int GetImageCount() const { return m_criada ? m_bitmap.largura / m_largura : 0; }
  // The size of one image (0, 0 before Create).
  CSize TamanhoImagem() const { return m_criada ? CSize(m_largura, m_bitmap.altura) : CSize(); }
  BOOL Draw(Tela& tela, int imagem, CPoint onde) const
  {
    if (imagem < 0 || imagem >= GetImageCount()) return FALSE;
    for (int y = 0; y < m_bitmap.altura; ++y)
      for (int x = 0; x < m_largura; ++x) {
        const COLORREF cor = m_bitmap.pixels[static_cast<std::size_t>(y * m_bitmap.largura + imagem * m_largura + x)];
        if (cor != m_mascara) tela.PreencheRetangulo(CRect(onde.x + x, onde.y + y, onde.x + x + 1, onde.y + y + 1), cor);
      }
    return TRUE;
  }

private:
  ModeloBitmap m_bitmap;
  int m_largura = 1;
  COLORREF m_mascara = 0;
  bool m_criada = false;
};
