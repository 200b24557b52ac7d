/*
 * Checks the client that reads and writes a person's record through two servers, the plan with its
 * accounts and the register with the person's details. A test first fills a temporary store
 * through MontaPlano, then calls Inicializa, and only then reads or writes, since the client
 * refuses calls until its servers exist. Results are judged by the returned record and code, and
 * by falhas_, which counts the calls by server and method and can make them fail or be
 * unavailable. Tests that must leave the setup calls out of the count clear falhas_ and switch
 * recording on again after Inicializa.
 */
#include "data/CDadosCFRT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "com/OleAuto.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"

namespace {

// Account number and register code differ on purpose: a lookup that takes one for the other finds
// nothing or gives back the wrong number.
constexpr LONG CONTA_PESSOA = 310;
constexpr LONG CODIGO_PESSOA = 15;

// The array reference carries the field's size, so a long text is cut to N - 1 characters and
// stays terminated. The rest of the field is zeroed because EsperaIguais compares those bytes too.
template <std::size_t N>
void Texto(char (&campo)[N], const char* texto) {
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

// From hundredths to the currency type's ten-thousandths: 1250 becomes 125000, which is 12.50.
CY Moeda(LONGLONG centesimos) {
  CY valor{};
  valor.int64 = centesimos * 100;
  return valor;
}

// Holds one client with its store and fault scope, and checks after each test that as many BSTRs
// are alive as before it.
class CDadosCFRTTest : public ::testing::Test {
 protected:
  void SetUp() override { bstrsAntes_ = BstrsVivos(); }
  void TearDown() override {
    // The client is shut down before the count, so strings it holds while running are not taken
    // for leaks.
    cfrt_.Finaliza();
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  // The plan (own codes or not), a group account "1.1" and the person's
  // account CONTA_PESSOA for register code CODIGO_PESSOA.
  void MontaPlano(char codigosProprios, const std::function<void(FixtureCadastro&)>& mais = {}) {
    // The fixture is local, so it is gone when this method returns, before Inicializa opens the
    // store for the client.
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    REG_PARAMETROS_PLANO parametros{};
    parametros.codigosProprios = codigosProprios;
    // New accounts are filed by these two settings: the import of a client below ends up at
    // 1.1.77.
    Texto(parametros.classificacaoClientes, "1.1.77");
    Texto(parametros.classificacaoOutros, "2.1.77");
    fixture.Parametros(PLANO_CONTABIL, parametros);
    fixture.Conta(PLANO_CONTABIL, NovaConta(1, "1.1", "Clientes", CONTA_GRUPO));
    fixture.Conta(PLANO_CONTABIL, NovaConta(2, "2.1", "Fornecedores", CONTA_GRUPO));
    _RegContaPS conta = NovaConta(CONTA_PESSOA, "1.1.05", "Comercial Andrade", CONTA_SINTETICA);
    // This is the link between the two servers: a read by account 310 takes code 15 from here and
    // goes on to the register with it.
    conta.codigoCadastro = CODIGO_PESSOA;
    fixture.Conta(PLANO_CONTABIL, conta);
    // The extra rows come last, when the parameters and the three base accounts are already in
    // place. Without an argument the function is empty and is not called.
    if (mais)
      mais(fixture);
  }

  // A failed ASSERT leaves only this helper; the test that called it goes on running.
  void Inicializa() { ASSERT_EQ(cfrt_.Inicializa("EMPRESA", 7, 99), S_OK); }

  // Members are destroyed in reverse order, so the client goes first, while the fault scope and
  // the store it works on still exist. Keep cfrt_ below them.
  ArmazemTemporario armazem_;
  EscopoFalhas falhas_;
  CDadosCFRT cfrt_;
  LONG bstrsAntes_ = 0;
};

// A legal entity as LeCFRT gives it back after GravaCFRT: every field that
// travels both ways set, and the forms the read produces.
QVCFRT PessoaJuridica() {
  // Many values repeat the number in their field's name, such as 286 in valor286 or 75 in byte275,
  // so a value that comes back in the wrong field tells where it came from. The zeroed start
  // matters because the whole record is compared.
  QVCFRT p{};
  p.numeroConta = CONTA_PESSOA;
  p.codigoCadastro = CODIGO_PESSOA;
  p.valor4 = 4;
  p.valor6 = 6;
  p.valores8[0] = 8;
  p.valores8[3] = 11;
  Texto(p.contato, "Sr. Andrade");
  Texto(p.texto48, "texto 48");
  p.tipo = 'C';
  p.situacao = 'I';
  p.tipoPessoa = 'J';
  p.marca73 = 'S';
  p.byte74 = 1;
  p.marca75 = 'N';
  p.marca76 = 'S';
  p.marca77 = 'N';
  p.usaPercentuais78 = 'N';
  p.byte79 = 79;
  p.marca80 = 'A';
  p.marca81 = 'S';
  p.opcao82 = 1;
  p.opcao84 = 1;
  Texto(p.nome, "Comercial Andrade Ltda.");
  // Must match the account that MontaPlano creates, since the plan supplies the classification on
  // reading.
  Texto(p.classificacao, "1.1.05");
  Texto(p.codigoTexto, "AND01");
  Texto(p.documento, "11.222.333/0001-81");
  Texto(p.texto246, "texto 246");
  Texto(p.chave, "AND01");
  // With the plan in use this byte gives back the account's type, here the one MontaPlano stored.
  // With own codes it holds another value, as GravaComCodigosProprios shows.
  p.byte274 = CONTA_SINTETICA;
  p.byte275 = 75;
  p.byte276 = 76;
  p.byte278 = 78;
  p.byte280 = 80;
  p.valor286 = 286;
  // Eight different bytes, so that a part lost or moved on the way shows.
  std::memcpy(p.valor296, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  p.valores304[1] = 304;
  Texto(p.numero308, "12345678901234567890");
  Texto(p.texto352, "Inscrição");
  Texto(p.texto372, "texto 372");
  Texto(p.texto450, "texto450");
  Texto(p.texto510, "SP");
  p.byte517 = 17;
  p.byte1061 = 61;
  p.numero = 1500;
  p.valor1508 = 1508;
  p.valor1518 = 1518;
  Texto(p.logradouro, "Avenida Paulista");
  Texto(p.complemento, "sala 12");
  Texto(p.bairro, "Bela Vista");
  Texto(p.cep, "01.310-100");
  Texto(p.telefone1, "32223344");
  Texto(p.ddd1, "011");
  Texto(p.texto1948, "ab");
  p.situacaoEndereco = 'A';
  p.nacional = 'S';
  p.semNumero = 'N';
  p.byte1959 = 59;
  p.valor1960 = 1960;
  p.valor2042 = Moeda(1250);  // 12,50
  p.valor2050 = 2050;
  Texto(p.texto2060, "ABCD");
  p.marca2067 = 'S';
  p.valor2068 = 2068;
  p.valor2154 = 2154;
  Texto(p.texto2172, "texto 2172");
  p.usaPercentuais2192 = 'N';
  p.percentuais[0] = Moeda(150);  // 1,50
  p.percentuais[3] = Moeda(1000);
  p.valores2258[1][0] = 58;
  p.valor2274 = 2274;
  p.codigoComplementoEx = 2282;
  p.codigoComplemento = 2286;
  p.valores2290[5] = 2300;
  p.valores2306[4] = 2314;
  p.valor2320 = 2320;
  Texto(p.texto2322, "texto 2322");
  Texto(p.texto2388, "texto 2388");
  Texto(p.texto2640, "texto 2640");
  p.byte2687 = 87;
  p.byte2708 = 8;
  p.valor2710[7] = 10;
  p.byte2718 = 18;
  p.opcao2719 = 1;
  p.byte2720 = 20;
  p.opcao2797 = 1;
  p.valor2722 = 2722;
  p.valor2726 = 2726;
  std::memset(p.texto2730, 'x', sizeof p.texto2730);  // full: no terminator
  p.valor2798 = 2798;
  p.valor2802 = 2802;
  return p;
}

// Derived from the legal entity, so the fields common to both kinds are set in one place; a field
// added there must be checked for whether it also comes back for a natural person.
QVCFRT PessoaFisica() {
  QVCFRT p = PessoaJuridica();
  // Clears everything from valor296 up to, but not including, valores518 as one block, gaps
  // between fields included. The order of the fields in QVCFRT therefore matters: a field moved
  // into this span is wiped as well.
  std::memset(&p.valor296, 0, offsetof(QVCFRT, valores518) - offsetof(QVCFRT, valor296));
  // These two and valor286 lie outside the block cleared above, so each needs its own zero.
  p.byte74 = 0;
  p.byte1061 = 0;
  p.tipoPessoa = 'F';
  p.marca76 = 'N';
  p.marca77 = 'S';
  p.valor286 = 0;  // travels only for a legal entity
  Texto(p.documento, "123.456.789-09");
  // From here on come the fields that only this kind of person sets in these tests.
  p.valores518[0][0] = 18;
  p.valor550 = 550;
  Texto(p.texto558, "Rua da Mãe");
  Texto(p.texto890, "texto 890");
  Texto(p.estadoCivil, "Viúvo");
  Texto(p.texto1032, "0123456789");
  Texto(p.texto1044, "RG1234");
  p.byte1060 = 60;
  p.byte1063 = 63;
  Texto(p.texto2660, "texto 2660");
  return p;
}

// Writes the person, reads it back by its account and answers the read.
QVCFRT GravaELe(CDadosCFRT& cfrt, QVCFRT pessoa) {
  // Works on its own copy of the person, because GravaCFRT writes into the record it is given, for
  // example the spouse's document. The caller's record can then still serve as the expected one.
  EXPECT_EQ(cfrt.GravaCFRT(&pessoa), S_OK);
  QVCFRT lida{};
  // Only the key is set, so everything else in the answer must come from the read.
  lida.numeroConta = pessoa.numeroConta;
  EXPECT_EQ(cfrt.LeCFRT(&lida), S_OK);
  return lida;
}

void EsperaIguais(const QVCFRT& lida, const QVCFRT& esperada) {
  // Going byte by byte also covers the space behind terminators and between fields, and reports
  // the offset, which leads to the field. It works only if both records began zeroed.
  const BYTE* const a = reinterpret_cast<const BYTE*>(&lida);
  const BYTE* const b = reinterpret_cast<const BYTE*>(&esperada);
  for (std::size_t i = 0; i < sizeof(QVCFRT); ++i)
    EXPECT_EQ(a[i], b[i]) << "offset " << i;
}

TEST_F(CDadosCFRTTest, PessoaJuridicaGravadaELidaVoltaIgual) {
  MontaPlano('N');
  Inicializa();
  QVCFRT esperada = PessoaJuridica();
  const QVCFRT lida = GravaELe(cfrt_, esperada);
  // The identifier is not known before the write, so it is taken over from the read and drops out
  // of the comparison; that it was given at all is checked just below.
  esperada.identificadorEndereco = lida.identificadorEndereco;  // given by the register
  // Copied to a local first, since the macro takes its arguments by reference and the field sits
  // in a packed record.
  const LONG identificador = lida.identificadorEndereco;
  EXPECT_NE(identificador, 0);
  EsperaIguais(lida, esperada);
}

TEST_F(CDadosCFRTTest, PessoaFisicaGravadaELidaVoltaIgual) {
  MontaPlano('N');
  Inicializa();
  QVCFRT esperada = PessoaFisica();
  const QVCFRT lida = GravaELe(cfrt_, esperada);
  esperada.identificadorEndereco = lida.identificadorEndereco;
  EsperaIguais(lida, esperada);
}

// The masked CPF of the spouse is reduced to its digits in the caller's
// record, and packed for the server.
TEST_F(CDadosCFRTTest, GravaCasadoReduzDocumentoDoConjuge) {
  MontaPlano('N');
  Inicializa();
  // The civil status decides here: "Casado" brings the second record into play, while the same
  // person as "Separado" in the next test gets none.
  QVCFRT pessoa = PessoaFisica();
  Texto(pessoa.estadoCivil, "Casado");
  Texto(pessoa.documentoConjuge, "123.456.789-09");
  ASSERT_EQ(cfrt_.GravaCFRT(&pessoa), S_OK);
  EXPECT_STREQ(pessoa.documentoConjuge, "12345678909");
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "GravaPessoa2"), 1);
}

TEST_F(CDadosCFRTTest, SeparadoNaoGravaSegundoRegistroDaPessoa) {
  MontaPlano('N');
  Inicializa();
  QVCFRT pessoa = PessoaFisica();
  Texto(pessoa.estadoCivil, "Separado");
  ASSERT_EQ(cfrt_.GravaCFRT(&pessoa), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "GravaPessoa2"), 0);
  QVCFRT lida{};
  lida.numeroConta = CONTA_PESSOA;
  // The status text must survive even though no second record was written, so it does not depend
  // on that one.
  ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
  EXPECT_STREQ(lida.estadoCivil, "Separado");
}

// The texts the read gives for each civil-status letter the server holds.
TEST_F(CDadosCFRTTest, EstadoCivilETiposDoRegistroLido) {
  struct Caso {
    BYTE letra;
    BYTE tipo;
    const char* estadoCivil;
    char letraTipo;
    char situacao;
  };
  // When several kind bits are set the client bit wins over the supplier bit, and with none of
  // them the kind is a blank. The letters are taken in either case, 'z' like 'Z', and an unknown
  // one such as 'Q' gives an empty text, not an error.
  const Caso casos[] = {
      {'z', CFRT_TIPO_CLIENTE | CFRT_TIPO_FORNECEDOR, "Convivente", 'C', 'A'},
      {'Z', CFRT_TIPO_REPRESENTANTE | CFRT_INATIVO, "Convivente", 'R', 'I'},
      {'c', CFRT_TIPO_QUINTO, "Casado", 'D', 'A'},
      {'v', 0, "Viúvo", ' ', 'A'},
      {'Q', CFRT_TIPO_TRANSPORTADORA, "", 'T', 'A'},
  };
  for (const Caso& caso : casos) {
    PessoaCadastro pessoa;
    // The natural-person bit is added in all rounds, which makes the read answer 'F' whatever the
    // kind bits say.
    pessoa.principal.tipo = static_cast<BYTE>(caso.tipo | CFRT_PESSOA_FISICA);
    pessoa.pessoa.estadoCivil = caso.letra;
    // Stored as a plain number; the read splits it into 88, 015 and 200 to form "88.015-200".
    pessoa.endereco.cep = 88015200;
    pessoa.endereco.situacao = CFRT_ENDERECO_NACIONAL;
    // All rounds use the same store, code and client, so each one also relies on the new rows
    // being seen after another Inicializa.
    MontaPlano('N', [&](FixtureCadastro& fixture) { fixture.Pessoa(CODIGO_PESSOA, pessoa); });
    Inicializa();
    QVCFRT lida{};
    lida.numeroConta = CONTA_PESSOA;
    ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
    EXPECT_STREQ(lida.estadoCivil, caso.estadoCivil) << caso.letra;
    EXPECT_EQ(lida.tipo, caso.letraTipo) << caso.letra;
    EXPECT_EQ(lida.situacao, caso.situacao) << caso.letra;
    EXPECT_EQ(lida.tipoPessoa, 'F');
    EXPECT_STREQ(lida.cep, "88.015-200");
  }
}

// The spouse's document, the texts record and the 29 record are read when
// their counts say so.
TEST_F(CDadosCFRTTest, LeSubregistrosConformeContadores) {
  PessoaCadastro pessoa;
  pessoa.principal.tipo = CFRT_TIPO_CLIENTE | CFRT_PESSOA_FISICA;
  // Each count switches on one further read: this one the 29 record, quantidade2 the spouse's, and
  // quantidadeTextos the texts.
  pessoa.principal.quantidade29 = 1;
  pessoa.pessoa.quantidade2 = 1;
  pessoa.pessoa.estadoCivil = 'C';
  const BYTE cpf[6] = {0x12, 0x34, 0x56, 0x78, 0x90, 0x9A};  // 12345678909, then an empty nibble
  std::memcpy(pessoa.pessoa2.documento, cpf, sizeof cpf);
  pessoa.endereco.quantidadeTextos = 1;
  std::memcpy(pessoa.textos.texto1, "primeiro", 8);
  std::memcpy(pessoa.textos.texto2, "segundo", 7);
  pessoa.registro29.codigo = 29;
  std::memcpy(pessoa.registro29.texto2, "texto dois", 10);
  MontaPlano('N', [&](FixtureCadastro& fixture) { fixture.Pessoa(CODIGO_PESSOA, pessoa); });
  Inicializa();

  QVCFRT lida{};
  lida.numeroConta = CONTA_PESSOA;
  ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
  // The digits are unpacked and masked again, so the form differs from the bare digits that
  // GravaCFRT leaves in the caller's record.
  EXPECT_STREQ(lida.documentoConjuge, "123.456.789-09");
  EXPECT_STREQ(lida.texto1968, "primeiro");
  EXPECT_STREQ(lida.texto2388, "segundo");  // empty in the main record
  const WORD codigo29 = lida.codigo2070;
  EXPECT_EQ(codigo29, 29);
  EXPECT_STREQ(lida.texto2072, "texto dois");
}

TEST_F(CDadosCFRTTest, PercentuaisDaTabelaSoComCodigoDeTabela) {
  // The table holds hundredths, and the read turns them into currency by a factor of 100: 250
  // becomes 25000, or 2.50, and 1 becomes 100.
  REG_CFRT_PERCENTUAIS tabela{};
  tabela.percentuais[0] = 250;
  tabela.percentuais[4] = 1;
  std::memcpy(tabela.nome, "TAB", 3);
  // Table 4 exists in both rounds and the person asks for percentages in both, so only the code 0
  // can be the reason that nothing is read in the first.
  for (const WORD codigoTabela : {WORD{0}, WORD{4}}) {
    PessoaCadastro pessoa;
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    pessoa.principal.usaPercentuais = 'S';
    pessoa.principal.tabelaPercentuais = codigoTabela;
    MontaPlano('N', [&](FixtureCadastro& fixture) {
      fixture.Pessoa(CODIGO_PESSOA, pessoa);
      fixture.Percentuais(4, tabela);
    });
    Inicializa();
    // Cleared after Inicializa, so the counts belong to the read alone.
    falhas_->Limpa();
    falhas_->LigaRegistro(true);
    QVCFRT lida{};
    lida.numeroConta = CONTA_PESSOA;
    ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
    const bool lidos = codigoTabela != 0;
    EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "LePercentuais"), lidos ? 1 : 0);
    const LONGLONG primeiro = lida.percentuaisTabela[0].int64;  // packed: copied before comparing
    const LONGLONG quinto = lida.percentuaisTabela[4].int64;
    EXPECT_EQ(primeiro, lidos ? 25000 : 0);
    EXPECT_EQ(quinto, lidos ? 100 : 0);
    EXPECT_STREQ(lida.nomeTabela, lidos ? "TAB" : "");
  }
}

TEST_F(CDadosCFRTTest, CodigosPropriosNaoConsultamOPlano) {
  PessoaCadastro pessoa;
  pessoa.principal.tipo = CFRT_TIPO_FORNECEDOR;
  std::memcpy(pessoa.principal.nome, "Fornecedor Próprio", 18);
  std::memcpy(pessoa.principal.chave, "FORN15", 6);
  std::memcpy(pessoa.principal.documento, "11.222.333/0001-81", 18);
  // Stored under the same number that the read passes as its account, because with own codes the
  // two are one number. The plan holds no account 15, so a lookup there would fail.
  MontaPlano('S', [&](FixtureCadastro& fixture) { fixture.Pessoa(15, pessoa); });
  Inicializa();
  falhas_->Limpa();
  falhas_->LigaRegistro(true);

  QVCFRT lida{};
  lida.numeroConta = 15;
  // A value that the plan would have replaced. It must come back empty, which shows that the read
  // clears what it cannot fill.
  Texto(lida.classificacao, "9.9");
  ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Le"), 0);
  const LONG codigo = lida.codigoCadastro;
  const LONG numeroConta = lida.numeroConta;
  EXPECT_EQ(codigo, 15);
  EXPECT_EQ(numeroConta, 15);
  // Both texts come from the register's single key here.
  EXPECT_STREQ(lida.chave, "FORN15");
  EXPECT_STREQ(lida.codigoTexto, "FORN15");
  EXPECT_STREQ(lida.classificacao, "");
  EXPECT_STREQ(lida.nome, "Fornecedor Próprio");
  EXPECT_EQ(lida.tipo, 'F');
}

// With own codes the plan is not written: the account number is the code,
// and the register's answer of the address write becomes the account number.
TEST_F(CDadosCFRTTest, GravaComCodigosProprios) {
  MontaPlano('S');
  Inicializa();
  falhas_->Limpa();
  falhas_->LigaRegistro(true);
  QVCFRT pessoa = PessoaJuridica();
  // No account 77 exists in the plan and the code is 0, so the write can succeed only by taking
  // this number as the register code.
  pessoa.numeroConta = 77;
  pessoa.codigoCadastro = 0;
  ASSERT_EQ(cfrt_.GravaCFRT(&pessoa), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Grava"), 0);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Le"), 0);
  // Checked although it was passed in, because the write replaces it with the register's answer.
  const LONG numeroConta = pessoa.numeroConta;
  EXPECT_EQ(numeroConta, 77);

  QVCFRT lida{};
  lida.numeroConta = 77;
  ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
  EXPECT_STREQ(lida.nome, "Comercial Andrade Ltda.");
  EXPECT_STREQ(lida.chave, "AND01");
  EXPECT_STREQ(lida.documento, "11.222.333/0001-81");
  EXPECT_EQ(lida.byte274, 'C');  // the kind letter, written at main 220
}

TEST_F(CDadosCFRTTest, LeituraSemChaveOuComChaveDesconhecida) {
  MontaPlano('N', [](FixtureCadastro& fixture) {
    _RegContaPS semCadastro = NovaConta(400, "1.1.09", "Só conta", CONTA_ANALITICA);
    // With no register record behind the account, this flag is all the read has to tell the kind,
    // hence the 'F' below.
    semCadastro.flags[FLAG_CONTA_FORNECEDOR] = 'S';
    fixture.Conta(PLANO_CONTABIL, semCadastro);
  });
  Inicializa();
  falhas_->Limpa();
  falhas_->LigaRegistro(true);

  // With number, key and classification all empty there is nothing to look for, and the refusal
  // comes before a server is called.
  QVCFRT semChave{};
  EXPECT_EQ(cfrt_.LeCFRT(&semChave), CFRT_CHAVE_DESCONHECIDA);
  EXPECT_TRUE(falhas_->Chamadas().empty());

  QVCFRT desconhecida{};
  desconhecida.numeroConta = 999;
  // A text set beforehand shows that a failed read leaves the caller's record as it was.
  Texto(desconhecida.nome, "fica");
  EXPECT_EQ(cfrt_.LeCFRT(&desconhecida), CFRT_CHAVE_DESCONHECIDA);
  EXPECT_STREQ(desconhecida.nome, "fica");

  // An account without register code: the account fields and status 'A'.
  QVCFRT soConta{};
  // Only the classification is given: any one key is enough, and the number 400 is filled in from
  // the account found.
  Texto(soConta.classificacao, "1.1.09");
  EXPECT_EQ(cfrt_.LeCFRT(&soConta), S_OK);
  const LONG numeroConta = soConta.numeroConta;
  EXPECT_EQ(numeroConta, 400);
  EXPECT_EQ(soConta.situacao, 'A');
  EXPECT_EQ(soConta.tipo, 'F');
  EXPECT_STREQ(soConta.nome, "Só conta");
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "LePrincipal"), 0);
}

// Each invalid record is refused with its code before anything is written.
TEST_F(CDadosCFRTTest, ValidacaoDaGravacao) {
  struct Caso {
    const char* nome;
    std::function<void(QVCFRT&)> altera;
    HRESULT esperado;
  };
  // Each case spoils one thing in an otherwise valid record. The first has to clear three fields,
  // because the number, the key and the classification can each identify the account. A missing
  // classification shares its code with a missing name.
  const Caso casos[] = {
      {"sem chave", [](QVCFRT& p) { p.numeroConta = 0; p.chave[0] = p.classificacao[0] = '\0'; },
       CFRT_CHAVE_DESCONHECIDA},
      {"sem logradouro", [](QVCFRT& p) { p.logradouro[0] = '\0'; }, CFRT_SEM_LOGRADOURO},
      {"conta desconhecida", [](QVCFRT& p) { p.numeroConta = 999; }, CFRT_CHAVE_DESCONHECIDA},
      {"codigo sem conta", [](QVCFRT& p) { p.numeroConta = 0; p.codigoCadastro = 12; }, CFRT_CODIGO_SEM_CONTA},
      {"sem nome", [](QVCFRT& p) { p.nome[0] = '\0'; }, CFRT_SEM_NOME},
      {"sem classificacao", [](QVCFRT& p) { p.classificacao[0] = '\0'; }, CFRT_SEM_NOME},
      {"tipo X", [](QVCFRT& p) { p.tipo = 'X'; }, CFRT_TIPO_INVALIDO},
      {"pessoa Q", [](QVCFRT& p) { p.tipoPessoa = 'Q'; }, CFRT_PESSOA_INVALIDA},
  };
  MontaPlano('N');
  Inicializa();
  for (const Caso& caso : casos) {
    // Cleared for each case, so the zero counts cover that case's write only.
    falhas_->Limpa();
    falhas_->LigaRegistro(true);
    // Built afresh each time, since both the case and GravaCFRT may change it.
    QVCFRT pessoa = PessoaJuridica();
    caso.altera(pessoa);
    EXPECT_EQ(cfrt_.GravaCFRT(&pessoa), caso.esperado) << caso.nome;
    // Both servers are checked: a refusal that came after the plan was written would leave an
    // account without its person.
    EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Grava"), 0) << caso.nome;
    EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "GravaPrincipal"), 0) << caso.nome;
  }
}

// Lower-case kind and person type are accepted: 'd' sets bit 4, 'j' no bit 7.
TEST_F(CDadosCFRTTest, TipoEPessoaEmMinusculas) {
  MontaPlano('N');
  Inicializa();
  QVCFRT pessoa = PessoaJuridica();
  pessoa.tipo = 'd';
  pessoa.tipoPessoa = 'j';
  ASSERT_EQ(cfrt_.GravaCFRT(&pessoa), S_OK);
  // Reads the stored bits directly, since LeCFRT would turn them back into letters and hide which
  // were set.
  Armazem armazem(armazem_.Caminho());
  const std::optional<PessoaCadastro> gravada = ArmazemCadastroCFRT(armazem.Db(), "EMPRESA").LePessoa(CODIGO_PESSOA);
  ASSERT_TRUE(gravada);
  // The inactive bit comes from situacao 'I' in PessoaJuridica. Comparing the whole byte also
  // shows that the natural-person bit stayed clear.
  EXPECT_EQ(gravada->principal.tipo, CFRT_TIPO_QUINTO | CFRT_INATIVO);
}

// A new account under a group account is synthetic; the update-address flag
// decides whether the address keeps its identifier.
TEST_F(CDadosCFRTTest, EnderecoNovoOuAlterado) {
  MontaPlano('N');
  Inicializa();
  QVCFRT pessoa = PessoaJuridica();
  ASSERT_EQ(cfrt_.GravaCFRT(&pessoa), S_OK);
  QVCFRT lida{};
  lida.numeroConta = CONTA_PESSOA;
  ASSERT_EQ(cfrt_.LeCFRT(&lida), S_OK);
  const LONG primeiro = lida.identificadorEndereco;

  // The write is given the known identifier, so a changed one afterwards can only mean that the
  // client chose to add an address.
  lida.identificadorEndereco = primeiro;
  ASSERT_EQ(cfrt_.GravaCFRT(&lida), S_OK);
  QVCFRT novo{};
  novo.numeroConta = CONTA_PESSOA;
  ASSERT_EQ(cfrt_.LeCFRT(&novo), S_OK);
  const LONG novoIdentificador = novo.identificadorEndereco;
  EXPECT_NE(novoIdentificador, primeiro);  // flag off: a new address

  // Same call and same kind of record as before; only this setting differs, and now the identifier
  // has to stay.
  cfrt_.SetAlteraEndereco(true);
  ASSERT_EQ(cfrt_.GravaCFRT(&novo), S_OK);
  QVCFRT alterado{};
  alterado.numeroConta = CONTA_PESSOA;
  ASSERT_EQ(cfrt_.LeCFRT(&alterado), S_OK);
  const LONG alteradoIdentificador = alterado.identificadorEndereco;
  EXPECT_EQ(alteradoIdentificador, novoIdentificador);
}

TEST_F(CDadosCFRTTest, InicializaRepeteEnquantoPlanoIndisponivel) {
  MontaPlano('N');
  // Set up before the first tick is read, so the waits run on the virtual clock and can be checked
  // to the exact millisecond.
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  const DWORD inicio = GetTickCount();
  falhas_->IndisponivelNasChamadas(SERVIDOR_PLANO, 3);
  ASSERT_EQ(cfrt_.Inicializa("EMPRESA", 7, 99), S_OK);
  // Three calls find the server unavailable and each is followed by a wait of 500, which makes
  // 1500; the fourth call succeeds.
  EXPECT_EQ(GetTickCount() - inicio, 3u * 500u);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Inicializa"), 4);
  // However many tries it takes, the server is restarted once.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Reinicia"), 1);
}

TEST_F(CDadosCFRTTest, LeituraRepeteAte400Chamadas) {
  MontaPlano('N');
  Inicializa();
  // Starts only after Inicializa, which has to succeed before the server is made unavailable for
  // good.
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  falhas_->Limpa();
  falhas_->LigaRegistro(true);
  falhas_->IndisponivelNasChamadas(SERVIDOR_PLANO, Falhas::SEMPRE);
  QVCFRT pessoa{};
  pessoa.numeroConta = CONTA_PESSOA;
  EXPECT_EQ(cfrt_.LeCFRT(&pessoa), RPC_E_SERVIDOR_INDISPONIVEL);
  // The number of tries is bounded: after 400 the client gives up and passes on the server's own
  // error.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Le"), 400);
  // Giving up also drops the servers, so a caller must call Inicializa again; reading on gives
  // this code and not a further round of tries.
  EXPECT_EQ(cfrt_.LeCFRT(&pessoa), CFRT_NAO_INICIALIZADO);  // both servers released
}

TEST_F(CDadosCFRTTest, FalhaNaInicializacaoDoCadastroLiberaEDepoisCriaDeNovo) {
  MontaPlano('N', [](FixtureCadastro& fixture) { fixture.Pessoa(CODIGO_PESSOA, PessoaCadastro{}); });
  // Just one call fails, so the second Inicializa below finds a working server.
  falhas_->FalhaNaChamada(SERVIDOR_CADASTRO, "Inicializa", E_FAIL, 1);
  EXPECT_EQ(cfrt_.Inicializa("EMPRESA", 7, 99), E_FAIL);
  QVCFRT pessoa{};
  pessoa.numeroConta = CONTA_PESSOA;
  // A half-finished start must not leave a usable client behind.
  EXPECT_EQ(cfrt_.LeCFRT(&pessoa), CFRT_NAO_INICIALIZADO);
  Inicializa();
  EXPECT_EQ(cfrt_.LeCFRT(&pessoa), S_OK);
}

TEST_F(CDadosCFRTTest, SemPlanoSoOCadastroEhCriado) {
  MontaPlano('N');
  // Has to come before Inicializa, which decides by it which servers to create.
  cfrt_.SetUsaPlano(false);
  Inicializa();
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Inicializa"), 0);
  QVCFRT pessoa{};
  pessoa.numeroConta = CONTA_PESSOA;
  // Reading and writing a person need the plan, so both are refused even though the register is
  // there.
  EXPECT_EQ(cfrt_.LeCFRT(&pessoa), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.GravaCFRT(&pessoa), CFRT_NAO_INICIALIZADO);
}

TEST_F(CDadosCFRTTest, SegundaInicializacaoReusaOsServidores) {
  MontaPlano('N');
  Inicializa();
  // The names and numbers change while the servers stay: the register is initialised a second time
  // and the client takes over the new company, user and session.
  ASSERT_EQ(cfrt_.Inicializa("OUTRA", 8, 100), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "Inicializa"), 2);
  EXPECT_STREQ(cfrt_.GetEmpresa(), "OUTRA");
  EXPECT_EQ(cfrt_.GetUsuario(), 8);
  EXPECT_EQ(cfrt_.GetSessao(), 100);
}

// 45 codes: three blocks (20, 20, 5) and 45 records; the next call starts
// the array again.
TEST_F(CDadosCFRTTest, LoteEmBlocosDeVinte) {
  // The names carry the code, so the 45 people can be told apart in the store.
  MontaPlano('N', [](FixtureCadastro& fixture) {
    for (LONG codigo = 1; codigo <= 45; ++codigo) {
      PessoaCadastro pessoa;
      pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
      const std::string nome = "Pessoa " + std::to_string(codigo);
      std::memcpy(pessoa.principal.nome, nome.data(), nome.size());
      fixture.Pessoa(codigo, pessoa);
    }
  });
  Inicializa();
  std::vector<CODIGO_LOTE_CFRT> codigos(45);
  for (LONG i = 0; i < 45; ++i)
    codigos[static_cast<std::size_t>(i)].codigo = i + 1;
  falhas_->Limpa();
  falhas_->LigaRegistro(true);
  // Each call hands out one record and the position is kept in the client, so the same count and
  // array have to be passed until the end. Blocks are fetched on calls 1, 21 and 41.
  for (LONG i = 0; i < 45; ++i) {
    QVCFRT pessoa{};
    ASSERT_EQ(cfrt_.LeCFRTLote(45, codigos.data(), &pessoa), S_OK);
    const LONG codigo = pessoa.codigoCadastro;
    EXPECT_EQ(codigo, i + 1);
    EXPECT_EQ(pessoa.tipo, 'C');
  }
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "LeLote"), 3);
  QVCFRT deNovo{};
  // The 46th call is past the end, so it begins again at code 1 and needs a fourth block.
  ASSERT_EQ(cfrt_.LeCFRTLote(45, codigos.data(), &deNovo), S_OK);
  const LONG primeiro = deNovo.codigoCadastro;
  EXPECT_EQ(primeiro, 1);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "LeLote"), 4);
}

TEST_F(CDadosCFRTTest, ListaDeUmCaractere) {
  MontaPlano('N', [](FixtureCadastro& fixture) {
    for (const char* texto : {"um", "dois", "tres"}) {
      REG_CFRT_ITEM_LISTA item{};
      std::memcpy(item.texto, texto, std::strlen(texto));
      fixture.ItemLista("U", item);
    }
  });
  Inicializa();
  const struct {
    const char* texto;
    // 'N' comes with the last item itself, not after it. The next call therefore opens the list
    // anew, which is why the fourth row is "um" again.
    char continua;
  } esperados[] = {{"um", 'S'}, {"dois", 'S'}, {"tres", 'N'}, {"um", 'S'}};
  for (const auto& esperado : esperados) {
    ITEM_LISTA_CFRT item{};
    ASSERT_EQ(cfrt_.ProximoItemLista('U', &item), S_OK);
    EXPECT_STREQ(item.texto, esperado.texto);
    EXPECT_EQ(item.continua, esperado.continua);
  }
  // Four items but two searches: one for the first pass over the list and one for its second
  // start.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "BuscaLista"), 2);

  // The open list runs to its end whatever key comes; then an empty one.
  ITEM_LISTA_CFRT resto{};
  // The loop left the 'U' list open after its first item, so this call goes on with "dois"
  // although it asks for 'V'. Only when that list is used up does 'V' take effect.
  ASSERT_EQ(cfrt_.ProximoItemLista('V', &resto), S_OK);
  EXPECT_STREQ(resto.texto, "dois");
  ASSERT_EQ(cfrt_.ProximoItemLista('V', &resto), S_OK);
  EXPECT_EQ(resto.continua, 'N');
  ITEM_LISTA_CFRT vazio{};
  // Set to 'S' beforehand, so the 'N' below proves that the call wrote it. An empty list is no
  // error.
  vazio.continua = 'S';
  EXPECT_EQ(cfrt_.ProximoItemLista('V', &vazio), S_OK);
  EXPECT_STREQ(vazio.texto, "");
  EXPECT_EQ(vazio.continua, 'N');
}

TEST_F(CDadosCFRTTest, ConsultaDeCodigosEmPaginas) {
  MontaPlano('N', [](FixtureCadastro& fixture) {
    for (LONG codigo = 1; codigo <= 5; ++codigo) {
      PessoaCadastro pessoa;
      pessoa.principal.tipo = CFRT_TIPO_FORNECEDOR;
      fixture.Pessoa(codigo * 10, pessoa);
    }
  });
  Inicializa();
  LONG total = 0;
  // The lower-case letter is accepted as the supplier kind, and the total is known before a page
  // is read.
  ASSERT_EQ(cfrt_.IniciaConsultaCodigos('f', 'X', &total), S_OK);
  EXPECT_EQ(total, 5);

  std::vector<LONG> lidos;
  CODIGO_CONSULTA_CFRT codigo{};
  // The flag is known only after a call, so the loop tests it at the end. Five codes in pages of
  // two give 2 + 2 + 1, hence three page reads for five calls.
  do {
    ASSERT_EQ(cfrt_.ProximoCodigo('f', 'X', 2, &codigo), S_OK);
    lidos.push_back(codigo.codigo);
  } while (codigo.mais == 'S');
  EXPECT_EQ(lidos, (std::vector<LONG>{10, 20, 30, 40, 50}));
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "BuscaPaginaCodigos"), 3);
}

// A page size of 0 would read the code under the cursor of an empty page.
TEST_F(CDadosCFRTTest, PaginaDeTamanhoZeroEhRecusada) {
  MontaPlano('N');
  Inicializa();
  CODIGO_CONSULTA_CFRT codigo{};
  EXPECT_EQ(cfrt_.ProximoCodigo('C', 'X', 0, &codigo), E_INVALIDARG);
  // The flag is written even on refusal, so a loop like the one in the test above ends instead of
  // asking again.
  EXPECT_EQ(codigo.mais, 'N');
}

TEST_F(CDadosCFRTTest, VendedoresFiltradosPorGrupo) {
  REG_CFRT_VENDEDOR vendedor{};
  vendedor.codigo = 3;
  vendedor.grupo = 5;
  vendedor.valor4 = 44;
  std::memcpy(vendedor.nome, "Vendedor", 8);
  std::memcpy(vendedor.texto144, "ZONA", 4);
  vendedor.situacao = 1;
  MontaPlano('N', [&](FixtureCadastro& fixture) { fixture.Vendedor(3, vendedor); });
  Inicializa();

  REG_VENDEDOR_CFRT lido{};
  // The salesman belongs to group 5, so a filter of 3 turns him away although the code exists;
  // filter 5 lets him through, and the read by key applies no group.
  EXPECT_EQ(cfrt_.LeVendedorFiltrado(3, 0, 3, &lido), CFRT_VENDEDOR_OUTRO_GRUPO);
  EXPECT_EQ(cfrt_.LeVendedorFiltrado(3, 0, 5, &lido), S_OK);
  EXPECT_EQ(cfrt_.LeVendedorPorChave(3, 0, &lido), S_OK);
  const WORD codigo = lido.codigo;
  const WORD grupo = lido.grupo;
  EXPECT_EQ(codigo, 3);
  EXPECT_EQ(grupo, 5);
  // The two records name this field differently: what the server holds as valor4 arrives as
  // valor0.
  const LONG valor0 = lido.valor0;
  EXPECT_EQ(valor0, 44);
  EXPECT_STREQ(lido.nome, "Vendedor");
  EXPECT_EQ(std::memcmp(lido.texto144, "ZONA", 4), 0);
  // The stored 1 becomes the letter 'I'; the write further down has to turn 'A' back the other
  // way.
  EXPECT_EQ(lido.situacao, 'I');

  lido.situacao = 'A';
  lido.byte150 = 9;
  ASSERT_EQ(cfrt_.GravaVendedor(3, lido, 0), S_OK);
  REG_VENDEDOR_CFRT relido{};
  ASSERT_EQ(cfrt_.LeVendedor(3, &relido), S_OK);
  EXPECT_EQ(relido.situacao, 'A');
  EXPECT_EQ(relido.byte150, 9);
  // lido still held "ZONA" when it was written, yet the text comes back empty: this field is read
  // from the server but not carried by the write.
  EXPECT_EQ(relido.texto144[0], '\0');
}

// A zero on either side fits anything; two groups that are both set must be equal. The function is
// static, so no servers are needed.
TEST(VendedorCompativel, Tabela) {
  const struct {
    WORD filtro, grupo;
    bool compativel;
  } casos[] = {{3, 5, false}, {0, 5, true}, {3, 0, true}, {5, 5, true}};
  for (const auto& caso : casos)
    EXPECT_EQ(CDadosCFRT::VendedorCompativel(caso.filtro, caso.grupo), caso.compativel)
        << caso.filtro << "/" << caso.grupo;
}

TEST_F(CDadosCFRTTest, RepassesChamamUmaVez) {
  MontaPlano('N');
  Inicializa();
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  // Answered with success by the client itself: the count below shows that the register is not
  // reached.
  EXPECT_EQ(cfrt_.Metodo50(1, 0, 2), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "Metodo50"), 0);

  // One unavailable answer is enough to fail this call, because it is passed on without another
  // try.
  falhas_->IndisponivelNasChamadas(SERVIDOR_CADASTRO, 1);
  EXPECT_EQ(cfrt_.Metodo38(1), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "Metodo38"), 1);

  // This one does try again: two unavailable answers and then a good one make three calls.
  falhas_->IndisponivelNasChamadas(SERVIDOR_CADASTRO, 2);
  EXPECT_EQ(cfrt_.Metodo46(REG_CFRT_46{}), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_CADASTRO, "Metodo46"), 3);
}

// Neither MontaPlano nor Inicializa has run, so each call must notice the absent servers and
// answer with a code, and the fixture's Finaliza must cope with a client that never started.
TEST_F(CDadosCFRTTest, ClienteSemServidoresNaoQuebra) {
  ITEM_LISTA_CFRT item{};
  LONG total = 0;
  CODIGO_CONSULTA_CFRT codigo{};
  REG_VENDEDOR_CFRT vendedor{};
  WORD quantidade = 0;
  EXPECT_EQ(cfrt_.ProximoItemLista('U', &item), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.IniciaConsultaCodigos('C', 'X', &total), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.ProximoCodigo('C', 'X', 5, &codigo), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.LeVendedor(1, &vendedor), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.ContaVendedores(&quantidade), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.Metodo38(1), CFRT_NAO_INICIALIZADO);
  EXPECT_EQ(cfrt_.ImportaCFRT(REG_TABELA_CFRT{}), CFRT_NAO_INICIALIZADO);
}

REG_TABELA_CFRT Importado() {
  REG_TABELA_CFRT tabela{};
  std::memcpy(tabela.nome, "Importada Ltda.", 15);
  std::memcpy(tabela.chave, "IMP", 3);
  tabela.tipo = 'C';
  tabela.tipoPessoa = 'J';
  // Two digits to a byte, twelve in all; the two check digits travel apart in digitos. Together
  // they give the 11.222.333/0001-81 that the import test expects.
  const BYTE base[6] = {0x11, 0x22, 0x23, 0x33, 0x00, 0x01};  // 112223330001
  std::memcpy(tabela.documento, base, sizeof base);
  tabela.digitos = 81;
  tabela.numero = 10;
  // As a number the postal code loses its leading zero: 1310100 stands for 01.310-100.
  tabela.cep = 1310100;
  std::memcpy(tabela.logradouro, "Rua Importada", 13);
  tabela.opcoes = 0x05;
  return tabela;
}

// A key the plan knows, and whose '9' form it also knows, goes as "99" + key.
TEST_F(CDadosCFRTTest, ImportaComChaveRepetida) {
  // Both "IMP" and "9IMP" are taken, each by an account of its own, so the first free form is the
  // one with two nines.
  MontaPlano('N', [](FixtureCadastro& fixture) {
    _RegContaPS imp = NovaConta(500, "1.1.50", "IMP", CONTA_ANALITICA);
    std::memcpy(imp.chave, "IMP", 3);
    fixture.Conta(PLANO_CONTABIL, imp);
    _RegContaPS imp9 = NovaConta(501, "1.1.51", "9IMP", CONTA_ANALITICA);
    std::memcpy(imp9.chave, "9IMP", 4);
    fixture.Conta(PLANO_CONTABIL, imp9);
  });
  Inicializa();
  falhas_->Limpa();
  falhas_->LigaRegistro(true);
  cfrt_.ImportaCFRT(Importado());
  // One lookup for each form tried: "IMP", "9IMP" and "99IMP", the last of which finds nothing and
  // is used.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "BuscaContaTexto"), 3);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Grava"), 1);
  Armazem armazem(armazem_.Caminho());
  const ArmazemPlano plano(armazem.Db(), "EMPRESA", PLANO_CONTABIL);
  const std::optional<_RegContaPS> conta = plano.LeContaPorTexto("99IMP");
  ASSERT_TRUE(conta);
  EXPECT_STREQ(conta->nome, "Importada Ltda.");
  EXPECT_STREQ(conta->documento, "11.222.333/0001-81");
  // Taken from the client setting of the plan, since the imported record has kind 'C' and no
  // classification of its own.
  EXPECT_STREQ(conta->classificacao, "1.1.77");
  EXPECT_EQ(conta->tipo, CONTA_SINTETICA);  // under a group account
  EXPECT_EQ(conta->flags[FLAG_CONTA_CLIENTE], 'S');
}

// The import answered 0 whatever the write did; it now answers the write's
// result.
TEST_F(CDadosCFRTTest, ImportaDevolveOResultadoDaGravacao) {
  MontaPlano('N');
  Inicializa();
  // The failure is placed on the account write, the step after the key has been settled.
  falhas_->FalhaNaChamada(SERVIDOR_PLANO, "Grava", E_FAIL, 1);
  EXPECT_EQ(cfrt_.ImportaCFRT(Importado()), E_FAIL);
}

// The '9' prefixes grew the key past its 10-character field without bound.
TEST_F(CDadosCFRTTest, ImportaNaoCresceAChaveAlemDoCampo) {
  MontaPlano('N', [](FixtureCadastro& fixture) {
    std::string chave = "IMP";
    // Occupies every form that fits the field: "IMP" with no nine up to seven, 3 to 10 characters,
    // which makes the eight accounts 600 to 607. The loop stops once the key has 11 characters.
    for (LONG numero = 600; chave.size() <= 10; ++numero, chave.insert(0, "9")) {
      _RegContaPS conta = NovaConta(numero, "1.1." + std::to_string(numero), chave, CONTA_ANALITICA);
      // Copies at most one byte less than the field holds, which leaves room for the terminator.
      std::memcpy(conta.chave, chave.data(), chave.size() < sizeof conta.chave ? chave.size() : sizeof conta.chave - 1);
      fixture.Conta(PLANO_CONTABIL, conta);
    }
  });
  Inicializa();
  falhas_->Limpa();
  falhas_->LigaRegistro(true);
  // With all the forms taken, the import has to end with an error instead of trying a longer key,
  // and nothing may have been written by then.
  EXPECT_EQ(cfrt_.ImportaCFRT(Importado()), DISP_E_OVERFLOW);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Grava"), 0);
}

}  // namespace
