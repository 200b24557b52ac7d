// CScrollView: a view that scrolls over a total size larger than its window.
// Only the total size is kept here.
//
//   vista.SetScrollSizes(MM_TEXT, CSize(800, 1200));
#pragma once

#include "mfc/CWnd.h"

constexpr int MM_TEXT = 1;

class CScrollView : public CWnd {
public:
  void SetScrollSizes(int, SIZE total) { m_total = CSize(total.cx, total.cy); }
  CSize GetTotalSize() const { return m_total; }

private:
  CSize m_total;
};
