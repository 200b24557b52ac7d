// The bank-account connection over a store of its own: an account read
// whole, a number without an account, a call before Inicializa.
#include "davrelio/CConexaoBanco.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/FixtureContasBancarias.h"

namespace {

class CConexaoBancoTest : public ::testing::Test {
 protected:
  CConexaoBancoTest()
  {
    // The fixture is local to the constructor, so it is gone before the test body opens its
    // connection.
    FixtureContasBancarias fixture(caminho_, "EMPRESA");
    _REG_BANCO_ps banco = NovaContaBancaria("BCO", "Banco Movimento", 1500000);
    std::strcpy(banco.numeroConta, "38211-4");
    banco.valor8.int64 = 20000000;
    fixture.Conta(12, banco);
  }

  // Declared before caminho_, whose initialiser calls it; swapping the two would read an
  // unconstructed object.
  const ArmazemDeTeste armazem_{"EMPRESA"};
  const std::string caminho_ = armazem_.Caminho();
};

TEST_F(CConexaoBancoTest, LeAContaENadaParaNumeroSemConta)
{
  CConexaoBanco bancos;
  _REG_BANCO_ps banco{};
  EXPECT_EQ(bancos.Le(12, &banco), E_UNEXPECTED) << "before Inicializa";
  bancos.Inicializa("EMPRESA", 1, 9, "C");
  ASSERT_EQ(bancos.Le(12, &banco), S_OK);
  EXPECT_STREQ(banco.nome, "Banco Movimento");
  EXPECT_STREQ(banco.numeroConta, "38211-4");
  // The unary plus passes a copy of the value, so the macro does not bind a reference to the
  // record's field.
  EXPECT_EQ(+banco.saldo.int64, 1500000);
  EXPECT_EQ(+banco.valor8.int64, 20000000);
  // Filled with a non-zero pattern so that the comparison below proves Le cleared the whole record
  // for a missing number.
  std::memset(&banco, 0x5A, sizeof banco);
  EXPECT_EQ(bancos.Le(13, &banco), S_FALSE);
  const _REG_BANCO_ps zerado{};
  EXPECT_EQ(std::memcmp(&banco, &zerado, sizeof banco), 0);
}

}  // namespace
