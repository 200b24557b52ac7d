// The two surfaces of the pictures: pixels through cairo, and SVG text.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "mfc/Retrato.h"
#include "win32/CodePage.h"

namespace {

// cairo takes channels from 0 to 1, so a byte of 240 becomes 240 / 255.0 ≈ 0.94. The context keeps
// the colour until the next call, so each drawing method sets its own first.
void Cor(cairo_t* cr, COLORREF cor)
{
  cairo_set_source_rgb(cr, GetRValue(cor) / 255.0, GetGValue(cor) / 255.0, GetBValue(cor) / 255.0);
}

// The SVG is written piece by piece: numbers in decimal, colours as #rrggbb.
struct CorSvg {
  COLORREF cor;
};

// Escreve picks an overload by argument type. Overloads for numbers and strings have to stand
// above Escreve: a template's call does not find ones declared later in this namespace for such
// types.
void Peca(std::string& saida, std::string_view texto) { saida += texto; }

void Peca(std::string& saida, LONG numero)
{
  char texto[16];
  // to_chars writes no terminator, so the returned end bounds the append. Sixteen bytes hold every
  // 32-bit value: -2147483648 takes 11.
  const auto fim = std::to_chars(texto, texto + sizeof texto, numero).ptr;
  saida.append(texto, fim);
}

void Peca(std::string& saida, CorSvg cor)
{
  static constexpr char digitos[] = "0123456789abcdef";
  const unsigned partes[] = {GetRValue(cor.cor), GetGValue(cor.cor), GetBValue(cor.cor)};
  saida += '#';
  for (const unsigned parte : partes) {
    // High nibble first, so a part of 240 (0xF0) gives "f0" and each colour has six digits.
    saida += digitos[(parte >> 4) & 0xF];
    saida += digitos[parte & 0xF];
  }
}

// The comma fold appends the pieces strictly from left to right.
template <typename... Pecas>
void Escreve(std::string& saida, const Pecas&... pecas)
{
  (Peca(saida, pecas), ...);
}

// Expects UTF-8: bytes of multi-byte characters are all 0x80 or above, so none can be mistaken for
// a markup character.
std::string EscapaXml(const std::string& texto)
{
  std::string saida;
  for (char c : texto) {
    switch (c) {
      case '&': saida += "&amp;"; break;
      case '<': saida += "&lt;"; break;
      case '>': saida += "&gt;"; break;
      case '"': saida += "&quot;"; break;
      default: saida += c;
    }
  }
  return saida;
}

// Where a text of `largura` pixels starts in the area.
LONG InicioDoTexto(const CRect& area, LONG largura, UINT alinhamento)
{
  // Callers pass a text already cut to the area, so the start does not fall left of it. For an
  // area 100 wide and a text of 36, centring adds 32 to the left edge.
  if (alinhamento == 1) return area.left + (area.Width() - largura) / 2;
  if (alinhamento == 2) return area.right - largura;
  return area.left;
}

}  // namespace

// Keeps whole characters only: a width of 100 holds 100 / 6 = 16. A zero or negative width holds
// none, and the result is empty.
CString TextoQueCabe(const CString& texto, LONG largura)
{
  const LONG cabem = largura <= 0 ? 0 : largura / LARGURA_CARACTERE;
  return texto.GetLength() <= cabem ? texto : texto.Left(static_cast<int>(cabem));
}

namespace {

// cairo and fontconfig keep font caches for the process: given back at exit.
void DevolveCachesDeFontes()
{
  // cairo goes first, because its font caches can still refer to fontconfig objects. No cairo
  // object may be in use by then.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

struct TelaPixels::Impl {
  cairo_surface_t* superficie = nullptr;
  cairo_t* cr = nullptr;
};

TelaPixels::TelaPixels(int largura, int altura) : m_impl(std::make_unique<Impl>())
{
  // The static initialiser runs once per process, so many surfaces still register a single exit
  // handler.
  static const bool registrado = std::atexit(&DevolveCachesDeFontes) == 0;
  (void)registrado;
  // RGB24 stores 32 bits a pixel without alpha, and a new surface starts black.
  m_impl->superficie = cairo_image_surface_create(CAIRO_FORMAT_RGB24, largura, altura);
  m_impl->cr = cairo_create(m_impl->superficie);
  // Without antialiasing each pixel gets the full colour or none, so the values that Pixel reads
  // back are the ones drawn.
  cairo_set_antialias(m_impl->cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(m_impl->cr, 1.0);
}

TelaPixels::~TelaPixels()
{
  // The context holds its own reference to the surface, so both have to be released before the
  // pixel memory goes.
  cairo_destroy(m_impl->cr);
  cairo_surface_destroy(m_impl->superficie);
}

// Right and bottom are exclusive: {0, 0, 100, 20} fills columns 0 to 99 and rows 0 to 19.
void TelaPixels::PreencheRetangulo(const CRect& area, COLORREF cor)
{
  Cor(m_impl->cr, cor);
  cairo_rectangle(m_impl->cr, area.left, area.top, area.Width(), area.Height());
  cairo_fill(m_impl->cr);
}

void TelaPixels::Moldura(const CRect& area, COLORREF cor)
{
  Cor(m_impl->cr, cor);
  // A stroke spreads half its width to each side of the path. Running it through pixel centres
  // makes a one-pixel line cover whole pixels: for an area from 0 to 100 the path goes from 0.5 to
  // 99.5 and paints columns 0 and 99.
  cairo_rectangle(m_impl->cr, area.left + 0.5, area.top + 0.5, area.Width() - 1, area.Height() - 1);
  cairo_stroke(m_impl->cr);
}

void TelaPixels::Linha(CPoint de, CPoint ate, COLORREF cor)
{
  Cor(m_impl->cr, cor);
  cairo_move_to(m_impl->cr, de.x + 0.5, de.y + 0.5);
  cairo_line_to(m_impl->cr, ate.x + 0.5, ate.y + 0.5);
  cairo_stroke(m_impl->cr);
}

void TelaPixels::Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito)
{
  const CString cabe = TextoQueCabe(texto, area.Width());
  if (cabe.IsEmpty()) return;
  cairo_t* cr = m_impl->cr;
  // Save and restore keep the clip and the font from reaching later drawing. The clip is needed
  // besides the cut above, since real glyphs can be wider than the 6 pixels counted for each.
  cairo_save(cr);
  cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
  cairo_clip(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, negrito ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  Cor(cr, cor);
  const LONG x = InicioDoTexto(area, LarguraTexto(cabe), alinhamento);
  // cairo places text by its baseline: in an area 20 high it lies (20 + 9) / 2 = 14 pixels below
  // the top.
  cairo_move_to(cr, x, area.top + (area.Height() + 9) / 2);
  cairo_show_text(cr, Cp1252ParaUtf8(cabe.Texto()).c_str());
  cairo_restore(cr);
}

// Nearest-pixel scaling built on the virtual PreencheRetangulo, so it works on any surface, at the
// cost of one rectangle per destination pixel.
void Tela::Imagem(const CRect& destino, const ModeloBitmap& bitmap, const CRect& origem)
{
  if (destino.IsRectEmpty() || origem.IsRectEmpty()) return;
  for (LONG y = 0; y < destino.Height(); ++y)
    for (LONG x = 0; x < destino.Width(); ++x) {
      // Multiplying before dividing keeps the integer steps even: 2 source columns stretched to 4
      // are read as 0, 0, 1, 1.
      const LONG bx = origem.left + x * origem.Width() / destino.Width();
      const LONG by = origem.top + y * origem.Height() / destino.Height();
      // Source positions outside the bitmap leave the destination as it was.
      if (bx < 0 || by < 0 || bx >= bitmap.largura || by >= bitmap.altura) continue;
      PreencheRetangulo(CRect(destino.left + x, destino.top + y, destino.left + x + 1, destino.top + y + 1),
                        bitmap.pixels[static_cast<std::size_t>(by * bitmap.largura + bx)]);
    }
}

COLORREF TelaPixels::Pixel(int x, int y)
{
  // Pending drawing has to reach the memory before it is read directly.
  cairo_surface_flush(m_impl->superficie);
  const unsigned char* dados = cairo_image_surface_get_data(m_impl->superficie);
  const int passo = cairo_image_surface_get_stride(m_impl->superficie);
  // Outside the surface the answer is 0, the same value as black.
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(m_impl->superficie) || y >= cairo_image_surface_get_height(m_impl->superficie))
    return 0;
  // Rows are `passo` bytes apart, which may exceed four times the width. With a stride of 400,
  // pixel (3, 2) starts at byte 812.
  const auto* pixel = dados + y * passo + x * 4;  // B, G, R, x on little-endian
  return RGB(pixel[2], pixel[1], pixel[0]);
}

// Returns FALSE when the file cannot be written; the picture stays usable either way.
BOOL TelaPixels::GravaPng(const std::string& caminho)
{
  cairo_surface_flush(m_impl->superficie);
  return cairo_surface_write_to_png(m_impl->superficie, caminho.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

// Room for a dialog's picture, so drawing it seldom moves what was written.
constexpr std::size_t CORPO_INICIAL = 32 * 1024;

}  // namespace

TelaSvg::TelaSvg(int largura, int altura) : m_largura(largura), m_altura(altura) { m_corpo.reserve(CORPO_INICIAL); }

// Elements are appended in call order, and SVG paints later ones over earlier ones, as the pixel
// surface does.
void TelaSvg::PreencheRetangulo(const CRect& area, COLORREF cor)
{
  Escreve(m_corpo, "<rect x=\"", area.left, "\" y=\"", area.top, "\" width=\"", area.Width(), "\" height=\"", area.Height(),
          "\" fill=\"", CorSvg{cor}, "\"/>\n");
}

void TelaSvg::Moldura(const CRect& area, COLORREF cor)
{
  Escreve(m_corpo, "<rect x=\"", area.left, ".5\" y=\"", area.top, ".5\" width=\"", area.Width() - 1, "\" height=\"",
          area.Height() - 1, "\" fill=\"none\" stroke=\"", CorSvg{cor}, "\"/>\n");
}

void TelaSvg::Linha(CPoint de, CPoint ate, COLORREF cor)
{
  Escreve(m_corpo, "<line x1=\"", de.x, ".5\" y1=\"", de.y, ".5\" x2=\"", ate.x, ".5\" y2=\"", ate.y, ".5\" stroke=\"",
          CorSvg{cor}, "\"/>\n");
}

// Uses the same cut, start and baseline as TelaPixels::Texto, so both pictures place a text alike,
// though the viewer supplies the font. The text becomes UTF-8 before it is escaped.
void TelaSvg::Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito)
{
  const CString cabe = TextoQueCabe(texto, area.Width());
  if (cabe.IsEmpty()) return;
  Escreve(m_corpo, "<text x=\"", InicioDoTexto(area, LarguraTexto(cabe), alinhamento), "\" y=\"",
          area.top + (area.Height() + 9) / 2, "\" font-family=\"MS Shell Dlg, sans-serif\" font-size=\"11\"",
          negrito ? " font-weight=\"bold\"" : "", " fill=\"", CorSvg{cor}, "\">", EscapaXml(Cp1252ParaUtf8(cabe.Texto())),
          "</text>\n");
}

// The header and closing tag are added to a copy of the body, so this can be called midway and
// drawing can go on.
std::string TelaSvg::Documento() const
{
  std::string documento;
  documento.reserve(m_corpo.size() + 160);
  Escreve(documento, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", m_largura, "\" height=\"", m_altura,
          "\" viewBox=\"0 0 ", m_largura, " ", m_altura, "\">\n", m_corpo, "</svg>\n");
  return documento;
}
