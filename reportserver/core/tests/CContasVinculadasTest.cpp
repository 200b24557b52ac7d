/*
 * Checks how links between plan accounts and items are loaded and listed, and how the plan's
 * position buffer reads accounts. SetUp writes a small plan and its links to a temporary store,
 * and each test then starts its own object on that store. EscopoFalhas makes a chosen server call
 * fail or counts the calls made, which is how the tests see whether an answer came from memory.
 */
#include "reportserver/core/CContasVinculadas.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/MemoriaTarefa.h"
#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/core/CBufferPlano.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureVinculos.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/vinculos/ServidorVinculos.h"

namespace {

// A plan whose account 10 ("1.1") has the three accounts 11 to 13 under it
// and whose account 20 ("2") has none; items 7 and 8 of kind "X" and item
// 9 of another kind.
class CContasVinculadasTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    {
      // The block ends the plan fixture before the link fixture is opened on the same store and
      // company.
      FixtureCadastro plano(m_armazem.Caminho(), "EMP01");
      plano.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
      plano.Conta(PLANO_CONTABIL, NovaConta(10, "1.1", "Ativo", CONTA_GRUPO));
      plano.Conta(PLANO_CONTABIL, NovaConta(11, "1.1.01", "Caixa", CONTA_ANALITICA));
      plano.Conta(PLANO_CONTABIL, NovaConta(12, "1.1.02", "Bancos", CONTA_ANALITICA));
      plano.Conta(PLANO_CONTABIL, NovaConta(13, "1.1.03", "Aplicações", CONTA_ANALITICA));
      plano.Conta(PLANO_CONTABIL, NovaConta(20, "2", "Passivo", CONTA_ANALITICA));
    }
    FixtureVinculos vinculos(m_armazem.Caminho(), "EMP01");
    vinculos.Item('X', 7, "Vendas");
    vinculos.Item('X', 8, "Compras");
    vinculos.Item('Y', 9, "Outro");
    // This link hangs on group account 10, while the tests look it up through the accounts below
    // it.
    vinculos.Vinculo(7, 10, 1);
    vinculos.Vinculo(8, 20, 2);
    vinculos.Vinculo(8, 20, 3);
    // Item 9 hangs on account 20 as well, but with kind 'Y' it must not show up among that
    // account's links, where only the values 2 and 3 are expected.
    vinculos.Vinculo(9, 20, 4);
  }

  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};

TEST_F(CContasVinculadasTest, VinculosPelasContasAbaixo)
{
  CContasVinculadas vinculos;
  ASSERT_EQ(vinculos.Inicializa("EMP01", 3, 77, 0), S_OK);
  EXPECT_EQ(vinculos.GetQuantidadeItens(), 2);
  EXPECT_EQ(vinculos.GetQuantidadeContas(), 4);  // 11, 12, 13 and 20

  std::vector<CContasVinculadas::Vinculo> lista;
  EXPECT_EQ(vinculos.GetVinculos(10, lista), 0);  // listed accounts below it, not itself
  // Account 12 has no link of its own: item 7 reaches it from account 10 above.
  ASSERT_EQ(vinculos.GetVinculos(12, lista), 1);
  ASSERT_EQ(lista.size(), 1U);
  EXPECT_EQ(lista[0].item, 7);

  std::vector<REG_CONTA_VINCULADA> contas;
  ASSERT_EQ(vinculos.GetContasVinculadas(20, contas), S_OK);
  ASSERT_EQ(contas.size(), 2U);  // the same item linked twice is listed twice
  EXPECT_STREQ(contas[0].nome, "Compras");
  EXPECT_EQ(contas[0].valor, 2);
  EXPECT_EQ(contas[1].valor, 3);

  // The vector still holds the two entries of account 20, so finding it empty shows that the call
  // clears it; an unknown account is no failure.
  ASSERT_EQ(vinculos.GetContasVinculadas(99, contas), S_OK);
  EXPECT_TRUE(contas.empty());
  REG_CONTA_VINCULADA primeira{};
  EXPECT_FALSE(vinculos.GetPrimeiraConta(99, &primeira));
  EXPECT_TRUE(vinculos.GetPrimeiraConta(13, &primeira));
  EXPECT_STREQ(primeira.nome, "Vendas");

  // CopiaContas receives only a pointer, so the vector must already have room for
  // GetQuantidadeItens() entries, 2 here.
  std::vector<REG_ITEM_VINCULO> itens(2);
  vinculos.CopiaContas(itens.data());
  EXPECT_EQ(itens[1].chave, 8U);
}

TEST_F(CContasVinculadasTest, FalhaDoServidorVoltaEPlanoAusenteNaoCarrega)
{
  m_falhas->FalhaNaChamada(SERVIDOR_VINCULOS, "BuscaLista", E_FAIL, 1);
  CContasVinculadas vinculos;
  EXPECT_EQ(vinculos.Inicializa("EMP01", 3, 77, 0), E_FAIL);
  REG_CONTA_VINCULADA registro{};
  // The 5 is there to be overwritten: it shows that LeConta clears the record rather than leaving
  // it alone.
  registro.numero = 5;
  EXPECT_EQ(vinculos.LeConta(7, &registro), S_OK);  // no link server any more: zeros
  EXPECT_EQ(registro.numero, 0);

  // A plan server that fails does not fail Inicializa: both items are loaded, but with no accounts
  // to hang them on.
  m_falhas->FalhaNaChamada(SERVIDOR_PLANO, "Inicializa", E_FAIL, 1);
  ASSERT_EQ(vinculos.Inicializa("EMP01", 3, 77, 0), S_OK);
  EXPECT_EQ(vinculos.GetQuantidadeItens(), 2);
  EXPECT_EQ(vinculos.GetQuantidadeContas(), 0);
}

// Positions 0 to the plan's last: the last one is read from the server once,
// the next one gives zeros without a call.
TEST_F(CContasVinculadasTest, BufferDoPlanoLeCadaPosicaoUmaVez)
{
  // Recording starts before the first server call, so the count at the end covers the whole test.
  m_falhas->LigaRegistro(true);
  CBufferPlano plano;
  EXPECT_EQ(plano.Quantidade(), 0U);
  ASSERT_EQ(plano.Inicializa("EMP01", 3, 'C'), S_OK);
  // The highest account number is 20, so positions 0 to 20 make 21.
  ASSERT_EQ(plano.Quantidade(), 21U);
  _RegContaPS conta{};
  ASSERT_EQ(plano.Le(20, &conta), S_OK);
  EXPECT_STREQ(conta.nome, "Passivo");
  ASSERT_EQ(plano.Le(20, &conta), S_OK);
  ASSERT_EQ(plano.Le(21, &conta), S_OK);
  EXPECT_EQ(conta.numero, 0);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_PLANO, "Le"), 1);
}

}  // namespace
