// A surface to draw a window on: what painting would show. Text uses one
// fixed metric (an average character 6 pixels wide, 13 high, as "MS Shell
// Dlg" 8 at 96 dpi), so layouts and pictures are the same on every machine.
// Texts are CP1252 bytes, as the windows keep them.
//
//   tela.PreencheRetangulo({0, 0, 100, 20}, RGB(240, 240, 240));
//   tela.Texto({4, 2, 96, 18}, "Código", RGB(0, 0, 0), DT_LEFT);
#pragma once

#include "mfc/CString.h"
#include "mfc/Geometria.h"
#include "mfc/Recursos.h"

// Alignment of a text in its area.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;

constexpr LONG LARGURA_CARACTERE = 6;
constexpr LONG ALTURA_TEXTO = 13;

// The width of the text in pixels.
inline LONG LarguraTexto(const CString& texto) { return LARGURA_CARACTERE * texto.GetLength(); }

class Tela {
public:
  virtual ~Tela() = default;
  virtual void PreencheRetangulo(const CRect& area, COLORREF cor) = 0;
  // A one-pixel outline inside the rectangle.
  virtual void Moldura(const CRect& area, COLORREF cor) = 0;
  virtual void Linha(CPoint de, CPoint ate, COLORREF cor) = 0;
  // One line of text in the area, vertically centred; `alinhamento` is
  // 0 left, 1 centre, 2 right. Text that does not fit is cut at the area.
  virtual void Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito = false) = 0;
  // The `origem` part of the bitmap stretched into `destino`, pixel by pixel
  // (TelasRetrato.cpp).
  virtual void Imagem(const CRect& destino, const ModeloBitmap& bitmap, const CRect& origem);
};
