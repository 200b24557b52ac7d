// CWnd: a window of the class library, as far as the code above needs it so
// far: the window handle it wraps (null for none).
//
//   HWND dono = janela != nullptr ? janela->GetSafeHwnd() : nullptr;
#pragma once

#include "win32/Janela.h"

class CWnd {
public:
  CWnd() = default;
  explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd() = default;

  HWND GetSafeHwnd() const { return m_hWnd; }

  HWND m_hWnd = nullptr;
};
