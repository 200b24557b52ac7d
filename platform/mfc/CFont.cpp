/*
 * Keeps a font as a plain description and computes its metrics by arithmetic, without creating a
 * system font. Both creation methods end in CreateFontIndirect, which normalises what is stored,
 * and Metricas derives everything from that.
 */
#include "mfc/CFont.h"

#include <cstdlib>
#include <cstring>

LOGFONT CFont::PadraoDialogo()
{
  LOGFONT fonte;
  fonte.lfHeight = -ALTURA_TEXTO;
  std::strcpy(fonte.lfFaceName, "MS Shell Dlg");
  return fonte;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* fonte)
{
  if (fonte == nullptr) return FALSE;
  m_fonte = *fonte;
  // The caller's array may be full with no terminator, so the last byte is forced to '\0'.
  m_fonte.lfFaceName[sizeof m_fonte.lfFaceName - 1] = '\0';
  if (m_fonte.lfHeight == 0) m_fonte.lfHeight = -ALTURA_TEXTO;
  return TRUE;
}

BOOL CFont::CreatePointFont(int decimos, LPCSTR face, void*)
{
  if (decimos <= 0) return FALSE;
  LOGFONT fonte;
  // Points to pixels at 96 dpi, rounded: 8 points are 11 pixels of character
  // height, which the dialog font shows as 13 with its leading.
  fonte.lfHeight = -((decimos * 96 / 72 + 5) / 10 + 2);
  std::strncpy(fonte.lfFaceName, face != nullptr ? face : "", sizeof fonte.lfFaceName - 1);
  return CreateFontIndirect(&fonte);
}

int CFont::GetLogFont(LOGFONT* fonte) const
{
  if (fonte == nullptr) return 0;
  *fonte = m_fonte;
  return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject()
{
  // Deleting goes back to the dialog font, so the object stays usable.
  m_fonte = PadraoDialogo();
  return TRUE;
}

TEXTMETRIC CFont::Metricas() const
{
  const LONG altura = std::labs(m_fonte.lfHeight);
  TEXTMETRIC m;
  m.tmHeight = altura;
  m.tmDescent = (altura + 3) / 6;
  m.tmAscent = altura - m.tmDescent;
  // The width scales with the height, rounded to nearest: height 26 gives (6 * 26 + 6) / 13 = 12.
  // An explicit positive lfWidth wins.
  m.tmAveCharWidth = m_fonte.lfWidth > 0 ? m_fonte.lfWidth : (LARGURA_CARACTERE * altura + ALTURA_TEXTO / 2) / ALTURA_TEXTO;
  if (m.tmAveCharWidth < 1) m.tmAveCharWidth = 1;
  m.tmMaxCharWidth = 2 * m.tmAveCharWidth;
  m.tmWeight = m_fonte.lfWeight;
  return m;
}
