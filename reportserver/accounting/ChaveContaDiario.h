// ChaveContaDiario: the key of an account of the auxiliary journal, the
// account code with the branch when the journal is separated by branch
// (branch 0 otherwise). A pair, so account 102 of branch 3 and account 1 of
// branch 203 stay two accounts, and no code is too large for it.
//
//   std::map<ChaveContaDiario, CY> saldos;
//   saldos[ChaveContaDiario{conta, filial}] += valor;
#pragma once

#include <compare>

#include "win32/WinTypes.h"

struct ChaveContaDiario {
  LONG conta = 0;
  WORD filial = 0;

  auto operator<=>(const ChaveContaDiario&) const = default;
};
