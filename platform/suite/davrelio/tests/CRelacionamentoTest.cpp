/*
 * Checks that CRelacionamento answers the factor stored for a classification and key of its own
 * company, and 0 when nothing matches or it is not initialised. Rows are written through
 * FixtureCadastro first, then Inicializa selects the company and VerificaRelacionamento is asked
 * case by case.
 */
#include "davrelio/CRelacionamento.h"

#include <gtest/gtest.h>

#include <string>

#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/FixtureCadastro.h"

namespace {

// A store of its own named by TRAVESSOL_DADOS for one test.
class CRelacionamentoTest : public ::testing::Test {
 protected:
  // Must stay declared before caminho_, which is initialised from it; members are initialised in
  // declaration order.
  const ArmazemDeTeste armazem_{"EMPRESA"};
  const std::string caminho_ = armazem_.Caminho();
};

TEST_F(CRelacionamentoTest, FactorOfEachClassificationAndKey)
{
  {
    FixtureCadastro fixture(caminho_, "EMPRESA");
    fixture.Relacionamento("1.1.01", 1, 2);
    fixture.Relacionamento("1.1.01", 2, 1);
    fixture.Relacionamento("Depósito", 1, 3);
  }
  {
    FixtureCadastro(caminho_, "OUTRA").Relacionamento("1.1.02", 1, 5);
  }
  struct Caso {
    const char* classificacao;
    WORD chave;
    int fator;
  };
  const Caso casos[] = {
      {"1.1.01", 1, 2},
      {"1.1.01", 2, 1},
      {"1.1.01", 3, 0},    // no relationship for that key
      {"1.1.02", 1, 0},    // another company's
      {"Depósito", 1, 3},  // CP1252 text
      {"", 1, 0},
  };
  CRelacionamento relacionamento;
  ASSERT_EQ(relacionamento.Inicializa("EMPRESA"), S_OK);
  for (const Caso& caso : casos)
    EXPECT_EQ(relacionamento.VerificaRelacionamento(caso.classificacao, caso.chave, 0), caso.fator)
        << caso.classificacao << " " << caso.chave;

  CStringArray prefixos;
  // A stale entry, put there to show that the call empties the list even when it finds a factor.
  prefixos.Add("velho");
  EXPECT_EQ(relacionamento.VerificaRelacionamento("1.1.01", 1, 7, prefixos), 2);
  EXPECT_EQ(prefixos.GetSize(), 0);

  relacionamento.Finaliza();
  // The same query answered 2 before Finaliza.
  EXPECT_EQ(relacionamento.VerificaRelacionamento("1.1.01", 1, 0), 0);
}

TEST_F(CRelacionamentoTest, WithoutAStoreInitialisationFails)
{
  ::unsetenv("TRAVESSOL_DADOS");
  // The variable is removed before Inicializa, which then has no store to open; a later query
  // answers 0 instead of failing.
  CRelacionamento relacionamento;
  EXPECT_EQ(relacionamento.Inicializa("EMPRESA"), E_DADOS_NAO_CONFIGURADOS);
  EXPECT_EQ(relacionamento.VerificaRelacionamento("1.1.01", 1, 0), 0);
}

}  // namespace
