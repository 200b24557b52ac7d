// The withholdings and charges of a payment's settlement, over the demo's
// accounts: the kind of withholding to register, the composition of the
// withholdings retained at settlement, and the apportionment of a return
// over the title's accounting lines; a picture after each step.
#pragma once

#include "ContextoDemo.h"

// true when every dialog ended as its script says.
bool DemoRetencaoBaixa(const ContextoDemo& contexto);
