// Pictures of windows: what painting would show. A window and its visible
// children are drawn from their rectangles, each control kind plainly
// (edits, buttons, check boxes, radios, group boxes, combos, lists with
// their columns, tab controls, labels) with its state (disabled, focus,
// selection) and text; windows that draw themselves (a grid) draw their
// client area. Two surfaces: an SVG text, the same bytes on every machine
// (the golden pictures of the tests), and a PNG through cairo, for people.
//
//   const std::string svg = RetratoSvg(dialogo.m_hWnd);
//   GravaRetratoPng(dialogo.m_hWnd, "dialogo.png");
#pragma once

#include <memory>
#include <string>

#include "mfc/Tela.h"
#include "win32/Janela.h"

// Draws the window (its top-left corner at 0, 0 of the surface) and its children.
void DesenhaJanela(HWND janela, Tela& tela);
// The size of the window's picture.
CSize TamanhoDoRetrato(HWND janela);

std::string RetratoSvg(HWND janela);
// FALSE when the file cannot be written.
BOOL GravaRetratoPng(HWND janela, const std::string& caminho);

// A surface of pixels (cairo's image surface) that tests can read.
class TelaPixels : public Tela {
public:
  TelaPixels(int largura, int altura);
  ~TelaPixels() override;
  TelaPixels(const TelaPixels&) = delete;
  TelaPixels& operator=(const TelaPixels&) = delete;

  void PreencheRetangulo(const CRect& area, COLORREF cor) override;
  void Moldura(const CRect& area, COLORREF cor) override;
  void Linha(CPoint de, CPoint ate, COLORREF cor) override;
  void Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito) override;

  COLORREF Pixel(int x, int y);
  BOOL GravaPng(const std::string& caminho);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// A surface that writes SVG elements.
class TelaSvg : public Tela {
public:
  TelaSvg(int largura, int altura);
  void PreencheRetangulo(const CRect& area, COLORREF cor) override;
  void Moldura(const CRect& area, COLORREF cor) override;
  void Linha(CPoint de, CPoint ate, COLORREF cor) override;
  void Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito) override;
  std::string Documento() const;

private:
  int m_largura;
  int m_altura;
  std::string m_corpo;
};

// The part of `texto` that fits in `largura` pixels by the fixed metric.
CString TextoQueCabe(const CString& texto, LONG largura);
