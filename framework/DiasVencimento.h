// Due dates by days of the month and by weekday: the periods of the month
// that up to three listed days divide it into, the check that no period
// holds two of the days, the due date those days give for a date, and the
// next date with a given day of the month.
//
// Periods: with n = how many of the first three days are above 0, the month
// is one period (1-31), two (1-15, 16-31) or three (1-10, 11-20, 21-31).
// Dates are compact dates (framework/Datas.h); weekdays run from
// 1 (Sunday) to 7 (Saturday), 0 = none.
//
//   const BYTE dias[4] = {10, 20, 30, 0};
//   WORD vencimento = CalculaVencimentoDias(MontaData(15, 3, 2024), 0, dias, TRUE);  // 20/03/2024
#pragma once

#include "win32/WinTypes.h"

// TRUE when the first day is 0, or when no period holds more than one of
// the four days (a day in no period, such as 0, counts for none).
BOOL ValidaDiasPeriodo(const BYTE (&dias)[4]);

// The due date for `data`: first moved forward to `diaSemana` (when 1-7),
// then, with listed days, to the next listed day after the date's day of
// the month (the smallest day in the following month when none is left);
// with `porPeriodo`, to the day that the period holding the date's day
// leads to. 0 when no listed day applies.
WORD CalculaVencimentoDias(WORD data, BYTE diaSemana, const BYTE (&dias)[4], BOOL porPeriodo);

// Day `dia` of the date's month (clipped to the month's last day), or of the
// following month when that falls before the date.
WORD ProximaDataComDia(WORD data, WORD dia);
