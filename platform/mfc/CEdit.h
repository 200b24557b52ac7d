// CEdit: the class library's edit control over an "Edit" window.
//
//   CEdit* motivo = static_cast<CEdit*>(GetDlgItem(2340));
//   motivo->LimitText(50);
//   motivo->SetSel(0, -1);
#pragma once

#include "mfc/CWnd.h"

// Turns typed calls into edit messages and keeps no state of its own: the limit, the selection and
// the read-only mode live in the window. The unnamed last parameter of SetSel and ReplaceSel is
// accepted but has no effect.
class CEdit : public CWnd {
public:
  void LimitText(int maximo = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maximo)); }
  void SetLimitText(UINT maximo) { LimitText(static_cast<int>(maximo)); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  void SetSel(int inicio, int fim, BOOL = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(inicio), fim); }
  void GetSel(int& inicio, int& fim) const
  {
    // One result carries both ends, 16 bits each, so positions are reported up to 65535.
    const auto sel = static_cast<std::uintptr_t>(SendMessage(EM_GETSEL));
    inicio = LOWORD(sel);
    fim = HIWORD(sel);
  }
  void ReplaceSel(LPCSTR texto, BOOL = FALSE) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(texto)); }
  BOOL SetReadOnly(BOOL somenteLeitura = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(somenteLeitura))); }
};
