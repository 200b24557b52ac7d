/*
 * Measures text from the font metrics alone: at an average width of 6, a four-character text is 24
 * wide whatever its letters.
 */
#include "mfc/CDC.h"

#include <cstring>

CFont* CDC::SelectObject(CFont* fonte)
{
  CFont* const anterior = m_fonte;
  m_fonte = fonte;
  return anterior;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metricas) const
{
  if (metricas == nullptr) return FALSE;
  static const CFont dialogo;
  *metricas = (m_fonte != nullptr ? *m_fonte : dialogo).Metricas();
  return TRUE;
}

CSize CDC::GetTextExtent(LPCSTR texto, int tamanho) const
{
  TEXTMETRIC m;
  GetTextMetrics(&m);
  // A negative length means the text is terminated and counts whole; null counts as no characters.
  const int n = texto == nullptr ? 0 : tamanho < 0 ? static_cast<int>(std::strlen(texto)) : tamanho;
  return CSize(m.tmAveCharWidth * n, m.tmHeight);
}

CSize CDC::GetTextExtent(const CString& texto) const { return GetTextExtent(texto, texto.GetLength()); }

int CDC::ExcludeClipRect(LPCRECT area)
{
  // An empty rectangle is not kept and leaves the answer unchanged.
  if (area != nullptr && !CRect(*area).IsRectEmpty()) m_excluidas.push_back(*area);
  return m_excluidas.empty() ? NULLREGION : SIMPLEREGION;
}
