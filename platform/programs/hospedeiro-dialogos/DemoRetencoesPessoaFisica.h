// The INSS and IRRF withholding dialogs as the charges dialog runs them for
// a payment of 4.000,00 to a natural person with two dependants, over the
// demo's 2026 tables: a scripted user types the rate and the deductions and
// confirms; a picture after each step, the formulas in the tooltips.
#pragma once

#include "ContextoDemo.h"

// true when both dialogs ended with OK as their scripts say.
bool DemoRetencoesPessoaFisica(const ContextoDemo& contexto);
