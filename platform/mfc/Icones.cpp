/*
 * Resolves icon ids and paints them onto a Tela. An HICON here is just the id in pointer form, so
 * nothing is allocated or freed. When painting, a bitmap resource with the id comes first;
 * otherwise the predefined icons are drawn from discs, triangles, bars and lines scaled to the
 * area given.
 */
#include "mfc/Icones.h"

#include <algorithm>
#include <cmath>

#include "mfc/Recursos.h"

namespace {

constexpr COLORREF PRETO = RGB(0, 0, 0);
constexpr COLORREF BRANCO = RGB(255, 255, 255);

// Relies on the predefined ids being consecutive from IDI_APPLICATION to IDI_ASTERISK.
bool Predefinido(UINT id) { return id >= IDI_APPLICATION && id <= IDI_ASTERISK; }

// A filled disc, row by row.
void Disco(Tela& tela, const CRect& area, COLORREF cor)
{
  const double raio = area.Width() / 2.0;
  for (LONG y = 0; y < area.Height(); ++y) {
    // The row's middle is scaled to the width, so an area that is not square gets an ellipse. In a
    // 32 by 32 area row 0 has dy -15.5 and meia about 3.97, which fills columns 12 to 19.
    const double dy = (y + 0.5) * area.Width() / area.Height() - raio;
    const double meia = std::sqrt(std::max(0.0, raio * raio - dy * dy));
    const auto esquerda = static_cast<LONG>(std::lround(raio - meia));
    const auto direita = static_cast<LONG>(std::lround(raio + meia));
    if (direita > esquerda) tela.PreencheRetangulo(CRect(area.left + esquerda, area.top + y, area.left + direita, area.top + y + 1), cor);
  }
}

// A triangle standing on its base, row by row, outlined.
void Triangulo(Tela& tela, const CRect& area, COLORREF cor)
{
  const LONG meio = area.left + area.Width() / 2;
  for (LONG y = 0; y < area.Height(); ++y) {
    // Multiplies before dividing to keep precision: at 32 by 32 row 0 gives 0, an empty row, and
    // row 31 gives 16, the full width. The outline drawn afterwards supplies the tip.
    const LONG meia = (y + 1) * area.Width() / (2 * area.Height());
    tela.PreencheRetangulo(CRect(meio - meia, area.top + y, meio + meia, area.top + y + 1), cor);
  }
  tela.Linha({meio, area.top}, {area.left, area.bottom - 1}, PRETO);
  tela.Linha({meio, area.top}, {area.right - 1, area.bottom - 1}, PRETO);
  tela.Linha({area.left, area.bottom - 1}, {area.right - 1, area.bottom - 1}, PRETO);
}

// A bar with a dot under it (the "!" and, upside down, the "i").
void BarraComPonto(Tela& tela, const CRect& area, bool pontoEmCima, COLORREF cor)
{
  const LONG largura = std::max<LONG>(2, area.Width() / 8);
  const LONG esquerda = area.left + (area.Width() - largura) / 2;
  const LONG altura = area.Height();
  // Positions are twentieths of the height. For a "!" 32 pixels high the bar runs from 9 to 23 and
  // the dot starts at 25, leaving a gap between them.
  const LONG topoPonto = area.top + altura * (pontoEmCima ? 5 : 16) / 20;
  const LONG topoBarra = area.top + altura * (pontoEmCima ? 8 : 6) / 20;
  tela.PreencheRetangulo(CRect(esquerda, topoPonto, esquerda + largura, topoPonto + largura), cor);
  tela.PreencheRetangulo(CRect(esquerda, topoBarra, esquerda + largura, topoBarra + altura * 9 / 20), cor);
}

void DesenhaPredefinido(Tela& tela, UINT id, const CRect& area)
{
  switch (id) {
    case IDI_EXCLAMATION:
      Triangulo(tela, area, RGB(255, 204, 0));
      BarraComPonto(tela, area, false, PRETO);
      return;
    case IDI_QUESTION:
      Disco(tela, area, RGB(0, 90, 200));
      tela.Texto(area, "?", BRANCO, DT_CENTER, true);
      return;
    case IDI_HAND: {
      Disco(tela, area, RGB(210, 30, 30));
      const LONG m = area.Width() / 4;
      // Three copies of each diagonal, one pixel apart sideways, make the strokes of the cross
      // thick.
      for (LONG d = -1; d <= 1; ++d) {
        tela.Linha({area.left + m + d, area.top + m}, {area.right - 1 - m + d, area.bottom - 1 - m}, BRANCO);
        tela.Linha({area.right - 1 - m + d, area.top + m}, {area.left + m + d, area.bottom - 1 - m}, BRANCO);
      }
      return;
    }
    case IDI_ASTERISK:
      Disco(tela, area, RGB(0, 90, 200));
      BarraComPonto(tela, area, true, BRANCO);
      return;
    default:  // a window
      tela.PreencheRetangulo(area, BRANCO);
      tela.PreencheRetangulo(CRect(area.left, area.top, area.right, area.top + area.Height() / 4), RGB(0, 84, 166));
      tela.Moldura(area, RGB(122, 122, 122));
      return;
  }
}

}  // namespace

HICON LoadIcon(HINSTANCE modulo, UINT id)
{
  // With a null module only predefined ids are accepted; with any other, the id must name a bitmap
  // resource.
  if (modulo == nullptr ? !Predefinido(id) : ProcuraBitmap(id) == nullptr) return nullptr;
  return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(id));
}

bool DesenhaIcone(Tela& tela, UINT id, const CRect& area)
{
  // The drawing helpers divide by the area's height, so an empty area is turned away before they
  // run.
  if (area.IsRectEmpty()) return false;
  if (const ModeloBitmap* bitmap = ProcuraBitmap(id)) {
    tela.Imagem(area, *bitmap, CRect(0, 0, bitmap->largura, bitmap->altura));
    return true;
  }
  if (!Predefinido(id)) return false;
  DesenhaPredefinido(tela, id, area);
  return true;
}
