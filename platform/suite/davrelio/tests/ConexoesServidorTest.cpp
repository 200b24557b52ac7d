// The plan and history connections over their servers: a record read whole,
// a code without a record (positive, zeroed record), a call before
// Inicializa, and a server failure handed back as the read's result.
#include <gtest/gtest.h>

#include <cstring>

#include "davrelio/CConexaoHistorico.h"
#include "davrelio/CConexaoPlano.h"
#include "servers/Falhas.h"
#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/plano/ServidorPlano.h"

namespace {

// The store is filled in the constructor body, when armazem_ is already built. Each test starts
// with one account, 310, and one history, 12.
class ConexoesServidorTest : public ::testing::Test {
 protected:
  ConexoesServidorTest()
  {
    armazem_.NovaFixture<FixtureCadastro>().Conta(PLANO_CONTABIL, NovaConta(310, "3.1.02", "Fretes", CONTA_ANALITICA));
    armazem_.NovaFixture<FixtureMestres>().Historico(12, NovoHistorico("Pagamento de *", "PGTO"));
  }

  ArmazemDeTeste armazem_{"EMPRESA"};
  EscopoFalhas falhas_;
};

// Follows one connection through its life: refused before Inicializa, reading, then refused again
// after Finaliza.
TEST_F(ConexoesServidorTest, PlanoLeContaDesconhecidaEFalha)
{
  CConexaoPlano plano;
  _RegContaPS conta{};
  EXPECT_EQ(plano.Le(310, &conta), E_UNEXPECTED) << "before Inicializa";
  ASSERT_EQ(plano.Inicializa("EMPRESA", 1, 7, 'C', '0', '0'), S_OK);
  ASSERT_EQ(plano.Le(310, &conta), S_OK);
  EXPECT_STREQ(conta.nome, "Fretes");
  // A positive result is a success code other than S_OK, so a caller that tests only FAILED would
  // take an unknown account for a read one.
  EXPECT_GT(plano.Le(999, &conta), 0);
  EXPECT_EQ(conta.nome[0], '\0') << "zeroed for an unknown account";
  // Aimed at account 310, which was read without trouble above, so E_FAIL can only come from the
  // injected failure.
  falhas_->FalhaNaChamada(SERVIDOR_PLANO, "Le", E_FAIL);
  EXPECT_EQ(plano.Le(310, &conta), E_FAIL);
  EXPECT_EQ(conta.nome[0], '\0');
  plano.Finaliza();
  EXPECT_EQ(plano.Le(310, &conta), E_UNEXPECTED) << "after Finaliza";
}

// The history connection keeps the same contract as the plan: E_UNEXPECTED before Inicializa, S_OK
// for a known code, a positive result and an emptied record for an unknown one, and the server's
// own failure code passed through.
TEST_F(ConexoesServidorTest, HistoricoLeCodigoDesconhecidoEFalha)
{
  CConexaoHistorico historicos;
  REG_HISTORICO historico{};
  EXPECT_EQ(historicos.Le(12, &historico), E_UNEXPECTED) << "before Inicializa";
  ASSERT_EQ(historicos.Inicializa("EMPRESA", 1, 7), S_OK);
  ASSERT_EQ(historicos.Le(12, &historico), S_OK);
  EXPECT_STREQ(historico.textoCurto, "PGTO");
  EXPECT_GT(historicos.Le(13, &historico), 0);
  EXPECT_EQ(historico.textoCurto[0], '\0');
  falhas_->FalhaNaChamada(SERVIDOR_HISTORICOS, "Le", E_FAIL);
  EXPECT_EQ(historicos.Le(12, &historico), E_FAIL);
}

}  // namespace
