// The sample page of the library's lookup edits and combos as a user goes
// through it for the gallery: a portfolio typed and one picked from the
// query list, the balance of a bank account, a collection bill's line typed
// across the bar-code row, a new highlight typed, an index and a layout.
#pragma once

#include "ContextoDemo.h"

// true when the page ended with OK and every step went as scripted.
bool DemoControles(const ContextoDemo& contexto);
