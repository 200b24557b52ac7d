// The block LidosEmOrdem reads from a table of one row per number (a code,
// an account number): the rows from the number asked on, at most `limite`,
// in number order. Cut by the limit, the block ends at its last number;
// else it holds every number from the one asked on.
//
//   return BlocoPorNumero(plano.LeContasDesde(desde, limite), limite);
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "servers/store/LidosEmOrdem.h"
#include "win32/WinTypes.h"

template <class Valor>
typename LidosEmOrdem<LONG, Valor>::Bloco BlocoPorNumero(std::vector<std::pair<LONG, Valor>> linhas,
                                                         std::size_t limite)
{
  typename LidosEmOrdem<LONG, Valor>::Bloco bloco{std::move(linhas), std::numeric_limits<LONG>::max()};
  if (bloco.valores.size() >= limite && !bloco.valores.empty())
    bloco.fim = bloco.valores.back().first;
  return bloco;
}
