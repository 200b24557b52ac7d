// The advance settlement as a settlement dialog drives it for the gallery:
// a supplier of the store with advances in more than one branch, one tied
// to the open title being settled; the advance field's F4 opens the dialog
// and a scripted user marks, unmarks and confirms, with a picture after
// each step. Beside the pictures it writes the advances chosen.
#pragma once

#include "ContextoDemo.h"

// true when the dialog ended with OK as its script says.
bool DemoAdiantamentos(const ContextoDemo& contexto);
