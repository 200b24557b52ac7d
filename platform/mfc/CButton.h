// CButton and CStatic: push buttons, check boxes, radios and group boxes
// over a "Button" window; labels and icons over a "Static" window.
//
//   static_cast<CButton*>(GetDlgItem(2131))->SetCheck(BST_CHECKED);
#pragma once

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWnd.h"

class CButton : public CWnd {
public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int marca) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(marca)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
  void SetButtonStyle(UINT estilo, BOOL = TRUE) { ModifyStyle(0xFF, estilo & 0xFF); }
};

class CStatic : public CWnd {
public:
  // Icons are kept as their resource id.
  HANDLE SetIcon(HANDLE icone)
  {
    const HANDLE anterior = GetProp(m_hWnd, "Icone");
    SetProp(m_hWnd, "Icone", icone);
    return anterior;
  }
  HANDLE GetIcon() const { return GetProp(m_hWnd, "Icone"); }
};
