// The default push button of a dialog, kept as the dialog manager keeps
// it: DM_SETDEFID stores the id and moves BS_DEFPUSHBUTTON to that button,
// DM_GETDEFID answers the stored id (at first, the template's default
// button). While a push button has the focus it is the one Enter presses
// and it wears BS_DEFPUSHBUTTON; focus on anything else gives the style
// back to the button of the stored id.
//
//   ::SendMessage(dialogo, DM_SETDEFID, 2029, 0);
//   WORD id = LOWORD(::SendMessage(dialogo, DM_GETDEFID, 0, 0));
#pragma once

#include "mfc/Mensagens.h"

// The answer to DM_GETDEFID: MAKELPARAM(id, DC_HASDEFID), 0 when the
// dialog has no default button.
LRESULT IdPadraoDoDialogo(HWND dialogo);
// DM_SETDEFID: FALSE when `id` is not a push button of the dialog (the id
// is kept all the same).
BOOL DefineIdPadrao(HWND dialogo, UINT id);
// Called when the focus has moved from `anterior` to `nova`.
void AcompanhaFocoNoDialogo(HWND anterior, HWND nova);
