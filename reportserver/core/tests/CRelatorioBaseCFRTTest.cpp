/*
 * Checks that LeCFRT builds a person's record from the plan account and the register, keeps it for
 * later reads and recovers after a failed start. The servers read a store that SetUp fills with
 * one person. Call counts tell a kept record from a new read.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONG CONTA_PESSOA = 310;
constexpr LONG CODIGO_PESSOA = 15;

// The register's stand-ins over a store with one person on the plan.
class CRelatorioBaseCFRTTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    FixtureCadastro fixture(m_armazem.Caminho(), "EMP01");
    fixture.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    fixture.Conta(PLANO_CONTABIL, NovaConta(1, "1.1", "Clientes", CONTA_GRUPO));
    _RegContaPS conta = NovaConta(CONTA_PESSOA, "1.1.05", "Comercial Andrade", CONTA_SINTETICA);
    // The account number, 310, is what LeCFRT is given; this code, 15, leads from the account to
    // the person.
    conta.codigoCadastro = CODIGO_PESSOA;
    fixture.Conta(PLANO_CONTABIL, conta);
    // The person is stored blank, so the name the tests expect can only come from the plan
    // account.
    fixture.Pessoa(CODIGO_PESSOA, PessoaCadastro{});
  }

  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};

TEST_F(CRelatorioBaseCFRTTest, LidoUmaVezPeloCliente)
{
  RelatorioTeste relatorio;
  m_falhas->LigaRegistro(true);
  QVCFRT pessoa{};
  ASSERT_EQ(relatorio.LeCFRT(CONTA_PESSOA, &pessoa), S_OK);
  EXPECT_STREQ(pessoa.nome, "Comercial Andrade");
  QVCFRT outra{};
  ASSERT_EQ(relatorio.LeCFRT(CONTA_PESSOA, &outra), S_OK);
  EXPECT_EQ(std::memcmp(&pessoa, &outra, sizeof pessoa), 0);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_CADASTRO, "Inicializa"), 1);
  // Two reads with one server call: the second record came from memory.
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_CADASTRO, "LePrincipal"), 1);
}

// A client that cannot start ends the report's builder and servers; the
// next read starts it again.
TEST_F(CRelatorioBaseCFRTTest, FalhaNaInicializacaoFinalizaETentaDeNovo)
{
  PastaLeiautes leiautes;
  leiautes.Cria("TST", "campo=101|Nome|10|E\n");
  RelatorioTeste relatorio;
  // The builder is started first, so the null Montador() below proves that the failed read ended
  // it.
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("TST"), S_OK);
  m_falhas->FalhaNaChamada(SERVIDOR_CADASTRO, "Inicializa", E_FAIL, 1);
  QVCFRT pessoa{};
  EXPECT_EQ(relatorio.LeCFRT(CONTA_PESSOA, &pessoa), E_FAIL);
  EXPECT_EQ(relatorio.Montador(), nullptr);
  EXPECT_EQ(relatorio.LeCFRT(CONTA_PESSOA, &pessoa), S_OK);
  EXPECT_STREQ(pessoa.nome, "Comercial Andrade");
}

}  // namespace
