// The credit limits of every entry of a company, read at once: the accounts
// of the plan that name a person of the register, and the limit of each
// person. Limite(codigo) answers what LeLimiteCredito reads for one entry
// (the limit of the account's person, else of the person of that code; 0
// when the register has no such person), on the state read.
//
//   const LimitesCredito limites = LimitesCredito::Le(db, "DEMO");
//   const LONGLONG limite = limites.Limite(filtro.codigo);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

class LimitesCredito {
 public:
  // Throws FalhaArmazem when a read fails.
  static LimitesCredito Le(const SqliteDb& db, const std::string& empresa);

  LONGLONG Limite(LONG codigo) const;

 private:
  // By the entry's or person's code, ascending.
  std::vector<std::pair<LONG, LONG>> pessoas_;        // the accounts' persons, where one is named
  std::vector<std::pair<LONG, LONGLONG>> limites_;  // the persons' limits, where not 0
};
