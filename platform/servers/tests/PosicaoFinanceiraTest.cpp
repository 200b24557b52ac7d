#include "servers/recpag/PosicaoFinanceira.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONGLONG REAL = 10000;  // CY units

WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }

REG_FILTRO_FINANCEIRO Filtro(WORD codigo, WORD inicio, WORD fim, WORD juros)
{
  REG_FILTRO_FINANCEIRO filtro{};
  filtro.dataInicial = inicio;
  filtro.dataFinal = fim;
  filtro.codigo = codigo;
  filtro.opcoes = 32;
  filtro.considerarJuros = juros;
  return filtro;
}

// One title partly settled late, one settled in full after the period, one
// open, one issued before the period and overdue; two cheques held; an
// advance partly used and one made after the period.
MovimentoFinanceiro Movimento()
{
  MovimentoFinanceiro movimento;
  movimento.titulos = {
      {D(1, 3), D(31, 3), 1000 * REAL, 10 * REAL, {{D(10, 4), 400 * REAL}}},
      {D(5, 4), D(30, 6), 3000 * REAL, 20 * REAL, {{D(20, 6), 3000 * REAL}}},
      {D(10, 5), D(10, 7), 500 * REAL, 0, {}},
      {D(1, 12, 2025), D(15, 1), 200 * REAL, 0, {}},
  };
  movimento.chequesEmMaos = {700 * REAL, 300 * REAL};
  movimento.adiantamentos = {{D(1, 2), 900 * REAL, 400 * REAL}, {D(1, 6), 100 * REAL, 0}};
  return movimento;
}

TEST(PosicaoFinanceira, OpenOverdueIssuedAndSettledOverThePeriod)
{
  const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), Movimento());
  EXPECT_EQ(posicao.aVencer.int64, 3500 * REAL);  // the full 3,000 is open on 31/05
  EXPECT_EQ(posicao.vencido.int64, 800 * REAL);   // 600 left of the first and the older 200
  EXPECT_EQ(posicao.juros.int64, 10 * REAL);
  EXPECT_EQ(posicao.titulosVencidos, 2);
  EXPECT_EQ(posicao.titulosAVencer, 2);
  EXPECT_EQ(posicao.vencimentoMaisAntigo, D(15, 1));
  EXPECT_EQ(posicao.emitido.int64, 4500 * REAL);
  EXPECT_EQ(posicao.titulosEmitidos, 3);
  EXPECT_EQ(posicao.maiorTitulo.int64, 3000 * REAL);
  EXPECT_EQ(posicao.dataMaiorTitulo, D(5, 4));
  EXPECT_EQ(posicao.ultimoTitulo.int64, 500 * REAL);
  EXPECT_EQ(posicao.dataUltimoTitulo, D(10, 5));
  EXPECT_EQ(posicao.mediaTitulos.int64, 1500 * REAL);
  EXPECT_EQ(posicao.baixado.int64, 400 * REAL);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 400 * REAL);
  EXPECT_EQ(posicao.baixasComAtraso, 1);
  EXPECT_EQ(posicao.dataUltimaBaixa, D(10, 4));
  EXPECT_EQ(posicao.chequesEmMaos.int64, 1000 * REAL);
  EXPECT_EQ(posicao.saldoAdiantamentos.int64, 500 * REAL);
  EXPECT_EQ(posicao.limiteCredito.int64, 0);
}

TEST(PosicaoFinanceira, FilterBoundsChangeWhatCounts)
{
  struct Caso {
    const char* nome;
    REG_FILTRO_FINANCEIRO filtro;
    LONGLONG aVencer;
    LONGLONG vencido;
    LONGLONG juros;
    WORD emitidos;
  };
  const Caso casos[] = {
      {"interest only when asked", Filtro(7, D(1, 3), D(31, 5), 0), 3500, 800, 0, 3},
      {"no end: nothing overdue, every settlement counts", Filtro(7, 0, 0, 1), 1300, 0, 0, 4},
      {"end before the first settlement", Filtro(7, 0, D(1, 4), 1), 0, 1200, 10, 2},
  };
  for (const Caso& caso : casos) {
    const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(caso.filtro, Movimento());
    EXPECT_EQ(posicao.aVencer.int64, caso.aVencer * REAL) << caso.nome;
    EXPECT_EQ(posicao.vencido.int64, caso.vencido * REAL) << caso.nome;
    EXPECT_EQ(posicao.juros.int64, caso.juros * REAL) << caso.nome;
    EXPECT_EQ(posicao.titulosEmitidos, caso.emitidos) << caso.nome;
  }
}

TEST(PosicaoFinanceira, NothingGivesAZeroPosition)
{
  const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), {});
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
}

class BuscaPosicaoFinanceiraTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    tagREG_RECPAGPS titulo = NovoTitulo(1, 'R', D(1, 3), 1000 * REAL);
    titulo.vencimento = D(31, 3);
    titulo.clienteFornecedor = 7;
    fixture.Titulo(titulo);
    tagREG_BAIXAPS baixa{};
    baixa.dataBaixa = D(10, 4);
    baixa.valorPrincipal.int64 = 400 * REAL;
    baixa.texto.Guarda(NovoBstr("parcial"));
    fixture.Baixa(titulo, baixa);
    baixa.texto.Libera();
    tagREG_RECPAGPS outro = NovoTitulo(2, 'R', D(5, 4), 3000 * REAL);
    outro.vencimento = D(30, 6);
    outro.clienteFornecedor = 8;
    fixture.Titulo(outro);

    AcrescentaCheque(fixture, 7, 1, 700 * REAL);
    AcrescentaCheque(fixture, 7, 6, 50 * REAL);  // returned: not held
    AcrescentaCheque(fixture, 8, 1, 300 * REAL);

    tagREG_TESOURARIAPS adiantamento = NovoLancamento(1, D(1, 2), 22, 900 * REAL);
    adiantamento.clienteFornecedor = 7;
    fixture.Lancamento(adiantamento);
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = 400 * REAL;
    fixture.BaixaAdiantamento(adiantamento, linha);
  }
  void TearDown() override
  {
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  static void AcrescentaCheque(Fixture& fixture, LONG cliente, BYTE situacao, LONGLONG valor)
  {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = valor;
    cheque.situacao = situacao;
    cheque.cliente = cliente;
    cheque.observacoes.Guarda(NovoBstr("obs"));
    fixture.ChequeTerceiro(cheque);
    cheque.observacoes.Libera();
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

TEST_F(BuscaPosicaoFinanceiraTest, ThePositionOfOneEntryFromTheStore)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  REG_POSICAO_FINANCEIRA posicao;
  std::memset(&posicao, 0x5A, sizeof posicao);
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), &posicao), S_OK);
  EXPECT_EQ(posicao.vencido.int64, 600 * REAL);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 400 * REAL);
  EXPECT_EQ(posicao.emitido.int64, 1000 * REAL);
  EXPECT_EQ(posicao.chequesEmMaos.int64, 700 * REAL);
  EXPECT_EQ(posicao.saldoAdiantamentos.int64, 500 * REAL);

  // An entry with nothing in the store: zeros, and still a success.
  std::memset(&posicao, 0x5A, sizeof posicao);
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(9, 0, 0, 0), &posicao), S_OK);
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
  // Code 0 names no entry (and does not select everybody's titles).
  std::memset(&posicao, 0x5A, sizeof posicao);
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(0, 0, 0, 0), &posicao), S_FALSE);
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, 0, 0, 0), nullptr), E_POINTER);
  servidor->Release();
}

TEST_F(BuscaPosicaoFinanceiraTest, FaultsAndCallLog)
{
  EscopoFalhas falhas;
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaPosicaoFinanceira", RPC_E_SERVIDOR_INDISPONIVEL, 1);
  REG_POSICAO_FINANCEIRA posicao{};
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 0), &posicao), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 0), &posicao), S_OK);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  const std::string argumentos =
      "codigo=7 dataInicial=" + std::to_string(D(1, 3)) + " dataFinal=" + std::to_string(D(31, 5));
  EXPECT_EQ(std::count(chamadas.begin(), chamadas.end(),
                       ChamadaServidor{"RecPag", "BuscaPosicaoFinanceira", argumentos}),
            2);
  servidor->Release();
}

}  // namespace
