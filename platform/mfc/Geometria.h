// Points, sizes and rectangles in pixels, as the window layer keeps them,
// and colours as 0x00BBGGRR. A rectangle's right and bottom are outside it.
//
//   CRect r(10, 20, 110, 45);        // Width() 100, Height() 25
//   r.OffsetRect(0, 50);             // moved down 50 pixels
//   COLORREF azul = RGB(0, 0, 255);
#pragma once

#include "win32/WinTypes.h"

using COLORREF = DWORD;
// Red sits in the lowest byte: RGB(0, 120, 215) gives 0x00D77800. The Get functions below shift
// and mask the same bytes back out.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return r | (g << 8) | (DWORD{b} << 16); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Adds no data to POINT, so the two convert freely without losing anything.
class CPoint : public POINT {
public:
  CPoint() = default;
  CPoint(LONG px, LONG py) : POINT{px, py} {}
  CPoint(const POINT& p) : POINT(p) {}
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CSize : public SIZE {
public:
  CSize() = default;
  CSize(LONG largura, LONG altura) : SIZE{largura, altura} {}
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CRect : public RECT {
public:
  CRect() = default;
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}

  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  CPoint TopLeft() const { return {left, top}; }
  CPoint BottomRight() const { return {right, bottom}; }
  // A rectangle whose sides have crossed also counts as empty, not only one of zero size.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Left and top are inside, right and bottom are not: (10, 20, 110, 45) holds (109, 44) but not
  // (110, 44), so touching rectangles never share a point.
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
  void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
  // Moves both sides, so the width shrinks by twice dx: (10, 20, 110, 45) deflated by 1, 1 becomes
  // (11, 21, 109, 44). Nothing stops the sides from crossing: 60 across gives left 70 and right
  // 50, which is empty.
  void DeflateRect(LONG dx, LONG dy) { left += dx; right -= dx; top += dy; bottom -= dy; }
  void InflateRect(LONG dx, LONG dy) { DeflateRect(-dx, -dy); }
  // Points at this object itself, so a function that takes an LPRECT writes straight into the
  // rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  friend bool operator==(const CRect& a, const CRect& b)
  {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};
