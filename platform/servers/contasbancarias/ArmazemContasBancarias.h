// The bank accounts in the store: the account's record by number (its
// branch slot empty) and the branches it serves. What the bank-account
// server reads and what the fixture and the demo generator write. Every
// function works on one company's rows.
//
//   ArmazemContasBancarias contas(armazem.Db(), "EMPRESA");
//   contas.GravaConta(banco, filiais);
//   std::optional<ContaBancariaGuardada> lida = contas.LeConta(12);
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosContasBancarias.h"
#include "win32/SqliteDb.h"

struct ContaBancariaGuardada {
  _REG_BANCO_ps registro{};  // branch count 0, branch slot empty
  std::vector<WORD> filiais;
};

class ArmazemContasBancarias {
 public:
  ArmazemContasBancarias(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // An absent account is nullopt.
  std::optional<ContaBancariaGuardada> LeConta(WORD numero) const;

  // Replaces the account of that number; the record's branch fields are not
  // stored. False when the store refused it.
  bool GravaConta(WORD numero, const _REG_BANCO_ps& registro, std::span<const WORD> filiais) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
