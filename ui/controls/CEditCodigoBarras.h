// CEditCodigoBarras: one part of a bar-code entry row (CCtrlCodigoBarras).
// Before the edit sees a key, Enter becomes Tab and the keypad digits
// become the digit keys; every key goes to the owning control, and a Tab in
// an empty part goes no further. A paste (Ctrl+V) goes to the owning
// control, which spreads the pasted digits over the row.
#pragma once

#include "mfc/CEdit.h"
#include "mfc/MapaMensagens.h"

class CCtrlCodigoBarras;

class CEditCodigoBarras : public CEdit {
public:
  void SetCtrlCodigoBarras(CCtrlCodigoBarras* dono) { m_dono = dono; }
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam);

private:
  CCtrlCodigoBarras* m_dono = nullptr;  // not owned

  DECLARE_MESSAGE_MAP()
};
