// CCmdUI: the update of one control's command state in an idle pass
// (CWnd::UpdateDialogControls): the handler enables, checks or retitles
// the control through it.
//
//   void CDlgExemplo::OnUpdateMarcar(CCmdUI* cmdUI) { cmdUI->Enable(m_linha >= 0); }
#pragma once

#include "mfc/CCmdTarget.h"

class CWnd;

class CCmdUI {
public:
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL habilitar = TRUE);
  virtual void SetCheck(int marca = 1);
  virtual void SetText(LPCSTR texto);
  void SetRadio(BOOL marcar = TRUE) { SetCheck(marcar ? 1 : 0); }

  // Asks `alvo` for the state; FALSE when it has no update handler.
  BOOL DoUpdate(CCmdTarget* alvo, BOOL desabilitaSemTratador);

  UINT m_nID = 0;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
};
