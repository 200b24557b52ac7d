/*
 * Exercises the chart-of-accounts server over two plans of one company, accounting and management,
 * kept in a temporary store. A session record passed to Inicializa ties a server object to one
 * plan, and the later reads, writes, searches, selections and lists work on that plan. The fixture
 * class files a small account tree before each test, and most expected numbers below come from
 * that tree. It also compares the counts of live task memory blocks and BSTRs before and after, so
 * a test that leaks either one fails.
 */
#include "servers/plano/ServidorPlano.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// A session record for Inicializa. User 3 and session 9 are fixed because the call log test looks
// for them.
REG_INICIALIZA_PS Sessao(char tipo, std::string_view empresa = "EMPRESA")
{
  REG_INICIALIZA_PS sessao{};
  // Copies the name without a terminator. The zeroed record supplies it, so the name must be
  // shorter than the field.
  std::memcpy(sessao.empresa, empresa.data(), empresa.size());
  sessao.usuario = 3;
  sessao.sessao = 9;
  sessao.tipo = tipo;
  return sessao;
}

// Each letter of flags stands for one bit of the mask BuscaListaContas takes, the first letter
// being 0x01. "NNSNNNSNNNN" has S at positions 2 and 6, so it gives 0x04 + 0x40 = 0x44.
_RegContaPS ContaComFlags(LONG numero, std::string_view classificacao, BYTE tipo, std::string_view flags)
{
  _RegContaPS conta = NovaConta(numero, classificacao, "Conta " + std::to_string(numero), tipo);
  std::memcpy(conta.flags, flags.data(), flags.size());
  return conta;
}

class ServidorPlanoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The counts are taken before anything is created, so TearDown compares against a state
    // without this test's allocations.
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    // The tree by number: 1 is "1", 2 is "1.1", 3 and 4 lie under 2, 6 lies under 4, and 5 is
    // "1.10", a sibling of 2. Number 3 also exists in the management plan with another
    // classification, which shows which plan was read.
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(1, "1", CONTA_TOTALIZADORA, "NNNNNNNNNNN"));
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(2, "1.1", CONTA_SINTETICA, "NNNNNNNNNNN"));
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(3, "1.1.01", CONTA_ANALITICA, "SNNNNNNNNNN"));
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(4, "1.1.02", CONTA_ANALITICA, "NNSNNNSNNNN"));
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(5, "1.10", CONTA_SINTETICA, "NNNSNNNSNNN"));
    fixture.Conta(PLANO_CONTABIL, ContaComFlags(6, "1.1.02.001", CONTA_ANALITICA, "NNSNNNSNNNN"));
    fixture.Conta(PLANO_GERENCIAL, ContaComFlags(3, "9.9", CONTA_TOTALIZADORA, "NNNNNNNNNNN"));
  }
  // Runs after the test body's locals are gone, so strings held by a BstrPtr are already freed
  // here. A list block the test forgot to free makes the counts differ.
  void TearDown() override
  {
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  // Returns a server already tied to the plan of that type, or null when creation fails. The
  // caller releases it.
  static IQVPQ_Plano* Cria(char tipo)
  {
    IQVPQ_Plano* const plano = CriaServidor<IQVPQ_Plano>(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
    if (plano != nullptr) {
      EXPECT_EQ(plano->Inicializa(Sessao(tipo)), S_OK);
    }
    return plano;
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

TEST_F(ServidorPlanoTest, EachPlanReadsItsOwnAccounts)
{
  IQVPQ_Plano* const contabil = Cria(PLANO_CONTABIL);
  IQVPQ_Plano* const gerencial = Cria(PLANO_GERENCIAL);
  _RegContaPS conta{};
  ASSERT_EQ(contabil->Le(3, &conta), S_OK);
  EXPECT_EQ(TextoDoCampo(conta.classificacao), "1.1.01");
  ASSERT_EQ(gerencial->Le(3, &conta), S_OK);
  EXPECT_EQ(TextoDoCampo(conta.classificacao), "9.9");
  EXPECT_EQ(conta.tipo, CONTA_TOTALIZADORA);

  // An unknown account leaves the caller's record as it was.
  const _RegContaPS antes = conta;
  // Account 4 exists in the accounting plan alone, so the management plan must not find it.
  EXPECT_EQ(gerencial->Le(4, &conta), S_FALSE);
  EXPECT_TRUE(MesmosBytes(conta, antes));
  contabil->Release();
  gerencial->Release();
}

// An object initialised again for the other plan reads that plan's
// accounts, also after it read the first plan's ahead in number order.
TEST_F(ServidorPlanoTest, AnotherInitialisationReadsTheOtherPlan)
{
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  _RegContaPS conta{};
  // The number of single reads comes from LidosEmOrdem's own constant, so the test follows a
  // change to it. The ascending reads of 2 to 6 come after them.
  for (std::size_t vez = 0; vez < LidosEmOrdem<LONG, _RegContaPS>::AVULSAS; ++vez)
    ASSERT_EQ(plano->Le(1, &conta), S_OK);
  for (LONG numero = 2; numero <= 6; ++numero)
    ASSERT_EQ(plano->Le(numero, &conta), S_OK);
  // Records kept from the first plan must not survive this call. If they did, account 3 would
  // still read "1.1.01" and account 4 would be found.
  ASSERT_EQ(plano->Inicializa(Sessao(PLANO_GERENCIAL)), S_OK);
  ASSERT_EQ(plano->Le(3, &conta), S_OK);
  EXPECT_EQ(TextoDoCampo(conta.classificacao), "9.9");
  EXPECT_EQ(plano->Le(4, &conta), S_FALSE);
  plano->Release();
}

TEST_F(ServidorPlanoTest, WrittenAccountReadsBackByteForByte)
{
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  BstrPtr nova(SysAllocString(u"1.1.03"));
  BstrPtr existente(SysAllocString(u"1.1.02"));
  LONG numero = 0;
  ASSERT_EQ(plano->BuscaNumeroConta(existente.get(), &numero), S_OK);
  EXPECT_EQ(numero, 4);
  // No account has "1.1.03" yet, so the answer is a number for a new one: 7, after the highest in
  // use, 6. BuscaNumeroConta above gives the number of an account that exists.
  ASSERT_EQ(plano->BuscaNumeroContaSintetica(nova.get(), &numero), S_OK);
  EXPECT_EQ(numero, 7);

  _RegContaPS conta;
  auto* bytes = reinterpret_cast<BYTE*>(&conta);
  // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a byte lost,
  // shifted or cleared on the way to the store would show. The number and classification are set
  // after the fill, which would otherwise overwrite them.
  for (std::size_t i = 0; i < sizeof conta; ++i)
    bytes[i] = static_cast<BYTE>(i * 5 + 1);
  conta.numero = numero;
  PoeTexto(conta.classificacao, "1.1.03");
  LONG gravado = 0;
  // With 0 as the first argument the account is filed as new, and the number used comes back in
  // gravado.
  ASSERT_EQ(plano->Grava(0, conta, &gravado), S_OK);
  EXPECT_EQ(gravado, 7);
  _RegContaPS lida{};
  ASSERT_EQ(plano->Le(7, &lida), S_OK);
  EXPECT_TRUE(MesmosBytes(lida, conta));

  // An update under an existing number replaces that account.
  conta.tipo = CONTA_SINTETICA;
  // The record still carries number 7, but the first argument decides: the account is filed as 3
  // and reads back with numero 3.
  ASSERT_EQ(plano->Grava(3, conta, &gravado), S_OK);
  EXPECT_EQ(gravado, 3);
  ASSERT_EQ(plano->Le(3, &lida), S_OK);
  EXPECT_EQ(lida.numero, 3);
  EXPECT_EQ(lida.tipo, CONTA_SINTETICA);
  plano->Release();
}

// Each plan keeps its own alternative names; an account without one reads
// an empty text, an unknown account S_FALSE; a name longer than the buffer
// is cut and keeps its closing zero.
TEST_F(ServidorPlanoTest, AlternativeNamesByPlanAndAccount)
{
  {
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    fixture.NomeAlternativo(PLANO_CONTABIL, 3, "Caixa da matriz");
    // Longer than the buffer, to force the cut: the expected text is one character shorter than
    // the buffer, leaving room for the closing zero.
    fixture.NomeAlternativo(PLANO_CONTABIL, 4, std::string(100, 'x'));
    fixture.NomeAlternativo(PLANO_GERENCIAL, 3, "Resultado");
  }
  IQVPQ_Plano* const contabil = Cria(PLANO_CONTABIL);
  IQVPQ_Plano* const gerencial = Cria(PLANO_GERENCIAL);
  struct Caso {
    IQVPQ_Plano* plano;
    LONG conta;
    HRESULT resultado;
    std::string nome;
  };
  const Caso casos[] = {
      {contabil, 3, S_OK, "Caixa da matriz"},
      {contabil, 4, S_OK, std::string(TAMANHO_NOME_ALTERNATIVO - 1, 'x')},
      {contabil, 5, S_OK, ""},
      {contabil, 99, S_FALSE, ""},
      {gerencial, 3, S_OK, "Resultado"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.conta);
    char nome[TAMANHO_NOME_ALTERNATIVO];
    // The buffer starts without any zero, so the comparison below works only if the server writes
    // the terminator itself, for the empty and unknown cases too.
    std::memset(nome, '?', sizeof nome);
    EXPECT_EQ(caso.plano->BuscaNomeAlternativo(caso.conta, nome), caso.resultado);
    EXPECT_EQ(std::string(nome), caso.nome);
  }
  contabil->Release();
  gerencial->Release();
}

TEST_F(ServidorPlanoTest, AccountsAreFoundByTextAndParentClassification)
{
  // Account 8 carries as its key text the classification of account 3, so the text "1.1.01" could
  // lead to either one.
  _RegContaPS comChave = NovaConta(8, "2.1", "Fornecedor", CONTA_ANALITICA);
  PoeTexto(comChave.chave, "1.1.01");  // a key text that is another account's classification
  { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Conta(PLANO_CONTABIL, comChave); }
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  struct Caso {
    const char16_t* texto;
    HRESULT resultado;
    LONG numero;
  };
  const Caso casos[] = {
      {u"1.1.01", S_OK, 8},  // the key text wins over a classification
      {u"1.1.02", S_OK, 4},
      {u"7.7", S_FALSE, 0},
      {u"", S_FALSE, 0},
  };
  for (const Caso& caso : casos) {
    BstrPtr texto(SysAllocString(caso.texto));
    // Starts at -1 so that the 0 expected for a text not found must have been written by the
    // server.
    LONG numero = -1;
    _RegContaPS conta{};
    EXPECT_EQ(plano->BuscaContaTexto(texto.get(), &numero, &conta), caso.resultado);
    EXPECT_EQ(numero, caso.numero);
    EXPECT_EQ(conta.numero, caso.numero);
  }
  // The text is looked up as the parent's own classification: "1.1" gives account 2. No account
  // has "3", which gives S_FALSE and number 0.
  BstrPtr superior(SysAllocString(u"1.1"));
  BstrPtr semSuperior(SysAllocString(u"3"));
  LONG numero = -1;
  EXPECT_EQ(plano->BuscaContaSuperior(superior.get(), &numero), S_OK);
  EXPECT_EQ(numero, 2);
  EXPECT_EQ(plano->BuscaContaSuperior(semSuperior.get(), &numero), S_FALSE);
  EXPECT_EQ(numero, 0);
  plano->Release();
}

TEST_F(ServidorPlanoTest, SelectionsListTheAccountsUnderAnAccountOrAll)
{
  // Selection "G" lists the accounts below the given one, without that account itself: under 2
  // come 3, 4 and 6. An account with nothing below it and an unknown one both give an empty list,
  // not an error. "X" lists the whole plan.
  struct Caso {
    const char16_t* selecao;
    LONG numero;
    std::vector<LONG> chaves;
  };
  // "1.10" does not lie under "1.1": the dot ends the parent's text.
  const Caso casos[] = {
      {u"G", 2, {3, 4, 6}},
      {u"G", 4, {6}},
      {u"G", 6, {}},
      {u"G", 99, {}},
      {u"X", 0, {1, 2, 3, 4, 5, 6}},
  };
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  for (const Caso& caso : casos) {
    BstrPtr selecao(SysAllocString(caso.selecao));
    LONG quantidade = -1;
    // This call must come first: it sets the selection that BuscaChavesSelecao then reads, which
    // takes only the room and the array.
    ASSERT_EQ(plano->BuscaQuantidadeSelecao(selecao.get(), caso.numero, &quantidade), S_OK);
    EXPECT_EQ(quantidade, static_cast<LONG>(caso.chaves.size()));
    // One entry more than the selection holds, filled with 0x5A. It must come back as zeros, which
    // shows that the server clears the room it does not need.
    std::vector<REG_SELECAO_PLANO> entradas(caso.chaves.size() + 1);
    std::memset(static_cast<void*>(entradas.data()), 0x5A, entradas.size() * sizeof(REG_SELECAO_PLANO));
    ASSERT_EQ(plano->BuscaChavesSelecao(static_cast<LONG>(entradas.size()), entradas.data()), S_OK);
    std::vector<LONG> chaves;
    for (std::size_t i = 0; i < caso.chaves.size(); ++i) {
      const LONG chave = entradas[i].chave;  // entries are 18 bytes apart: copied, never bound
      chaves.push_back(chave);
    }
    EXPECT_EQ(chaves, caso.chaves);
    EXPECT_TRUE(MesmosBytes(entradas.back(), REG_SELECAO_PLANO{}));
  }
  BstrPtr invalida(SysAllocString(u"Q"));
  LONG quantidade = 0;
  EXPECT_EQ(plano->BuscaQuantidadeSelecao(invalida.get(), 0, &quantidade), E_INVALIDARG);
  plano->Release();
}

TEST_F(ServidorPlanoTest, ListsSelectByFlagMaskAndType)
{
  // An account is listed when its type letter is among tipos and it has at least one flag of the
  // mask. Mask 0x03 finds account 3, which has only 0x01 of the two. Mask 0x88 finds account 5,
  // but not with "A" alone, since 5 is synthetic.
  struct Caso {
    LONG mascara;
    const char16_t* tipos;
    std::vector<LONG> numeros;
  };
  const Caso casos[] = {
      {0x01, u"A", {3}},
      {0x44, u"AS", {4, 6}},
      {0x88, u"TAS", {5}},
      {0x88, u"A", {}},
      {0x03, u"TAS", {3}},
      {0x200, u"TAS", {}},
      {0, u"A", {3, 4, 6}},  // no flag asked: by type only
  };
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  for (const Caso& caso : casos) {
    BstrPtr tipos(SysAllocString(caso.tipos));
    BLOCO_LISTA<LONG>* bloco = nullptr;
    ASSERT_EQ(plano->BuscaListaContas(caso.mascara, tipos.get(), &bloco), S_OK);
    // An empty result still comes with a block, whose count is 0.
    ASSERT_NE(bloco, nullptr);
    const LONG* numeros = bloco->itens.Resolve();
    EXPECT_EQ(std::vector<LONG>(numeros, numeros + bloco->quantidade), caso.numeros) << caso.mascara;
    // The items and the block are separate allocations, both owned by the caller. The items go
    // first, because their pointer is kept inside the block.
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  plano->Release();
}

TEST_F(ServidorPlanoTest, ParametersReadBackAndAreZeroWhenNeverWritten)
{
  IQVPQ_Plano* const plano = Cria(PLANO_CONTABIL);
  REG_PARAMETROS_PLANO parametros;
  // Junk first, so the zeros expected for parameters never written must come from the server.
  std::memset(&parametros, 0x77, sizeof parametros);
  ASSERT_EQ(plano->BuscaParametros(&parametros), S_OK);
  EXPECT_TRUE(MesmosBytes(parametros, REG_PARAMETROS_PLANO{}));

  REG_PARAMETROS_PLANO escritos{};
  escritos.codigosProprios = 'S';
  PoeTexto(escritos.classificacaoClientes, "1.1.02");
  { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Parametros(PLANO_CONTABIL, escritos); }
  // The same object reads again after the store changed, so it must not answer with the zeros of
  // its first read.
  ASSERT_EQ(plano->BuscaParametros(&parametros), S_OK);
  EXPECT_TRUE(MesmosBytes(parametros, escritos));
  plano->Release();
}

TEST_F(ServidorPlanoTest, InitialisationChecksAndCallLog)
{
  EscopoFalhas falhas;
  IQVPQ_Plano* const plano = CriaServidor<IQVPQ_Plano>(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
  _RegContaPS conta{};
  EXPECT_EQ(plano->Le(3, &conta), E_UNEXPECTED);
  // A plan type that does not exist is refused and leaves the object uninitialised, as the next
  // read shows.
  EXPECT_EQ(plano->Inicializa(Sessao('Q')), E_INVALIDARG);
  EXPECT_EQ(plano->Le(3, &conta), E_UNEXPECTED);
  ASSERT_EQ(plano->Inicializa(Sessao(PLANO_CONTABIL)), S_OK);
  EXPECT_EQ(plano->Configura(0, 0), S_OK);
  EXPECT_EQ(plano->Reinicia(), S_OK);
  falhas->FalhaNaChamada(SERVIDOR_PLANO, "Le", RPC_E_SERVIDOR_INDISPONIVEL, 1);
  EXPECT_EQ(plano->Le(3, &conta), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(plano->Le(3, &conta), S_OK);
  // Two reads refused before initialisation, one faulted and one answered make 4: calls that fail
  // are counted too.
  EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_PLANO, "Le"), 4);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  // The log shows the plan type as a number, so PLANO_CONTABIL appears as 67. User and session are
  // those set by Sessao.
  EXPECT_NE(std::find(chamadas.begin(), chamadas.end(),
                      ChamadaServidor{"Plano", "Inicializa", "usuario=3 sessao=9 tipo=67"}),
            chamadas.end());
  plano->Release();
}

}  // namespace
