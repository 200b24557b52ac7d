// CFont: a font as the window layer measures it. Text is measured by one
// fixed metric (Tela.h): the dialog font, "MS Shell Dlg" 8, has an average
// character 6 pixels wide and 13 high; another height scales the width.
//
//   CFont fonte;
//   fonte.CreatePointFont(80, "MS Shell Dlg");
//   CFont* anterior = dc.SelectObject(&fonte);
#pragma once

#include "mfc/CString.h"
#include "mfc/Tela.h"

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

struct LOGFONT {
  LONG lfHeight = 0;  // pixels; negative: the character height
  LONG lfWidth = 0;   // 0: from the height
  LONG lfWeight = FW_NORMAL;
  char lfFaceName[32] = {};
};

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

class CFont {
public:
  // The dialog font.
  CFont() = default;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  BOOL CreateFontIndirect(const LOGFONT* fonte);
  // `decimos` is the size in tenths of a point (80: 8 points, 96 dpi).
  BOOL CreatePointFont(int decimos, LPCSTR face, void* = nullptr);
  int GetLogFont(LOGFONT* fonte) const;
  BOOL DeleteObject();

  // The metrics of the font by the fixed measure.
  TEXTMETRIC Metricas() const;

private:
  LOGFONT m_fonte = PadraoDialogo();
  static LOGFONT PadraoDialogo();
};
