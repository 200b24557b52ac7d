/*
 * Checks how a person's record is read from an account number, or from the person's own code in a
 * company set up that way. The constructor writes two companies into one store: EMPRESA with three
 * accounts and one person, OUTRA with one person and no accounts. One test runs a table of lookups
 * over both; the other covers the calls that must fail.
 */
#include "davrelio/CConexaoCFRTGrupo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/FixtureCadastro.h"

namespace {

// A store of its own named by TRAVESSOL_DADOS, with a customer (account 15,
// person 7, legal entity), a supplier account with no person (16), an
// account whose person is missing (17) and a natural person of another
// company.
class CConexaoCFRTGrupoTest : public ::testing::Test {
 protected:
  CConexaoCFRTGrupoTest()
  {
    {
      // The inner block ends this fixture before the one for the second company is made on the
      // same path.
      FixtureCadastro fixture(caminho_, "EMPRESA");
      fixture.Conta(PLANO_CONTABIL, Conta(15, 7, "Comércio Ávila Ltda", "12.345.678/0001-95", FLAG_CONTA_CLIENTE));
      fixture.Conta(PLANO_CONTABIL, Conta(16, 0, "Fornecedor Avulso", "", FLAG_CONTA_FORNECEDOR));
      fixture.Conta(PLANO_CONTABIL, Conta(17, 99, "Sem Cadastro", "", FLAG_CONTA_CLIENTE));
      PessoaCadastro pessoa{};
      // Only the kind is set, so the name, document and key expected for account 15 must come from
      // the account.
      pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
      fixture.Pessoa(7, pessoa);
    }
    FixtureCadastro outra(caminho_, "OUTRA");
    PessoaCadastro pessoa{};
    // Three bits in one byte, read back as the letters 'F' (supplier), 'I' (inactive) and 'F'
    // (natural person).
    pessoa.principal.tipo = CFRT_TIPO_FORNECEDOR | CFRT_PESSOA_FISICA | CFRT_INATIVO;
    std::strcpy(pessoa.principal.nome, "José da Silva");
    std::strcpy(pessoa.principal.chave, "JSILVA");
    std::strcpy(pessoa.principal.documento, "123.456.789-09");
    outra.Pessoa(40, pessoa);
    REG_PARAMETROS_PLANO parametros{};
    // OUTRA has no accounts; with this parameter, code 40 is looked up as the person's own code.
    parametros.codigosProprios = 'S';
    outra.Parametros(PLANO_CONTABIL, parametros);
  }

  static _RegContaPS Conta(LONG numero, LONG cadastro, const char* nome, const char* documento, int flag)
  {
    _RegContaPS conta = NovaConta(numero, "1.1.03." + std::to_string(numero), nome, CONTA_ANALITICA);
    conta.codigoCadastro = cadastro;
    std::strcpy(conta.documento, documento);
    std::strcpy(conta.codigo, ("C" + std::to_string(numero)).c_str());
    // All flags start as 'N' so that exactly one kind is marked and the expected letter is
    // unambiguous.
    std::memset(conta.flags, 'N', sizeof conta.flags);
    conta.flags[flag] = 'S';
    return conta;
  }

  // Must stay ahead of caminho_, which is initialised from it.
  const ArmazemDeTeste armazem_{"EMPRESA"};
  const std::string caminho_ = armazem_.Caminho();
};

TEST_F(CConexaoCFRTGrupoTest, ReadsThePersonOfTheAccountOrOfItsOwnCode)
{
  struct Caso {
    const char* empresa;
    LONG codigo;
    HRESULT resultado;
    const char* nome;
    const char* documento;
    const char* chave;
    LONG cadastro;
    char tipo, situacao, tipoPessoa;
  };
  const Caso casos[] = {
      {"EMPRESA", 15, S_OK, "Comércio Ávila Ltda", "12.345.678/0001-95", "C15", 7, 'C', 'A', 'J'},
      {"EMPRESA", 16, S_OK, "Fornecedor Avulso", "", "C16", 0, 'F', 'A', '\0'},  // an account with no person
      {"EMPRESA", 17, S_FALSE, "", "", "", 0, '\0', '\0', '\0'},                  // its person is missing
      {"EMPRESA", 18, S_FALSE, "", "", "", 0, '\0', '\0', '\0'},                  // no such account
      {"EMPRESA", 0, S_FALSE, "", "", "", 0, '\0', '\0', '\0'},
      {"OUTRA", 40, S_OK, "José da Silva", "123.456.789-09", "JSILVA", 40, 'F', 'I', 'F'},  // own codes
      {"OUTRA", 15, S_FALSE, "", "", "", 0, '\0', '\0', '\0'},                   // another company's account
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.empresa) + " " + std::to_string(caso.codigo));
    CConexaoCFRTGrupo conexao;
    ASSERT_EQ(conexao.Inicializa(caso.empresa, 1, 1), S_OK);
    QVCFRT pessoa;
    // The pattern makes leftovers visible: the rows answering S_FALSE expect empty texts and
    // zeros, so Le has to clear the record itself.
    std::memset(&pessoa, 0x55, sizeof pessoa);
    EXPECT_EQ(conexao.Le(caso.codigo, pessoa), caso.resultado);
    EXPECT_STREQ(pessoa.nome, caso.nome);
    EXPECT_STREQ(pessoa.documento, caso.documento);
    EXPECT_STREQ(pessoa.chave, caso.chave);
    EXPECT_EQ(LONG{pessoa.codigoCadastro}, caso.cadastro);
    // A found row returns the code that was asked for, whether account or person; a miss leaves 0.
    EXPECT_EQ(LONG{pessoa.numeroConta}, caso.resultado == S_OK ? caso.codigo : 0);
    EXPECT_EQ(pessoa.tipo, caso.tipo);
    EXPECT_EQ(pessoa.situacao, caso.situacao);
    EXPECT_EQ(pessoa.tipoPessoa, caso.tipoPessoa);
  }
}

TEST_F(CConexaoCFRTGrupoTest, FailsBeforeInicializaAndWithoutAStore)
{
  QVCFRT pessoa{};
  CConexaoCFRTGrupo conexao;
  EXPECT_EQ(conexao.Le(15, pessoa), E_UNEXPECTED);
  conexao.Inicializa("EMPRESA", 1, 1);
  conexao.Finaliza();
  // Finaliza puts the connection back in the state before Inicializa, with the same answer.
  EXPECT_EQ(conexao.Le(15, pessoa), E_UNEXPECTED);

  ::unsetenv("TRAVESSOL_DADOS");
  conexao.Inicializa("EMPRESA", 1, 1);
  std::memset(&pessoa, 0x55, sizeof pessoa);
  // Failure codes are negative, so this accepts whichever one is returned but not S_FALSE, which
  // is 1.
  EXPECT_LT(conexao.Le(15, pessoa), 0);
  EXPECT_EQ(pessoa.nome[0], '\0');
}

}  // namespace
