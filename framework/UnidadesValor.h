// Amounts and the integer counts records keep them in, cents cut off, and
// the unit factors of an amount.
//
// Rounding, per function:
//   TruncaCentavos: toward zero, to whole hundredths.
//   InteiroParaCurrency: exact (the integer is scaled, nothing is lost).
//   CurrencyParaInteiro: the amount times 100 or 10,000 as a double, then to
//     the integer half to even (VarI4FromR8); a product beyond the 32-bit
//     range writes 0.
//   AplicaFatoresUnidade: each factor through the currency operators
//     (framework/CurrencyOperadores.h): the product by its numerator is
//     exact to the ten-thousandth, the quotient by its denominator is
//     rounded half to even to the ten-thousandth.
//
//   CY taxa;
//   InteiroParaCurrency('N', titulo.percJuros, &taxa);   // 10000 -> 1.0000 %
//   LONG centavos;
//   CurrencyParaInteiro('S', taxa, &centavos);           // 1.0000 -> 100
#pragma once

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

CY TruncaCentavos(CY valor);

// 'S' or 's': the integer counts hundredths (TRUE); any other kind:
// ten-thousandths (FALSE).
BOOL InteiroParaCurrency(char tipo, LONG inteiro, CY* destino);
// The inverse: 'S' or 's' hundredths (TRUE), else ten-thousandths (FALSE).
BOOL CurrencyParaInteiro(char tipo, CY valor, LONG* destino);

// The value times the factor of `unidade1`, then of `unidade2`. Factors by
// code: 2 = 1/100, 3 = 1/100,000, 4 = 1/1,000,000, 5 = 1/1,000, 6 = 2.21,
// any other = 1.
CY AplicaFatoresUnidade(CY valor, WORD unidade1, WORD unidade2);
