// CTabCtrl over a "SysTabControl32" window: the tabs' titles and the
// selected tab.
//
//   abas.InsertItem(0, "Dados");
//   abas.SetCurSel(0);
#pragma once

#include "mfc/CWnd.h"

class CTabCtrl : public CWnd {
public:
  int InsertItem(int indice, LPCSTR titulo);
  int GetItemCount() const;
  int GetCurSel() const;
  // The former selection; no notification (as in Windows).
  int SetCurSel(int indice);
  CString GetItemText(int indice) const;
};
