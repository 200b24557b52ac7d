// The receivables/payables server's substitutions, compensations and
// customers' credits over a store written by FixtureOperacoes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// A day and month of 2026, the one year these tests use.
WORD D(WORD dia, WORD mes) { return DataCompacta(dia, mes, 2026); }

// A comparable copy of a key, so that whole lists can be checked with one vector comparison after
// the server's memory is gone.
struct Chave {
  WORD mesAno;
  LONG numero;
  bool operator==(const Chave&) const = default;
};

// The keys of a server's block, which is freed.
std::vector<Chave> Solta(BLOCO_LISTA<REG_PONTEIRO_PS>* bloco)
{
  std::vector<Chave> chaves;
  // A missing block must not pass for an empty one: the made-up key makes the list non-empty, so a
  // test expecting empty() fails when the server hands back null.
  if (bloco == nullptr)
    return {{0xFFFF, -1}};  // no block at all
  // The keys are copied out before the frees below, since Resolve points into the server's array.
  for (WORD i = 0; i < bloco->quantidade; ++i)
    chaves.push_back({bloco->itens.Resolve()[i].mesAno, bloco->itens.Resolve()[i].numero});
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return chaves;
}

// A copy of a field of a packed record (no reference binds to it).
template <class T>
T Valor(T campo)
{
  // EXPECT_EQ takes its arguments by reference, so packed fields go through here and arrive as
  // temporaries.
  return campo;
}

Chave ChaveDe(const tagREG_RECPAGPS& titulo) { return {ChaveDoTitulo(titulo).mesAno, titulo.numero}; }

REG_CREDITO_PS NovoCredito(LONG chave, WORD data, LONGLONG valor)
{
  // The field saldo stays zero in what is filed, so a balance read back later doesn't come from
  // this record.
  REG_CREDITO_PS credito{};
  credito.chave = chave;
  credito.data = data;
  credito.valor.int64 = valor;
  std::strcpy(credito.documento, "DEV 1");
  return credito;
}

// Adds a leak check to each test: the live task blocks and BSTRs after the body must equal those
// counted before it. Whatever a test receives from the server it must therefore free, even where
// it checks only a count.
class ServidorRecPagOperacoesTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // armazem_ is constructed before SetUp runs, so anything it holds is already part of the
    // baseline.
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
  }
  void TearDown() override
  {
    // TearDown also runs after a failed ASSERT cut the body short, so a leak reported here can be
    // just a consequence of that earlier failure.
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  IQVZR_RecPag* Servidor() { return CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag); }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

TEST_F(ServidorRecPagOperacoesTest, SubstituicaoECompensacaoDevolvemOsDoisLadosNaOrdemGravada)
{
  const tagREG_RECPAGPS antigo = NovoTitulo(1, 'P', D(5, 3), 100000);
  const tagREG_RECPAGPS novo1 = NovoTitulo(2, 'P', D(10, 4), 50000);
  const tagREG_RECPAGPS novo2 = NovoTitulo(3, 'P', D(10, 4), 50000);
  tagREG_BAIXAPS pagar{};
  pagar.mesAno = ChaveDoTitulo(antigo).mesAno;
  pagar.numeroTitulo = 1;
  pagar.numeroBaixa = 71;
  // A copy of pagar with another settlement number: both sides settle title 1 of the same month,
  // which is why a single occurrence is expected at the end.
  tagREG_BAIXAPS receber = pagar;
  receber.numeroBaixa = 72;
  tagREG_COMPENSACAOPS registro{};
  registro.numero = 9;
  registro.data = D(20, 4);
  {
    FixtureOperacoes fixture(armazem_.Caminho(), "EMPRESA");
    // The new titles are filed as 3, then 2, so the expected order can't come from sorting by key.
    fixture.Substituicao(4, {antigo}, {novo2, novo1});
    fixture.Compensacao(registro, {pagar}, {receber});
  }
  IQVZR_RecPag* const servidor = Servidor();
  BLOCO_LISTA<REG_PONTEIRO_PS>* primeiro = nullptr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* segundo = nullptr;
  ASSERT_EQ(servidor->BuscaSubstituicao(4, &primeiro, &segundo), S_OK);
  // Solta reads and frees in one step, so each block may be passed to it only once.
  EXPECT_EQ(Solta(primeiro), std::vector<Chave>{ChaveDe(antigo)});
  EXPECT_EQ(Solta(segundo), (std::vector<Chave>{ChaveDe(novo2), ChaveDe(novo1)}));

  // Both pointers still hold freed addresses here. The call has to overwrite them, or Solta would
  // free the same blocks again.
  ASSERT_EQ(servidor->BuscaCompensacao(9, &primeiro, &segundo), S_OK);
  // For a compensation the number in each key is that of the settlement, 71 or 72, not that of
  // title 1.
  EXPECT_EQ(Solta(primeiro), (std::vector<Chave>{{pagar.mesAno, 71}}));
  EXPECT_EQ(Solta(segundo), (std::vector<Chave>{{pagar.mesAno, 72}}));

  // A number of neither: two empty blocks.
  ASSERT_EQ(servidor->BuscaSubstituicao(9, &primeiro, &segundo), S_FALSE);
  // The compensation above has the number 9, so the S_FALSE also shows that substitutions are
  // looked up apart from compensations.
  EXPECT_TRUE(Solta(primeiro).empty());
  EXPECT_TRUE(Solta(segundo).empty());

  // The compensation left one occurrence of kind 6 on the title both settle.
  BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>* ocorrencias = nullptr;
  ASSERT_EQ(servidor->GetOcorrencia_1(pagar.mesAno, 1, nullptr, &ocorrencias), S_OK);
  ASSERT_EQ(ocorrencias->quantidade, 1);
  // This points into the server's array, so both values are checked before the frees below. The
  // kind is the byte at 18, and the LONG at 20 is the number of the compensation.
  const BYTE* const bytes = ocorrencias->itens.Resolve()[0].bytes;
  LONG numero = 0;
  std::memcpy(&numero, bytes + 20, sizeof numero);
  EXPECT_EQ(bytes[18], 6);
  EXPECT_EQ(numero, 9);
  CoTaskMemFree(ocorrencias->itens.Solta());
  CoTaskMemFree(ocorrencias);
  servidor->Release();
}

// A store written before these tables existed holds no operation: an
// answer, not a failure.
TEST_F(ServidorRecPagOperacoesTest, ArmazemSemAsTabelasNaoTemOperacoes)
{
  IQVZR_RecPag* const servidor = Servidor();
  BLOCO_LISTA<REG_PONTEIRO_PS>* primeiro = nullptr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* segundo = nullptr;
  EXPECT_EQ(servidor->BuscaCompensacao(1, &primeiro, &segundo), S_FALSE);
  EXPECT_TRUE(Solta(primeiro).empty());
  EXPECT_TRUE(Solta(segundo).empty());
  REG_FILTRO_CREDITOS filtro{};
  filtro.pessoa = 110;
  REG_QUANTIDADE_CREDITOS resposta{};
  // Credits answer S_OK with a count of 0 where the compensation answered S_FALSE. The pointers
  // aren't freed here, so TearDown also requires that no array came with the zero count.
  EXPECT_EQ(servidor->BuscaQuantidadeCreditos(filtro, &resposta), S_OK);
  EXPECT_EQ(resposta.quantidade, 0);
  CY saldo{};
  EXPECT_EQ(servidor->BuscaSaldoCreditos(110, &saldo), S_OK);
  EXPECT_EQ(Valor(saldo.int64), 0);
  servidor->Release();
}

TEST_F(ServidorRecPagOperacoesTest, CreditosDoClienteAteADataComUsosESaldo)
{
  {
    FixtureOperacoes fixture(armazem_.Caminho(), "EMPRESA");
    // Credit 2, of 10 May, is filed before credit 1, of 1 March, so the order by date expected
    // below differs from the filing order.
    fixture.Credito(110, NovoCredito(2, D(10, 5), 400000));
    fixture.Credito(110, NovoCredito(1, D(1, 3), 1000000));
    fixture.Credito(110, NovoCredito(3, D(1, 7), 50000));  // after the filter's date
    fixture.Credito(120, NovoCredito(4, D(1, 3), 70000));  // another customer's
    REG_USO_CREDITO uso{};
    uso.valorUsado.int64 = 300000;
    uso.numeroBaixa = 55;
    uso.mesAno = 321;
    fixture.UsoCredito(1, uso);
    // The same record is reused, so the second use keeps mesAno 321 while its value and settlement
    // number change.
    uso.valorUsado.int64 = 200000;
    uso.numeroBaixa = 56;
    fixture.UsoCredito(1, uso);
  }
  IQVZR_RecPag* const servidor = Servidor();
  REG_FILTRO_CREDITOS filtro{};
  // 30 June keeps credits 1 and 2 and leaves out credit 3, dated 1 July. The balance at the end
  // takes no date and counts all three.
  filtro.dataFinal = D(30, 6);
  filtro.pessoa = 110;
  REG_QUANTIDADE_CREDITOS resposta{};
  ASSERT_EQ(servidor->BuscaQuantidadeCreditos(filtro, &resposta), S_OK);
  ASSERT_EQ(resposta.quantidade, 2);
  // Solta passes ownership of the array to the test, which copies the two keys, adds one that
  // matches no credit and frees it.
  REG_PONTEIRO_PS* const ponteiros = resposta.ponteiros.Solta();
  REG_PONTEIRO_PS chaves[3] = {ponteiros[0], ponteiros[1], {0, 99}};
  CoTaskMemFree(ponteiros);

  REG_CREDITO_PS creditos[3]{};
  // One missing key turns the result into S_FALSE, yet the rows that were found are still filled
  // and the missing one stays zero.
  EXPECT_EQ(servidor->BuscaCreditos(3, chaves, creditos, 0), S_FALSE);  // key 99 is no credit
  EXPECT_EQ(Valor(creditos[0].chave), 1);  // by date
  EXPECT_EQ(Valor(creditos[0].valor.int64), 1000000);
  EXPECT_STREQ(creditos[0].documento, "DEV 1");
  EXPECT_EQ(Valor(creditos[1].chave), 2);
  EXPECT_EQ(Valor(creditos[2].chave), 0);
  // Read for a settlement, each row carries what is left of its credit.
  REG_CREDITO_PS paraBaixa[2]{};
  EXPECT_EQ(servidor->BuscaCreditos(2, chaves, paraBaixa, MODO_CREDITOS_EDICAO), S_OK);
  // Credit 1 has two uses, so 1000000 - 300000 - 200000 leaves 500000. Credit 2 has none and keeps
  // its whole 400000.
  EXPECT_EQ(Valor(paraBaixa[0].saldo.int64), 1000000 - 300000 - 200000);
  EXPECT_EQ(Valor(paraBaixa[1].saldo.int64), 400000);

  BLOCO_LISTA<REG_USO_CREDITO>* usos = nullptr;
  ASSERT_EQ(servidor->BuscaBaixasCredito(1, &usos), S_OK);
  ASSERT_EQ(usos->quantidade, 2);
  // The uses come back in the order filed: settlement 55 first, then the one of 200000.
  EXPECT_EQ(Valor(usos->itens.Resolve()[0].numeroBaixa), 55);
  EXPECT_EQ(Valor(usos->itens.Resolve()[1].valorUsado.int64), 200000);
  EXPECT_EQ(Valor(usos->itens.Resolve()[1].mesAno), 321);
  CoTaskMemFree(usos->itens.Solta());
  CoTaskMemFree(usos);

  CY saldo{};
  ASSERT_EQ(servidor->BuscaSaldoCreditos(110, &saldo), S_OK);
  // 1450000 of credits less 500000 used gives 950000, which in a CY, counted in ten-thousandths,
  // is 95.00. The 70000 of customer 120 stays out.
  EXPECT_EQ(Valor(saldo.int64), 1000000 + 400000 + 50000 - 300000 - 200000);
  servidor->Release();
}

}  // namespace
