// The due-date factor of a collection bill: days counted from a base date,
// four digits. The count ran from 07/10/1997 (factor 1000 = 03/07/2000) up to
// 9999 on 21/02/2025 and started again at 1000 on 22/02/2025, so a factor
// names one date in each cycle of 9000 days. A factor is read as the date of
// its cycle nearest to today; factors below 1000 exist in the first cycle
// only. Dates outside the compact-date window (up to 31/12/2026) have no
// factor, and a factor whose date falls outside it reads as 0.
//
//   WORD fator = CalculaFatorVencimento(MontaData(22, 2, 2025));   // 1000
//   WORD data = DataDoFatorVencimento(1000);   // 22/02/2025 when today is 2026
#pragma once

#include "win32/FileTime.h"
#include "win32/WinTypes.h"

// The factor of a compact date; 0 for the empty date, a date not after
// 07/10/1997 or a date outside the compact-date window.
WORD CalculaFatorVencimento(WORD vencimento);

// The compact date of a factor, in the cycle nearest to `hoje` (a local
// date; only its day, month and year are read); 0 for factor 0, a factor
// above 9999, or a date outside the compact-date window.
WORD DataDoFatorVencimento(WORD fator, const SYSTEMTIME& hoje);
// The same, with today from the current date (the shifted clock).
WORD DataDoFatorVencimento(WORD fator);
