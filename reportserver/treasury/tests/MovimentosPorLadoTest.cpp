// The data object's movement lines told apart by side: a transfer's two
// copies each go to their own account with both dates back; a copy whose
// other side is not listed keeps the date it has and passes the period on
// the one it lost; an entry whose two sides are one account nets to zero.
#include "reportserver/treasury/MovimentosPorLado.h"

#include <gtest/gtest.h>

#include "framework/CurrencyOperadores.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

WORD D(WORD dia) { return DataCompacta(dia, 3, 2026); }

tagREG_TESOURARIAPS Linha(LONG numero, WORD entrada, WORD saida, WORD lancamento, WORD vencimento, LONGLONG valor)
{
  tagREG_TESOURARIAPS linha{};
  linha.numero = numero;
  linha.contaEntrada = entrada;
  linha.contaSaida = saida;
  linha.dataLancamento = lancamento;
  linha.dataVencimento = vencimento;
  linha.dataDisponibilidade = vencimento != 0 ? vencimento : lancamento;
  linha.valor.int64 = valor;
  return linha;
}

TEST(MovimentosPorLadoTest, TransferenciaVaiUmaVezParaCadaContaComAsDuasDatas)
{
  // The data object's copies of entry 4 (15 from 5): side 1 without its due
  // date, side 2 without its entry date.
  const std::vector<MovimentoConta> movimentos =
      SeparaMovimentosPorLado({Linha(4, 15, 5, D(18), 0, 300), Linha(4, 15, 5, 0, D(20), 300)});
  ASSERT_EQ(movimentos.size(), 2u);
  EXPECT_EQ(movimentos[0].conta, 15);
  EXPECT_EQ(movimentos[0].lado, LadoMovimento::Entrada);
  EXPECT_EQ(ValorNoLado(movimentos[0]).int64, 300);
  EXPECT_EQ(movimentos[1].conta, 5);
  EXPECT_EQ(movimentos[1].lado, LadoMovimento::Saida);
  EXPECT_EQ(ValorNoLado(movimentos[1]).int64, -300);
  for (const MovimentoConta& movimento : movimentos) {
    EXPECT_EQ(movimento.lancamento.dataLancamento, D(18));
    EXPECT_EQ(movimento.lancamento.dataVencimento, D(20));
    EXPECT_EQ(movimento.dataApagada, 0);
  }
}

TEST(MovimentosPorLadoTest, UmLadoSoPertenceAContaQueTem)
{
  const std::vector<MovimentoConta> movimentos =
      SeparaMovimentosPorLado({Linha(1, 5, 0, D(2), D(2), 100), Linha(2, 0, 5, D(3), D(3), 40)});
  ASSERT_EQ(movimentos.size(), 2u);
  EXPECT_EQ(movimentos[0].conta, 5);
  EXPECT_EQ(ValorNoLado(movimentos[0]).int64, 100);
  EXPECT_EQ(movimentos[1].conta, 5);
  EXPECT_EQ(ValorNoLado(movimentos[1]).int64, -40);
}

TEST(MovimentosPorLadoTest, CopiaSemOOutroLadoPassaNoPeriodoPelaDataQuePerdeu)
{
  const struct {
    const char* nome;
    tagREG_TESOURARIAPS linha;
    WORD conta;
    BYTE apagada;
  } casos[] = {
      {"so o lado que recebe", Linha(7, 15, 5, D(10), 0, 50), 15, 'V'},
      {"so o lado que paga", Linha(7, 15, 5, 0, D(12), 50), 5, 'E'},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::vector<MovimentoConta> movimentos = SeparaMovimentosPorLado({caso.linha});
    ASSERT_EQ(movimentos.size(), 1u);
    EXPECT_EQ(movimentos[0].conta, caso.conta);
    EXPECT_EQ(movimentos[0].dataApagada, caso.apagada);
    EXPECT_TRUE(MovimentoNoPeriodo(movimentos[0], caso.apagada, D(1), D(31)));
  }
}

// The period check on the dates a line has: 0 leaves a side open, and a
// letter that names no date passes everything.
TEST(MovimentosPorLadoTest, PeriodoPelaDataEscolhida)
{
  const std::vector<MovimentoConta> movimentos = SeparaMovimentosPorLado({Linha(1, 5, 0, D(2), D(20), 100)});
  const MovimentoConta& movimento = movimentos.at(0);
  const struct {
    BYTE tipo;
    WORD inicio;
    WORD fim;
    bool passa;
  } casos[] = {
      {'E', D(1), D(10), true},  {'V', D(1), D(10), false}, {'D', D(1), D(10), false}, {'V', D(15), 0, true},
      {'E', 0, D(1), false},     {'X', D(25), D(26), true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.tipo << " " << caso.inicio << "-" << caso.fim);
    EXPECT_EQ(MovimentoNoPeriodo(movimento, caso.tipo, caso.inicio, caso.fim), caso.passa);
  }
}

// An entry whose two sides are one account comes in and goes out of it:
// the account's balance does not move (it used to count only as a payment).
TEST(MovimentosPorLadoTest, MesmaContaNosDoisLadosNaoMudaOSaldo)
{
  const std::vector<MovimentoConta> movimentos =
      SeparaMovimentosPorLado({Linha(9, 5, 5, D(4), 0, 70), Linha(9, 5, 5, 0, D(4), 70)});
  ASSERT_EQ(movimentos.size(), 2u);
  EXPECT_EQ(movimentos[0].conta, 5);
  EXPECT_EQ(movimentos[1].conta, 5);
  EXPECT_EQ(ValorNoLado(movimentos[0]).int64 + ValorNoLado(movimentos[1]).int64, 0);
}

}  // namespace
