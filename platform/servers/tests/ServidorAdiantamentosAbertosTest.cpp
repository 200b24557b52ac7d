/*
 * Checks how much of a supplier's advances is still open, through the RecPag and Tesouraria
 * servers working on one temporary store. Fixtures write the advances, the settlement lines and a
 * reversal, and the expected balances follow from those amounts. A use written through the
 * Tesouraria server must therefore show in the next list the RecPag server gives. Lists arrive as
 * allocated blocks, which Conteudo copies out and frees before Confere compares them. The last
 * test builds its own store, because it must begin without any settlement or reversal written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/recpag/AdiantamentosAbertos.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// A CY counts ten-thousandths, so the whole amounts used in these tests are multiplied by this:
// 900 becomes 9000000.
constexpr LONGLONG REAL = 10000;
constexpr LONG FORNECEDOR = 500;
const WORD FEVEREIRO = DataCompacta(1, 2, 2026);
const WORD MES_ANO = MesAnoDaData(DataCompacta(1, 2, 2026));
// No title is stored under this code; advances only carry it in codigoMensalTitulo. Advance 3
// carries number 91 of the same month, so the two ties differ by the number alone.
const LONG TITULO = CodigoMensalDe(MES_ANO, 90);

// With titulo left at 0 the advance is tied to no title, and the lists report it as
// ADIANTAMENTO_LIVRE.
tagREG_TESOURARIAPS Adiantamento(LONG numero, LONG pessoa, LONGLONG reais, LONG titulo = 0)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, FEVEREIRO, TRANSACAO_ADIANTAMENTO_TESOURARIA, reais * REAL);
  lancamento.clienteFornecedor = pessoa;
  lancamento.codigoMensalTitulo = titulo;
  return lancamento;
}

// The number and month name the settlement that used the amount, not the advance it was taken
// from.
tagREG_ADIANTAMENTO_TESPS Linha(LONGLONG reais, LONG numero, WORD mesAno)
{
  tagREG_ADIANTAMENTO_TESPS linha{};
  linha.valor.int64 = reais * REAL;
  linha.numero = numero;
  linha.mesAno = mesAno;
  return linha;
}

// What a list block holds; the block is freed.
template <class Registro>
std::vector<Registro> Conteudo(BLOCO_LISTA<Registro>* bloco)
{
  std::vector<Registro> itens;
  // A null block counts as an empty list, so callers can pass on whatever the server left in their
  // pointer.
  if (bloco == nullptr)
    return itens;
  for (WORD i = 0; i < bloco->quantidade; ++i)
    itens.push_back(bloco->itens.Resolve()[i]);
  // The items and the block are separate allocations. The items go first, because the pointer to
  // them lives inside the block.
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return itens;
}

// A supplier with four advances: 1 free and partly settled (by settlement
// 31 of the month), 2 tied to the title and partly reversed, 3 tied to
// another title, 4 used up; another supplier's advance 5.
class ServidorAdiantamentosAbertosTest : public ::testing::Test {
protected:
  // The member initializers run before this body, so both servers already exist when the rows are
  // written, and their lists must find rows newer than themselves.
  ServidorAdiantamentosAbertosTest()
  {
    {
      Fixture fixture(armazem_.Caminho(), "EMPRESA");
      fixture.Lancamento(Adiantamento(1, FORNECEDOR, 900));
      // Leaves 900 - 300 = 600 open.
      fixture.BaixaAdiantamento(Adiantamento(1, FORNECEDOR, 900), Linha(300, 31, MES_ANO));
      fixture.Lancamento(Adiantamento(2, FORNECEDOR, 700, TITULO));
      fixture.Lancamento(Adiantamento(3, FORNECEDOR, 50, CodigoMensalDe(MES_ANO, 91)));
      fixture.Lancamento(Adiantamento(4, FORNECEDOR, 100));
      // Leaves 100 - 100 = 0 open, which takes advance 4 out of the open lists but not out of
      // those of settlement 31.
      fixture.BaixaAdiantamento(Adiantamento(4, FORNECEDOR, 100), Linha(100, 31, MES_ANO));
      fixture.Lancamento(Adiantamento(5, 510, 80));
      fixture.Lancamento(NovoLancamento(6, FEVEREIRO, 1, 100 * REAL));  // an entry that is no advance
    }
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    // Leaves 700 - 100 = 600 open. The advance is passed here without its title, yet the tests
    // expect the tie stored above to remain.
    adiantamentos.EstornoAdiantamento(Adiantamento(2, FORNECEDOR, 700), NovoLancamento(6, FEVEREIRO, 1, 0), 100 * REAL);
  }
  ~ServidorAdiantamentosAbertosTest() override
  {
    // Runs even when a test stopped at its null check, so either pointer may be null here.
    if (recPag_ != nullptr)
      recPag_->Release();
    if (tesouraria_ != nullptr)
      tesouraria_->Release();
  }

  std::vector<tagREG_ADIANTAMENTOSPS> Abertos(LONG titulo)
  {
    BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>* bloco = nullptr;
    EXPECT_EQ(recPag_->BuscaAdiantamentos(FORNECEDOR, titulo, &bloco), S_OK);
    return Conteudo(bloco);
  }

  // Declared first so that the store is set up before the servers are created and is destroyed
  // only after the destructor has released them.
  const ArmazemTemporario armazem_;
  IQVZR_RecPag* recPag_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  IQVZR_Tesouraria* tesouraria_ = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
};

// Amounts are in whole units; Confere scales them by REAL. The field destinado is matched against
// the record's valor.
struct AdiantamentoEsperado {
  LONG numero;
  LONGLONG destinado;
  LONGLONG saldo;
  BYTE estado;
};

void Confere(const std::vector<tagREG_ADIANTAMENTOSPS>& lidos, const std::vector<AdiantamentoEsperado>& esperados)
{
  // Keeps the loop from indexing past the shorter list. A failure here returns from this helper
  // only, and the calling test goes on.
  ASSERT_EQ(lidos.size(), esperados.size());
  for (std::size_t i = 0; i < lidos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LONG{lidos[i].numero}, esperados[i].numero);
    EXPECT_EQ(WORD{lidos[i].mesAno}, MES_ANO);
    EXPECT_EQ(LONGLONG{lidos[i].valor.int64}, esperados[i].destinado * REAL);
    EXPECT_EQ(LONGLONG{lidos[i].saldo.int64}, esperados[i].saldo * REAL);
    EXPECT_EQ(BYTE{lidos[i].estado}, esperados[i].estado);
  }
}

// Used-up advances and those of others are left out; what is open counts
// settlements and reversals; only the advance tied to the title is destined
// to it.
TEST_F(ServidorAdiantamentosAbertosTest, AdiantamentosAbertosDaPessoaParaOTitulo)
{
  ASSERT_NE(recPag_, nullptr);
  Confere(Abertos(TITULO), {{1, 0, 600, ADIANTAMENTO_LIVRE},
                            {2, 600, 600, ADIANTAMENTO_DO_TITULO},
                            {3, 0, 50, ADIANTAMENTO_DE_OUTRO_TITULO}});
  // With title 0 no tie matches: advance 2 keeps its 600 open, but none of it is destined and it
  // counts as tied to another title.
  Confere(Abertos(0), {{1, 0, 600, ADIANTAMENTO_LIVRE},
                       {2, 0, 600, ADIANTAMENTO_DE_OUTRO_TITULO},
                       {3, 0, 50, ADIANTAMENTO_DE_OUTRO_TITULO}});
  BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>* bloco = nullptr;
  // A person without advances is no error: the call succeeds with an empty list.
  ASSERT_EQ(recPag_->BuscaAdiantamentos(777, TITULO, &bloco), S_OK);
  EXPECT_TRUE(Conteudo(bloco).empty());
}

TEST_F(ServidorAdiantamentosAbertosTest, AdiantamentosUsadosPelaBaixa)
{
  BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>* bloco = nullptr;
  ASSERT_EQ(recPag_->BuscaAdiantamentosBaixa(MES_ANO, 31, &bloco), S_OK);
  // Here valor is what the settlement took and saldo what is still open now: 300 of 900 less 300
  // gives 600, and the used-up advance 4 is listed with 0.
  Confere(Conteudo(bloco), {{1, 300, 600, ADIANTAMENTO_DO_TITULO}, {4, 100, 0, ADIANTAMENTO_DO_TITULO}});
  // Settlement numbers count only together with their month: 31 under another month finds nothing.
  ASSERT_EQ(recPag_->BuscaAdiantamentosBaixa(MES_ANO + 1, 31, &bloco), S_OK);
  EXPECT_TRUE(Conteudo(bloco).empty());
}

TEST_F(ServidorAdiantamentosAbertosTest, EstornosDoAdiantamento)
{
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* bloco = nullptr;
  ASSERT_EQ(tesouraria_->BuscaEstornosAdiantamento(MES_ANO, 2, &bloco), S_OK);
  const std::vector<tagREG_ADIANTAMENTO_TESPS> estornos = Conteudo(bloco);
  ASSERT_EQ(estornos.size(), 1u);
  EXPECT_EQ(LONGLONG{estornos[0].valor.int64}, 100 * REAL);
  // The line names the entry that made the reversal, 6, not the advance 2 that was asked for.
  EXPECT_EQ(LONG{estornos[0].numero}, 6);
  // Advance 1 has a settlement line but no reversal, so settlements must not appear in this list.
  ASSERT_EQ(tesouraria_->BuscaEstornosAdiantamento(MES_ANO, 1, &bloco), S_OK);
  EXPECT_TRUE(Conteudo(bloco).empty());
  EXPECT_EQ(tesouraria_->BuscaEstornosAdiantamento(MES_ANO, 1, nullptr), E_POINTER);
}

// A use is taken from what is open of an advance; a use the advance cannot
// give, or of what is no advance, writes nothing.
TEST_F(ServidorAdiantamentosAbertosTest, GravaAdiantamentoUsaOQueEstaAberto)
{
  const auto grava = [&](LONGLONG reais, LONG adiantamento, LONG lancamento, LONG positivo = 1) {
    CY valor{};
    valor.int64 = reais * REAL;
    return tesouraria_->GravaAdiantamento(valor, MES_ANO, adiantamento, MES_ANO, lancamento, positivo);
  };
  struct Recusa {
    LONGLONG reais;
    LONG adiantamento;
    LONG lancamento;
    LONG positivo;
  };
  // In turn: one more than the 600 open, zero, a negative amount, an available amount with
  // positivo 0, entry 6 which is no advance, an advance that does not exist, and a using entry
  // that does not exist.
  for (const Recusa& recusa : {Recusa{601, 1, 6, 1}, Recusa{0, 1, 6, 0}, Recusa{-5, 1, 6, 0}, Recusa{10, 1, 6, 0},
                               Recusa{10, 6, 6, 1}, Recusa{10, 99, 6, 1}, Recusa{10, 1, 99, 1}}) {
    SCOPED_TRACE(recusa.reais);
    EXPECT_EQ(grava(recusa.reais, recusa.adiantamento, recusa.lancamento, recusa.positivo), E_INVALIDARG);
  }
  // The same list as before any call, which shows that the refusals changed no balance.
  Confere(Abertos(0), {{1, 0, 600, ADIANTAMENTO_LIVRE},
                       {2, 0, 600, ADIANTAMENTO_DE_OUTRO_TITULO},
                       {3, 0, 50, ADIANTAMENTO_DE_OUTRO_TITULO}});
  // Takes 600 - 250 = 350 on advance 1. The next use takes all 50 of advance 3, which then leaves
  // the list, although it is tied to another title.
  ASSERT_EQ(grava(250, 1, 6), S_OK);
  ASSERT_EQ(grava(50, 3, 6), S_OK);
  Confere(Abertos(0), {{1, 0, 350, ADIANTAMENTO_LIVRE}, {2, 0, 600, ADIANTAMENTO_DE_OUTRO_TITULO}});
}

// A store made before the tables of uses and reversals: the reversal that
// another connection writes after a list, making its table, is in the next
// list of the same server.
TEST(ServidorAdiantamentosAbertosSemTabelas, EstornoDeTabelaFeitaDepoisDaLista)
{
  const ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Lancamento(Adiantamento(1, FORNECEDOR, 900));
    fixture.Lancamento(NovoLancamento(6, FEVEREIRO, 1, 100 * REAL));
    ASSERT_TRUE(fixture.Conclui());
  }
  IQVZR_RecPag* const recPag = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  ASSERT_NE(recPag, nullptr);
  // Both lists come from the same server object, since a new one would not show whether the first
  // read left something stale behind.
  const auto abertos = [&] {
    BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>* bloco = nullptr;
    EXPECT_EQ(recPag->BuscaAdiantamentos(FORNECEDOR, 0, &bloco), S_OK);
    return Conteudo(bloco);
  };
  Confere(abertos(), {{1, 0, 900, ADIANTAMENTO_LIVRE}});
  {
    FixtureAdiantamentos adiantamentos(armazem.Caminho(), "EMPRESA");
    adiantamentos.EstornoAdiantamento(Adiantamento(1, FORNECEDOR, 900), NovoLancamento(6, FEVEREIRO, 1, 0), 100 * REAL);
    ASSERT_TRUE(adiantamentos.Conclui());
  }
  // 900 - 100 = 800: the same server must notice a table that did not exist at its first list.
  Confere(abertos(), {{1, 0, 800, ADIANTAMENTO_LIVRE}});
  recPag->Release();
}

}  // namespace
