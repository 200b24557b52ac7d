// Interest, rates and percentages on CY amounts.
//
// `periodo` ('D' one day, 'M' 30 days, anything else 360 days; any case) is
// the period the rate refers to. `tipo` 'S' is simple interest, 'P' the
// interest of an instalment plan, anything else compound. `casas` = -1
// leaves the result unrounded; otherwise it goes through Arredonda with that
// many decimals. The interest and rate functions answer 0 unless both
// amounts are above zero; a result that does not fit in a CY is 0.
//
//   CY juros = CalculaJuros(valor, 'C', taxa, 60, 'M', 2);   // 1000 at 1 % a month: 20.10
#pragma once

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// Interest on `valor` for `dias` days at `taxa` percent per period.
CY CalculaJuros(CY valor, char tipo, CY taxa, WORD dias, char periodo, int casas);
// One day's interest at `taxa` percent per period (through single precision).
CY CalculaJurosDiario(CY valor, char tipo, CY taxa, char periodo, int casas);
// The rate, in percent per period, of one day's interest `jurosDiario`.
CY CalculaTaxaJuros(CY valor, char tipo, CY jurosDiario, char periodo, int casas);
// base * percentual / 100.
CY CalculaValorPercentual(CY base, CY percentual, int casas);
// valor / total * 100; 0 when the total is 0.
CY CalculaPercentual(CY total, CY valor, int casas);
