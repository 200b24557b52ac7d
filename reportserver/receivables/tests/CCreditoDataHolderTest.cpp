/*
 * Runs CCreditoDataHolder over a table of credit lines, each case passing its lines to SetCreditos
 * as a count and a pointer. The running balances and the three totals are then compared with
 * values written in cents. The helpers build lines that differ only in flags and amount.
 */
#include "reportserver/receivables/CCreditoDataHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

REG_CREDITO_PS Linha(LONG flags, LONGLONG centavos)
{
  REG_CREDITO_PS linha{};
  linha.flags = flags;
  // CY counts ten-thousandths, so 10000 cents become 1000000, which is 100,00.
  linha.valor.int64 = centavos * 100;
  return linha;
}

REG_CREDITO_PS Credito(LONGLONG centavos) { return Linha(0, centavos); }
REG_CREDITO_PS Uso(LONGLONG centavos) { return Linha(CREDITO_USO, centavos); }

TEST(CCreditoDataHolderTest, SaldoCorrentePorCreditoETotais)
{
  const struct {
    const char* nome;
    std::vector<REG_CREDITO_PS> linhas;
    std::vector<LONGLONG> saldos;  // cents
    LONGLONG total, utilizado, saldo;
  } casos[] = {
      {"nenhum credito", {}, {}, 0, 0, 0},
      {"um credito usado duas vezes", {Credito(10000), Uso(3000), Uso(5000)}, {10000, 7000, 2000}, 10000, 8000, 2000},
      {"cada credito comeca seu saldo", {Credito(10000), Uso(3000), Credito(4000)}, {10000, 7000, 4000}, 14000, 3000,
       11000},
      // Flags with more bits than the use's still mark a use.
      {"uso com outros bits", {Credito(500), Linha(CREDITO_USO | 8, 200)}, {500, 300}, 500, 200, 300},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CCreditoDataHolder creditos;
    // With no credits the count is 0 and data() may be null.
    creditos.SetCreditos(static_cast<LONG>(caso.linhas.size()), caso.linhas.data());
    std::vector<LONGLONG> saldos;
    for (const CY& saldo : creditos.GetSaldos())
      saldos.push_back(saldo.int64 / 100);
    // The running balance restarts at each credit: after 10000 and 7000 a new credit gives 4000,
    // while GetSaldo gives 14000 - 3000 = 11000.
    EXPECT_EQ(saldos, caso.saldos);
    EXPECT_EQ(creditos.GetCreditoTotal().int64, caso.total * 100);
    EXPECT_EQ(creditos.GetCreditoUtilizado().int64, caso.utilizado * 100);
    EXPECT_EQ(creditos.GetSaldo().int64, caso.saldo * 100);
  }
}

}  // namespace
