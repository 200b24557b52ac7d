// Rounding of double and CY values to a number of decimals, and amounts in
// cents.
//
// Arredonda prints the value with "%.*f" under the Windows run-time rules and
// reads it back, so an exact binary tie rounds away from zero (0.125 to 2
// decimals is 0.13) while 2.675, stored just below, gives 2.67.
// ArredondaCurrency goes through double and back by the automation rounding
// (half to even at the fifth decimal).
//
//   double d = Arredonda(2.345, 2);
//   LONG centavos = 0;
//   CurrencyParaCentavos(valor, &centavos, 2);   // 12.34 -> 1234
#pragma once

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

double Arredonda(double valor, int casas);
double Arredonda(float valor, int casas);
// 0 when the rounded value does not fit in a CY.
CY ArredondaCurrency(CY valor, int casas);

// The amount times 100 (times 10000 when casas is 4) as a LONG, rounded half
// to even. DISP_E_OVERFLOW, with *destino 0, when it does not fit;
// E_POINTER when destino is null.
HRESULT CurrencyParaCentavos(CY valor, LONG* destino, WORD casas);
// The inverse: cents (ten-thousandths when casas is 4) to an amount.
HRESULT CentavosParaCurrency(LONG centavos, CY* destino, WORD casas);
