// ChaveContaDiario: the key of an account of the auxiliary journal, the
// account code with the branch when the journal is separated by branch
// (branch 0 otherwise). A pair, so account 102 of branch 3 and account 1 of
// branch 203 stay two accounts, and no code is too large for it.
//
//   std::map<ChaveContaDiario, CY> saldos;
//   saldos[ChaveContaDiario{conta, filial}] += valor;
//   std::unordered_map<ChaveContaDiario, CY, ChaveContaDiario::Hash> porConta;
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

#include "win32/WinTypes.h"

struct ChaveContaDiario {
  LONG conta = 0;
  WORD filial = 0;

  auto operator<=>(const ChaveContaDiario&) const = default;

  struct Hash {
    std::size_t operator()(const ChaveContaDiario& chave) const
    {
      const auto valor = (std::uint64_t{static_cast<std::uint32_t>(chave.conta)} << 16) | chave.filial;
      return std::hash<std::uint64_t>{}(valor);
    }
  };
};
