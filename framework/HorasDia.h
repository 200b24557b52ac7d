// Times of day kept as minutes since midnight: the current one, a CTime on a
// fixed day, and the "hh:mm" text.
//
//   CString texto = FormataHora(125);   // "02:05"
//   CTime hora;
//   MinutosParaCTime(&hora, 90);         // 01/01/2002 01:30 local time
#pragma once

#include "mfc/CString.h"
#include "mfc/CTime.h"
#include "win32/WinTypes.h"

// Minutes since midnight of the system's current local time (the shifted
// clock of framework/DataHoraAtual.h).
WORD MinutosAgora();

// 1 January 2002 at that time of day, local time; CTime 0 when the minutes
// reach past the day (1440 or more).
void MinutosParaCTime(CTime* destino, WORD minutos);

// Hours and minutes, each at least two digits, joined by ':' ("25:00" for
// 1500 minutes).
CString FormataHora(WORD minutos);
