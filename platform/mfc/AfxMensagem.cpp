/*
 * Picks an icon from the buttons when the style names none, then shows the box over the main
 * window.
 */
#include "mfc/AfxMensagem.h"

#include "mfc/CString.h"
#include "mfc/CWinThread.h"

namespace {

UINT ComIconePadrao(UINT estilo)
{
  if ((estilo & MB_ICONMASK) != 0)
    return estilo;
  switch (estilo & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return estilo | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return estilo | MB_ICONQUESTION;
    // Other button sets, such as MB_RETRYCANCEL, stay without an icon.
    default: return estilo;
  }
}

}  // namespace

int AfxMessageBox(LPCSTR texto, UINT estilo, [[maybe_unused]] UINT idAjuda)
{
  const CWnd* principal = AfxGetMainWnd();
  const CString titulo = AfxGetAppName();
  return MessageBoxA(principal != nullptr ? principal->GetSafeHwnd() : nullptr, texto, titulo, ComIconePadrao(estilo));
}
