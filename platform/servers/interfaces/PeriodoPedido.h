// The periods of a report request: the report period (iDataInicial to
// iDataFinal) and the settlement period (iDataOcorreInicial to
// iDataOcorreFinal). An end left at 0 is open. The server refuses a request
// with a reversed period; the client says which.
//
//   if (PeriodoInvertido(pedido)) return E_INVALIDARG;
#pragma once

#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/WinTypes.h"

// Both ends given and the start after the end.
constexpr bool DatasInvertidas(WORD inicio, WORD fim) { return inicio != 0 && fim != 0 && inicio > fim; }

inline bool PeriodoInvertido(const REG_VEDROLPS& pedido)
{
  return DatasInvertidas(pedido.iDataInicial, pedido.iDataFinal) ||
         DatasInvertidas(pedido.iDataOcorreInicial, pedido.iDataOcorreFinal);
}
