// VerificaDiferencaRateio: whether an apportioned sum is exactly n times an
// amount (or, when asked, n - 1 times it), the product taken in double
// precision and brought back to currency (4 decimals, half to even).
//
//   CY soma = ...;  CY parcela = ...;
//   if (VerificaDiferencaRateio(soma, parcela, 3, TRUE)) ...   // 3× or 2×
#pragma once

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// 1 when soma equals valor × n or, with aceitaMenosUm, valor × (n - 1);
// otherwise 0. A product beyond the currency range matches no sum.
int VerificaDiferencaRateio(CY soma, CY valor, WORD n, BOOL aceitaMenosUm);
