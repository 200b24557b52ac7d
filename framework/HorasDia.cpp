/*
 * Splits a count of minutes since midnight by 60 into hour and remaining minutes: 125 gives 2 and
 * 5.
 */
#include "framework/HorasDia.h"

#include "framework/DataHoraAtual.h"

WORD MinutosAgora() { return static_cast<WORD>(GetMinutosAtuais()); }

void MinutosParaCTime(CTime* destino, WORD minutos)
{
  if (destino)
    *destino = CTime(2002, 1, 1, minutos / 60, minutos % 60, 0);
}

CString FormataHora(WORD minutos)
{
  CString texto;
  // The unsigned divisors make both arguments unsigned, as %u expects.
  texto.Format("%02u:%02u", minutos / 60u, minutos % 60u);
  return texto;
}
