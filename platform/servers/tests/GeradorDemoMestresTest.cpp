// The demo company's master data, read through the servers as the system
// reads it: every code its titles and entries carry is there.
#include "servers/demo/GeradorDemoMestres.h"

#include <gtest/gtest.h>

#include "servers/ArgumentosServidor.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/MestresTeste.h"

namespace {

const std::string EMPRESA(EMPRESA_DEMO);

class GeradorDemoMestresTest : public ::testing::Test {
 protected:
  // Only the master data is generated, anew for each test, with 3 as the number of branches; the
  // user test below relies on that number.
  void SetUp() override { GeraMestresDemo(armazem_.Caminho(), EMPRESA_DEMO, 3); }

  ArmazemTemporario armazem_;
};

TEST_F(GeradorDemoMestresTest, PortadoresEHistoricosDosMovimentos)
{
  IQVPortador* const portadores = CriaMestre<IQVPortador>(CLSID_QVPortador, IID_IQVPortador, EMPRESA);
  IQVHistoricos* const historicos = CriaMestre<IQVHistoricos>(CLSID_Historicos, IID_IHistoricos, EMPRESA);
  // Stops the test when either server could not be created, before the loops call through the
  // pointers.
  ASSERT_TRUE(portadores && historicos);
  for (const WORD banco : {1, 33, 104, 237, 341}) {
    // A fresh zeroed record for each code keeps a name read for the previous bank from satisfying
    // the check.
    REG_PORTADOR portador{};
    EXPECT_EQ(portadores->Le(banco, &portador), S_OK) << banco;
    EXPECT_FALSE(TextoDoCampo(portador.nome).empty()) << banco;
  }
  // The history codes must run from 1 to 20 without a gap, each with a text of its own.
  for (LONG codigo = 1; codigo <= 20; ++codigo) {
    REG_HISTORICO historico{};
    EXPECT_EQ(historicos->Le(codigo, &historico), S_OK) << codigo;
    EXPECT_FALSE(TextoDoCampo(historico.modelo).empty()) << codigo;
  }
  portadores->Release();
  historicos->Release();
}

TEST_F(GeradorDemoMestresTest, CobrancasPagamentosECarteiras)
{
  IQVTipoCobranca* const tipos = CriaMestre<IQVTipoCobranca>(CLSID_QVTipoCobranca, IID_IQVTipoCobranca, EMPRESA);
  IQVZR_Cobranca* const cobranca = CriaMestre<IQVZR_Cobranca>(CLSID_QVZR_Cobranca, IID_IQVZR_Cobranca, EMPRESA);
  ASSERT_TRUE(tipos && cobranca);
  for (const char* natureza : {TIPO_COBRANCA, TIPO_PAGAMENTO}) {
    const BstrPtr tipo(NovoBstr(natureza));
    // Reset for each kind, so a count left by the first call can't hide a missing answer to the
    // second.
    LONG quantidade = 0;
    EXPECT_EQ(tipos->BuscaQuantidade(tipo.get(), &quantidade), S_OK);
    EXPECT_GT(quantidade, 0) << natureza;
  }
  const BstrPtr simples(NovoBstr("SIMPLES"));
  WORD codigo = 0;
  REG_CARTEIRA_COBRANCA carteira{};
  // The lookup goes by abbreviation and fills both the code and the record. The record's fields
  // are compared only after it succeeds, as a zeroed record would pass the check on inativa.
  ASSERT_EQ(cobranca->LeSigla(simples.get(), 0, &codigo, &carteira), S_OK);
  EXPECT_EQ(carteira.inativa, 0);
  const LONG conta = carteira.contaBancaria;
  EXPECT_EQ(conta, 12);  // a bank account of the demo
  tipos->Release();
  cobranca->Release();
}

TEST_F(GeradorDemoMestresTest, UsuariosComAsFiliaisDaEmpresa)
{
  IQVPQ_Usuario* const usuarios = CriaMestre<IQVPQ_Usuario>(CLSID_QVPQ_Usuario, IID_IQVPQ_Usuario, EMPRESA);
  ASSERT_NE(usuarios, nullptr);
  FILIAIS_ATIVAS administrador{};
  FILIAIS_ATIVAS operador{};
  ASSERT_EQ(usuarios->BuscaFiliaisAtivas(1, &administrador), S_OK);
  ASSERT_EQ(usuarios->BuscaFiliaisAtivas(2, &operador), S_OK);
  // Branches 0 and 4 lie just outside the three generated, so the loop tests both edges. User 1
  // must have branches 1 to 3 and user 2 only branch 1: for branch 2 the expected flags are 1 and
  // 0, for branch 4 both are 0.
  for (int filial = 0; filial <= 4; ++filial) {
    EXPECT_EQ(administrador.ativa[filial], filial >= 1 && filial <= 3 ? 1 : 0) << filial;
    EXPECT_EQ(operador.ativa[filial], filial == 1 ? 1 : 0) << filial;
  }
  usuarios->Release();
}

}  // namespace
