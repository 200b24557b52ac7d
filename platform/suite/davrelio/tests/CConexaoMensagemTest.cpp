// The branch and message connections over a store of their own: the
// closing message of a branch, a store without messages, a code without a
// record, a call before Inicializa.
#include "davrelio/CConexaoFilial.h"
#include "davrelio/CConexaoMensagem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMensagens.h"

namespace {

// The store starts without records; each test writes what it needs before reading.
class CConexaoMensagemTest : public ::testing::Test {
 protected:
  const ArmazemDeTeste armazem_{"EMPRESA"};
  // Taken from armazem_, which therefore has to be declared first.
  const std::string caminho_ = armazem_.Caminho();
};

TEST_F(CConexaoMensagemTest, MensagemDeFechamentoDaFilial)
{
  {
    // The block ends the fixture before the connections read what it wrote.
    FixtureMensagens fixture(caminho_, "EMPRESA");
    fixture.Mensagem(7, "Declaramos quitados os títulos acima.");
    // Links branch 2 to message 7, the number the branch record must give back below.
    fixture.FilialComMensagem(2, "Filial Sul", 7);
  }
  CConexaoFilial filiais;
  filiais.Inicializa("EMPRESA", 1, 9);
  REG_FILIAL filial{};
  ASSERT_EQ(filiais.Le(2, &filial), S_OK);
  EXPECT_STREQ(filial.nome, "Filial Sul");
  EXPECT_EQ(filial.temMensagemFechamento, 1);
  EXPECT_EQ(filial.mensagemFechamento, 7);
  EXPECT_EQ(filiais.Le(3, &filial), S_FALSE);
  // The same record held branch 2 a moment ago, so a zero code shows that the miss cleared it.
  EXPECT_EQ(filial.codigo, 0);

  CConexaoMensagem mensagens;
  mensagens.Inicializa("EMPRESA", 1, 9);
  _REG_MENSAGEMPS mensagem{};
  ASSERT_EQ(mensagens.Le(7, &mensagem), S_OK);
  EXPECT_STREQ(mensagem.texto, "Declaramos quitados os títulos acima.");
  EXPECT_EQ(mensagens.Le(8, &mensagem), S_FALSE);
  EXPECT_EQ(mensagem.texto[0], '\0');
  // Another company has none.
  CConexaoMensagem outra;
  // Same store and same code 7; only the company differs, so messages must be kept apart by
  // company.
  outra.Inicializa("OUTRA", 1, 9);
  EXPECT_EQ(outra.Le(7, &mensagem), S_FALSE);
}

TEST_F(CConexaoMensagemTest, ArmazemSemMensagensNaoTemNenhuma)
{
  {
    Fixture fixture(caminho_, "EMPRESA");
    // Only a branch is written, so reading a message must answer S_FALSE rather than a failure.
    fixture.Filial(1, "Matriz");
  }
  CConexaoMensagem mensagens;
  _REG_MENSAGEMPS mensagem{};
  // Filled beforehand so that the empty text below shows that even the refused call clears the
  // record.
  std::memset(&mensagem, 'x', sizeof mensagem);
  EXPECT_EQ(mensagens.Le(7, &mensagem), E_UNEXPECTED);  // before Inicializa
  EXPECT_EQ(mensagem.texto[0], '\0');
  mensagens.Inicializa("EMPRESA", 1, 9);
  EXPECT_EQ(mensagens.Le(7, &mensagem), S_FALSE);
  CConexaoFilial filiais;
  filiais.Inicializa("EMPRESA", 1, 9);
  REG_FILIAL filial{};
  ASSERT_EQ(filiais.Le(1, &filial), S_OK);
  EXPECT_EQ(filial.temMensagemFechamento, 0);
}

}  // namespace
