// The dates of a title's copies moved by an interval: a count of a unit
// (days, tens of days, fortnights, months, years), as the duplication and
// the substitution of titles move issue and due dates. Tens of days and
// fortnights count on 30-day months; a day the month lacks becomes the
// month's last day, so each copy, computed from the original date with its
// own n, gets the original day back wherever the month has it.
//
//   const IntervaloDatas mensal{1, UNIDADE_MESES};
//   WORD vencimento = CalculaNovaData(MontaData(31, 1, 2026), mensal, 1);   // 28/02/2026
#pragma once

#include "win32/WinTypes.h"

// The index of the unit combos ("Dia(s)", "Dezena(s)", "Quinzena(s)",
// "Mês(es)", "Ano(s)"); any other value moves nothing.
enum UnidadeIntervalo : LONG {
  UNIDADE_DIAS = 0,
  UNIDADE_DEZENAS = 1,
  UNIDADE_QUINZENAS = 2,
  UNIDADE_MESES = 3,
  UNIDADE_ANOS = 4,
};

struct IntervaloDatas {
  DWORD quantidade = 0;  // 0 keeps the date
  LONG unidade = UNIDADE_DIAS;
};

// The date moved n intervals on. An interval of 0, an unknown unit or an
// empty date give the date itself; a result after the last compact date
// (31/12/2026) gives 0, which callers refuse.
WORD CalculaNovaData(WORD data, IntervaloDatas intervalo, DWORD n);
