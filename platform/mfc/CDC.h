// CDC: a device context of a window. Nothing is drawn on a screen here;
// a device context measures text by the selected font (the dialog font
// until another is selected) and keeps the clipping a handler excludes.
// CClientDC is the device context of a window's client area for the
// lifetime of the object. HDC is the context object's address, as
// WM_ERASEBKGND carries it.
//
//   CClientDC dc(parte);
//   TEXTMETRIC tm;
//   dc.GetTextMetrics(&tm);            // tm.tmAveCharWidth == 6
//   CSize tamanho = dc.GetTextExtent("Código");
#pragma once

#include <vector>

#include "mfc/CFont.h"
#include "mfc/CWnd.h"

struct HDC__;
using HDC = HDC__*;

constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

class CDC {
public:
  CDC() = default;
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }
  HDC GetSafeHdc() const { return reinterpret_cast<HDC>(const_cast<CDC*>(this)); }
  operator HDC() const { return GetSafeHdc(); }

  // The former font (null: the dialog font was selected).
  CFont* SelectObject(CFont* fonte);
  CFont* GetCurrentFont() const { return m_fonte; }
  BOOL GetTextMetrics(TEXTMETRIC* metricas) const;
  CSize GetTextExtent(const CString& texto) const;
  CSize GetTextExtent(LPCSTR texto, int tamanho) const;

  // Clipping: the areas a handler keeps from being drawn over.
  int ExcludeClipRect(LPCRECT area);
  const std::vector<CRect>& AreasExcluidas() const { return m_excluidas; }

  CWnd* GetWindow() const { return m_janela; }

protected:
  CWnd* m_janela = nullptr;

private:
  CFont* m_fonte = nullptr;
  std::vector<CRect> m_excluidas;
};

class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* janela) { m_janela = janela; }
};
