/*
 * Passes one edit's keys and pastes to the owning control, which must see a key before the edit's
 * text changes.
 */
#include "ui/controls/CEditCodigoBarras.h"

#include "mfc/Teclado.h"
#include "ui/controls/CCtrlCodigoBarras.h"
#include "win32/Clipboard.h"

BEGIN_MESSAGE_MAP(CEditCodigoBarras, CEdit)
  ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

BOOL CEditCodigoBarras::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN) msg->wParam = VK_TAB;
  if (msg->wParam >= VK_NUMPAD0 && msg->wParam <= VK_NUMPAD9) msg->wParam = '0' + (msg->wParam - VK_NUMPAD0);
  const UINT tecla = static_cast<UINT>(msg->wParam);
  if (m_dono != nullptr) m_dono->OnKeyDown(this, tecla);
  // Checks this part's own text, even if OnKeyDown has just moved the focus elsewhere.
  if (tecla == VK_TAB && GetWindowTextLength() == 0) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

LRESULT CEditCodigoBarras::OnPaste(WPARAM, LPARAM)
{
  // Without an owner, or when read-only, the paste keeps its default handling.
  if (m_dono == nullptr || (GetStyle() & ES_READONLY) != 0) return Default();
  m_dono->Cola(this, TextoDoClipboard(m_hWnd).c_str());
  return 0;
}
