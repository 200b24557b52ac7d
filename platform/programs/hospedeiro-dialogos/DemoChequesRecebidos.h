// The cheques received from customers as the host drives them for the
// gallery: a cheque typed from its magnetic band in the inclusion mode,
// cheques of the store marked to pay with in the selection mode, and the
// report filter; a picture after each step.
#pragma once

#include "ContextoDemo.h"

// true when every dialog ended as its script says.
bool DemoChequesRecebidos(const ContextoDemo& contexto);
