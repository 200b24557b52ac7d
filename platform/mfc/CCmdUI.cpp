/*
 * Carries a command's state to the control in m_pOther, if there is one, and lets a target's
 * update handler decide that state.
 */
#include "mfc/CCmdUI.h"

#include "mfc/CWnd.h"
#include "mfc/EspiaoMensagens.h"

void CCmdUI::Enable(BOOL habilitar)
{
  if (m_pOther == nullptr) return;
  m_pOther->EnableWindow(habilitar);  // a disabled control passes its focus on
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int marca)
{
  if (m_pOther != nullptr) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(marca));
}

void CCmdUI::SetText(LPCSTR texto)
{
  if (m_pOther == nullptr) return;
  CString atual;
  m_pOther->GetWindowText(atual);
  // Setting an equal text again would only cost the control a needless change.
  if (atual != CString(texto)) m_pOther->SetWindowText(texto);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* alvo, BOOL desabilitaSemTratador)
{
  m_bEnableChanged = FALSE;
  if (alvo == nullptr) return FALSE;
  if (alvo->ProcuraEntrada(WM_COMMAND, CN_UPDATE_COMMAND_UI, m_nID) != nullptr) {
    AnotaEvento(Evento::Atualizacao, m_pOther != nullptr ? m_pOther->m_hWnd : nullptr, WM_COMMAND, m_nID, 0);
    return alvo->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this);
  }
  // Code 0 is a plain command: with neither an update handler nor a command handler, the control
  // is disabled, yet the answer stays FALSE.
  if (desabilitaSemTratador && alvo->ProcuraEntrada(WM_COMMAND, 0, m_nID) == nullptr) Enable(FALSE);
  return FALSE;
}
