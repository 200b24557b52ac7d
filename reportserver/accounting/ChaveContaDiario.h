// ChaveContaDiario: the key of an account of the auxiliary journal, the
// account code with the branch when the journal is separated by branch
// (branch 0 otherwise). A pair, so account 102 of branch 3 and account 1 of
// branch 203 stay two accounts, and no code is too large for it.
//
//   std::map<ChaveContaDiario, CY> saldos;
//   saldos[ChaveContaDiario{conta, filial}] += valor;
//   TabelaAberta<CY> porConta;
//   porConta[ChaveContaDiario{conta, filial}.Codigo()] += valor;
#pragma once

#include <compare>
#include <cstdint>

#include "win32/WinTypes.h"

struct ChaveContaDiario {
  LONG conta = 0;
  WORD filial = 0;

  auto operator<=>(const ChaveContaDiario&) const = default;

  // The key as one number (TabelaAberta).
  std::uint64_t Codigo() const { return (std::uint64_t{static_cast<std::uint32_t>(conta)} << 16) | filial; }
};
