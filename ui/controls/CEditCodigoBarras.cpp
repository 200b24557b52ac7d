#include "ui/controls/CEditCodigoBarras.h"

#include "mfc/Teclado.h"
#include "ui/controls/CCtrlCodigoBarras.h"

BOOL CEditCodigoBarras::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN) msg->wParam = VK_TAB;
  if (msg->wParam >= VK_NUMPAD0 && msg->wParam <= VK_NUMPAD9) msg->wParam = '0' + (msg->wParam - VK_NUMPAD0);
  const UINT tecla = static_cast<UINT>(msg->wParam);
  if (m_dono != nullptr) m_dono->OnKeyDown(this, tecla);
  if (tecla == VK_TAB && GetWindowTextLength() == 0) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}
