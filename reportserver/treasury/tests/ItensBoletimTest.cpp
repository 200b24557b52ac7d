// The cash bulletin's items: one per account side in account, date and
// line order, each with its own side (an entry whose two sides are one
// account comes in and goes out); the reconciliation selection; and the
// account list of the request.
#include "reportserver/treasury/ItensBoletim.h"

#include <gtest/gtest.h>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

WORD D(WORD dia) { return DataCompacta(dia, 3, 2026); }

MovimentoConta Movimento(WORD conta, LadoMovimento lado, WORD entrada, WORD saida, WORD data)
{
  MovimentoConta movimento{};
  movimento.lancamento.contaEntrada = entrada;
  movimento.lancamento.contaSaida = saida;
  movimento.lancamento.dataLancamento = data;
  movimento.conta = conta;
  movimento.lado = lado;
  return movimento;
}

TEST(ItensBoletimTest, OrdenadosPorContaDataELinhaSoDasContasDasLinhas)
{
  const std::vector<MovimentoConta> movimentos = {
      Movimento(15, LadoMovimento::Entrada, 15, 5, D(20)),  // 0
      Movimento(5, LadoMovimento::Saida, 15, 5, D(20)),     // 1
      Movimento(5, LadoMovimento::Entrada, 5, 0, D(10)),    // 2
      Movimento(7, LadoMovimento::Entrada, 7, 0, D(1)),     // 3: no row
      Movimento(5, LadoMovimento::Saida, 0, 5, D(10)),      // 4
  };
  const std::vector<ItemBoletim> itens = MontaItensBoletim(movimentos, {5, 15});
  ASSERT_EQ(itens.size(), 4u);
  const struct {
    WORD conta;
    WORD data;
    WORD outraConta;
    char lado;
    LONG indice;
  } esperados[] = {{5, D(10), 0, 'E', 2}, {5, D(10), 0, 'S', 4}, {5, D(20), 15, 'S', 1}, {15, D(20), 5, 'E', 0}};
  for (std::size_t i = 0; i < itens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(itens[i].conta, esperados[i].conta);
    EXPECT_EQ(itens[i].data, esperados[i].data);
    EXPECT_EQ(itens[i].outraConta, esperados[i].outraConta);
    EXPECT_EQ(itens[i].lado, esperados[i].lado);
    EXPECT_EQ(itens[i].indice, esperados[i].indice);
  }
}

// Each side of an entry from an account into itself keeps its own side:
// the bulletin once counted both as entries.
TEST(ItensBoletimTest, MesmaContaNosDoisLadosEntraESai)
{
  const std::vector<MovimentoConta> movimentos = SeparaMovimentosPorLado([] {
    tagREG_TESOURARIAPS lado1{}, lado2{};
    lado1.numero = lado2.numero = 9;
    lado1.contaEntrada = lado1.contaSaida = lado2.contaEntrada = lado2.contaSaida = 5;
    lado1.dataLancamento = D(3);
    lado2.dataVencimento = D(3);
    lado1.valor.int64 = lado2.valor.int64 = 100;
    return std::vector<tagREG_TESOURARIAPS>{lado1, lado2};
  }());
  const std::vector<ItemBoletim> itens = MontaItensBoletim(movimentos, {5});
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0].lado, LADO_ENTRADA);
  EXPECT_EQ(itens[1].lado, LADO_SAIDA);
}

TEST(ItensBoletimTest, SituacaoDeConciliacao)
{
  const struct {
    const char* nome;
    WORD entrada;
    LONG conciliacaoEntrada;
    WORD saida;
    LONG conciliacaoSaida;
    bool conciliado;
  } casos[] = {
      {"nenhum lado conciliado", 5, 0, 15, 0, false},
      {"entrada conciliada", 5, 1, 15, 0, true},
      {"saida conciliada", 5, 0, 15, 3, true},
      {"numero sem conta nao conta", 0, 2, 15, 0, false},
      {"numero negativo", 5, -1, 0, 0, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    tagREG_TESOURARIAPS lancamento{};
    lancamento.contaEntrada = caso.entrada;
    lancamento.conciliacaoEntrada = caso.conciliacaoEntrada;
    lancamento.contaSaida = caso.saida;
    lancamento.conciliacaoSaida = caso.conciliacaoSaida;
    EXPECT_EQ(LancamentoConciliado(lancamento), caso.conciliado);
    EXPECT_EQ(SituacaoAceita(lancamento, 1), caso.conciliado);
    EXPECT_EQ(SituacaoAceita(lancamento, 2), !caso.conciliado);
    EXPECT_TRUE(SituacaoAceita(lancamento, 0));
    EXPECT_TRUE(SituacaoAceita(lancamento, 7));
  }
}

TEST(ItensBoletimTest, ListaDeContas)
{
  const struct {
    const char* texto;
    std::vector<LONG> contas;
  } casos[] = {
      {nullptr, {}},
      {"", {}},
      {"\n5\n", {}},  // a list that begins with a line feed is not read
      {"5\n15\n", {5, 15}},
      {"5\n15", {5}},  // the last code has no line feed
      {"12\nabc\n", {12, 0}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto == nullptr ? "null" : caso.texto);
    EXPECT_EQ(ContasDaLista(caso.texto), caso.contas);
  }
}

}  // namespace
