/*
 * Keeps one balance per company, account and day, and finds the one in force at a date.
 */
#include "servers/saldobancario/ArmazemSaldoExtrato.h"

#include "servers/store/Consulta.h"

std::optional<LONGLONG> ArmazemSaldoExtrato::SaldoAte(WORD conta, WORD data) const
{
  // The newest day not after `data` wins: with balances on days 10 and 20, asking for 15 gives day
  // 10's.
  Consulta consulta(db_,
                    "SELECT saldo FROM saldo_extrato WHERE empresa = ? AND conta = ? AND data <= ?"
                    " ORDER BY data DESC LIMIT 1",
                    empresa_, conta, data);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Inteiro(0);
}

bool ArmazemSaldoExtrato::GravaSaldo(WORD conta, WORD data, LONGLONG saldo) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO saldo_extrato (empresa, conta, data, saldo) VALUES (?, ?, ?, ?)",
                  empresa_, conta, data, saldo)
      .Executa();
}
