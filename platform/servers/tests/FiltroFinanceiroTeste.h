// Dates and the financial-position filter the position tests ask with.
#pragma once

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosRecPag.h"

namespace posicoes_teste {

inline WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }

// The filter of the position of `codigo` over [inicio, fim] as the register
// listing asks it (options 32); `juros` 1 counts overdue titles' interest.
inline REG_FILTRO_FINANCEIRO Filtro(WORD codigo, WORD inicio, WORD fim, WORD juros)
{
  REG_FILTRO_FINANCEIRO filtro{};
  filtro.dataInicial = inicio;
  filtro.dataFinal = fim;
  filtro.codigo = codigo;
  filtro.opcoes = 32;
  filtro.considerarJuros = juros;
  return filtro;
}

}  // namespace posicoes_teste
