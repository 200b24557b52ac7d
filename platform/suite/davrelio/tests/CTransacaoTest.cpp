/*
 * Tests the lookups of CTransacao over a table shared by the whole class: DefineTabela sets it,
 * and the temporary CTransacao objects created in each check all read it. The fixture installs
 * three rows before each of its tests and empties the table afterwards.
 */
#include "davrelio/CTransacao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class CTransacaoTest : public ::testing::Test {
 protected:
  CTransacaoTest()
  {
    CTransacao::DefineTabela({MontaTransacao(3, "Pagamento de Títulos"), MontaTransacao(7, "Recebimento de Títulos"),
                              MontaTransacao(9, "Transferência")});
  }
  // The table is static, so without this the rows would still be there for later tests in the same
  // process.
  ~CTransacaoTest() override { CTransacao::DefineTabela({}); }
};

TEST_F(CTransacaoTest, LePorCodigoEPorDescricao)
{
  REG_TRANSACAO transacao;
  ASSERT_TRUE(CTransacao().GetTransacao(7, transacao));
  EXPECT_EQ(std::string(transacao.descricao), "Recebimento de Títulos");
  ASSERT_TRUE(CTransacao().GetTransacaoPelaDescricao(CString("Transferência"), transacao));
  EXPECT_EQ(transacao.codigo, 9);
}

TEST_F(CTransacaoTest, AusenteZeraORegistro)
{
  REG_TRANSACAO transacao;
  // Filled with a non-zero pattern so that zeros found afterwards can only come from the failed
  // lookup.
  std::memset(&transacao, 0x5A, sizeof transacao);
  EXPECT_FALSE(CTransacao().GetTransacao(4, transacao));
  EXPECT_EQ(transacao.codigo, 0);
  // Index 53 is where the terminator of a full-length description stands, so the clearing is seen
  // to reach beyond the first character.
  EXPECT_EQ(transacao.descricao[53], 0);
  std::memset(&transacao, 0x5A, sizeof transacao);
  // A prefix is not the description.
  EXPECT_FALSE(CTransacao().GetTransacaoPelaDescricao(CString("Pagamento"), transacao));
  EXPECT_EQ(transacao.descricao[0], 0);
}

TEST_F(CTransacaoTest, ListaNaoPassaDoTamanhoPedido)
{
  EXPECT_EQ(CTransacao().GetQtdeTransacoes(), 3);
  REG_TRANSACAO transacoes[3];
  std::memset(transacoes, 0x5A, sizeof transacoes);
  EXPECT_EQ(CTransacao().GetTransacoes(2, transacoes), 2);
  EXPECT_EQ(transacoes[1].codigo, 7);
  // The pattern is intact in the third record: with 2 asked for out of 3, nothing is written past
  // the second.
  EXPECT_EQ(transacoes[2].codigo, 0x5A5A);
}

TEST(MontaTransacao, CortaADescricaoLongaETermina)
{
  const REG_TRANSACAO transacao = MontaTransacao(1, std::string(80, 'x').c_str());
  EXPECT_EQ(std::string(transacao.descricao), std::string(53, 'x'));
}

}  // namespace
