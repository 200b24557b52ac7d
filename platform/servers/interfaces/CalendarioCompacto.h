// The servers' own reading of the records' 16-bit dates: the compact date
// (day 1 = 1 January 1848, every fourth year a leap year, valid from
// 1 January 1927 to 31 December 2026) and the month/year number that keys
// titles and entries ((year - 1848) * 12 + month). Only dates inside the
// window are built here; 0 stays the empty date.
//
//   WORD emissao = DataCompacta(15, 3, 2009);
//   WORD mesAno = MesAnoDaData(emissao);  // (2009 - 1848) * 12 + 3
#pragma once

#include "win32/WinTypes.h"

// The compact date of a day of 1927..2026 (four-digit year); 0 when the day,
// month or year lies outside (no clipping: the generator and the fixture
// name real days only).
WORD DataCompacta(WORD dia, WORD mes, WORD ano);

// The day, month and four-digit year of a compact date; all 0 for the
// empty date.
void DesmontaDataCompacta(WORD data, WORD* dia, WORD* mes, WORD* ano);

// The month/year number of a compact date; 0 for the empty date.
WORD MesAnoDaData(WORD data);

// The compact date of the last day of a month/year number's month.
WORD UltimoDiaDoMesAno(WORD mesAno);
