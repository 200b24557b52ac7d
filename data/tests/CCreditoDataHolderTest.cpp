// The running balance of a credit list: a credit starts it at its value,
// each use that follows takes its value off.
#include "data/CCreditoDataHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The currency type counts ten-thousandths, so centavos are multiplied by 100: 3000 become 300000.
// Starting from a zeroed record keeps the fields not set here at zero.
REG_CREDITO_PS Linha(LONGLONG centavos, bool uso, LONG outrosBits = 0)
{
  REG_CREDITO_PS linha{};
  linha.valor.int64 = centavos * 100;
  linha.flags = (uso ? CREDITO_USO : 0) | outrosBits;
  return linha;
}
REG_CREDITO_PS Credito(LONGLONG centavos) { return Linha(centavos, false); }
REG_CREDITO_PS Uso(LONGLONG centavos) { return Linha(centavos, true); }

// Integer division drops what lies below a centavo, so balances are compared to the whole centavo.
std::vector<LONGLONG> EmCentavos(const std::vector<CY>& valores)
{
  std::vector<LONGLONG> centavos;
  for (const CY& valor : valores) centavos.push_back(valor.int64 / 100);
  return centavos;
}

// The running balance restarts at a credit, while the totals add up the whole list. In the third
// case the credits give 10000 + 25000 + 6000 = 41000 and the uses 13000, so GetSaldo is 28000
// although the last running balance is 6000.
TEST(CCreditoDataHolderTest, SaldoCorrenteETotais)
{
  const struct {
    const char* caso;
    std::vector<REG_CREDITO_PS> linhas;
    std::vector<LONGLONG> saldos;
    LONGLONG total, utilizado, saldo;
  } casos[] = {
      {"vazio", {}, {}, 0, 0, 0},
      {"um crédito e dois usos", {Credito(10000), Uso(3000), Uso(2000)}, {10000, 7000, 5000}, 10000, 5000, 5000},
      {"o saldo recomeça em cada crédito",
       {Credito(10000), Uso(3000), Credito(25000), Uso(10000), Credito(6000)},
       {10000, 7000, 25000, 15000, 6000},
       41000, 13000, 28000},
      {"uso em primeiro lugar parte de zero", {Uso(1500), Credito(4000)}, {-1500, 4000}, 4000, 1500, 2500},
      // Flags with more bits than the use's still mark a use.
      {"uso com outros bits", {Credito(500), Linha(200, true, 8)}, {500, 300}, 500, 200, 300},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CCreditoDataHolder creditos;
    creditos.SetCreditos(static_cast<LONG>(caso.linhas.size()), caso.linhas.data());
    EXPECT_EQ(creditos.GetCreditos().size(), caso.linhas.size());
    EXPECT_EQ(EmCentavos(creditos.GetSaldos()), caso.saldos);
    EXPECT_EQ(creditos.GetCreditoTotal().int64 / 100, caso.total);
    EXPECT_EQ(creditos.GetCreditoUtilizado().int64 / 100, caso.utilizado);
    EXPECT_EQ(creditos.GetSaldo().int64 / 100, caso.saldo);
  }
}

TEST(CCreditoDataHolderTest, NovasLinhasSubstituemAsAnteriores)
{
  CCreditoDataHolder creditos;
  const std::vector<REG_CREDITO_PS> primeiras{Credito(10000), Uso(3000)};
  creditos.SetCreditos(2, primeiras.data());
  const REG_CREDITO_PS segunda = Credito(800);
  creditos.SetCreditos(1, &segunda);
  EXPECT_EQ(EmCentavos(creditos.GetSaldos()), std::vector<LONGLONG>{800});
  creditos.SetCreditos(0, nullptr);
  EXPECT_TRUE(creditos.GetCreditos().empty());
  // Filled again, so that the empty list after the next call is that call's doing and not left
  // from the one above.
  creditos.SetCreditos(1, &segunda);
  creditos.SetCreditos(3, nullptr);
  EXPECT_TRUE(creditos.GetCreditos().empty()) << "a count without rows";
  // The list is already empty here: a negative count must add nothing, even with a valid row
  // behind the pointer.
  creditos.SetCreditos(-1, &segunda);
  EXPECT_TRUE(creditos.GetCreditos().empty());
  EXPECT_TRUE(creditos.GetSaldos().empty());
  // Compared undivided, so a remainder under one centavo would show too.
  EXPECT_EQ(creditos.GetSaldo().int64, 0);
}

}  // namespace
