// The daily balances of the bank statements in the store: per account, the
// balance the bank showed at the end of each statement day. What the
// bank-balance server reads and what the fixture and the demo write.
//
//   ArmazemSaldoExtrato extratos(armazem.Db(), "EMPRESA");
//   extratos.GravaSaldo(12, data, 150000000);
//   std::optional<LONGLONG> saldo = extratos.SaldoAte(12, hoje);   // CY units
#pragma once

#include <optional>
#include <string>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

class ArmazemSaldoExtrato {
 public:
  ArmazemSaldoExtrato(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The balance of the last statement day of the account on or before
  // `data`; nullopt when there is none.
  std::optional<LONGLONG> SaldoAte(WORD conta, WORD data) const;

  // Replaces the balance of that day. False when the store refused it.
  bool GravaSaldo(WORD conta, WORD data, LONGLONG saldo) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
