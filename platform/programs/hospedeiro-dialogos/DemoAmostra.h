// "Amostra de controles" as the host drives it for the gallery: every
// control the dialogs use, one step of a user at a time, a picture after
// each.
#pragma once

#include "ContextoDemo.h"

// true when the sample ended with OK as its script says.
bool DemoAmostra(const ContextoDemo& contexto);
