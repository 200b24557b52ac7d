// The treasury movement list asked of a real VEDROL process over the tiny
// demo company: the built-in layout's file compared byte for byte with its
// kept file; for two accounts over a month the running balances the builder
// writes checked against an accountant's balances from the store's entries;
// the page-end note; and failures answered with no file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "framework/Conversoes.h"
#include "reportserver/treasury/tests/AmbienteDemoTesouraria.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr HRESULT SEM_LANCAMENTOS = 0x00040200;

class MovimentacaoPontaAPontaTest : public AmbienteDemoTesouraria {
 protected:
  // An accountant's balance of `conta` before `inicio` and at the end of
  // `fim`: the bank's opening balance and the effective entries from the
  // account's opening date, by availability date.
  std::pair<LONGLONG, LONGLONG> SaldosDoMes(WORD conta, WORD inicio, WORD fim) const
  {
    const std::map<WORD, LONGLONG> saldos = SaldosDiarios(conta, inicio, fim);
    return {saldos.at(static_cast<WORD>(inicio - 1)), saldos.at(fim)};
  }

  // A cell's amount; an empty cell is 0.
  static LONGLONG Valor(const std::string& texto)
  {
    CY valor{};
    if (!texto.empty()) {
      EXPECT_EQ(ConverteParaCY(CString(texto.c_str()), &valor), S_OK) << texto;
    }
    return valor.int64;
  }

  // November of the demo, forecasts left out, by availability date.
  static void NovembroEfetivo(PedidoSaldos& pedido)
  {
    pedido.reg.iDataInicial = D(1, 11);
    pedido.reg.iDataFinal = D(30, 11);
    pedido.reg.cPrevisao = 'N';
  }
};

TEST_F(MovimentacaoPontaAPontaTest, LeiautePadraoIgualAoEsperado)
{
  PedidoSaldos pedido(18, u"movimentacao.txt");
  NovembroEfetivo(pedido);
  pedido.Contas(u"12\n13\n");
  ASSERT_EQ(Gera(pedido), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/movimentacao.txt", Relatorio("movimentacao.txt")));
}

// Line by line the balance before is the account's previous balance (the
// accountant's opening balance on the first line), the balance after adds
// the line's movement, the available columns stay the credit limit above
// them, and the last balance is the accountant's balance at the end of the
// month. Transfers move both their accounts.
TEST_F(MovimentacaoPontaAPontaTest, SaldosCorridosBatemComORecalculoDoContador)
{
  const struct {
    const char* nome;
    const char* campos;
  } leiautes[] = {
      {"valor assinado", "campo=110|Valor|20|D\n"},
      {"entradas e saídas", "campo=111|Entrada|20|D\ncampo=112|Saída|20|D\n"},
  };
  const WORD inicio = D(1, 11);
  const WORD fim = D(30, 11);
  for (const auto& leiaute : leiautes) {
    SCOPED_TRACE(leiaute.nome);
    Leiaute("MTE", std::string("campo=101|Data|10|E\ncampo=129|Conta|12|E\n") + leiaute.campos +
                       "campo=123|Anterior|20|D\ncampo=121|Saldo|20|D\n"
                       "campo=128|Disp. anterior|20|D\ncampo=125|Disponível|20|D\n");
    const bool assinado = std::string(leiaute.campos).starts_with("campo=110");
    for (const WORD conta : {12, 13}) {
      SCOPED_TRACE(conta);
      PedidoSaldos pedido(18, u"movimentacao.txt");
      NovembroEfetivo(pedido);
      const std::u16string lista = std::u16string(conta == 12 ? u"12" : u"13") + u"\n";
      pedido.Contas(lista.c_str());
      ASSERT_EQ(Gera(pedido), S_OK);
      const Linhas linhas = LinhasDeDados(Relatorio("movimentacao.txt"));
      const auto [abertura, fechamento] = SaldosDoMes(conta, inicio, fim);

      ASSERT_GE(linhas.size(), 2u) << "a month without movement proves little";
      const std::size_t colunas = assinado ? 7 : 8;
      const std::string nomeDaConta = linhas.front()[1];
      EXPECT_FALSE(nomeDaConta.empty());
      const LONGLONG limite = Valor(linhas.front()[colunas - 2]) - Valor(linhas.front()[colunas - 4]);
      LONGLONG saldo = abertura;
      for (const std::vector<std::string>& linha : linhas) {
        ASSERT_EQ(linha.size(), colunas);
        SCOPED_TRACE(linha[0]);
        EXPECT_EQ(linha[1], nomeDaConta);
        const LONGLONG movimento = assinado ? Valor(linha[2]) : Valor(linha[2]) - Valor(linha[3]);
        EXPECT_EQ(Valor(linha[colunas - 4]), saldo);
        saldo += movimento;
        EXPECT_EQ(Valor(linha[colunas - 3]), saldo);
        EXPECT_EQ(Valor(linha[colunas - 2]) - Valor(linha[colunas - 4]), limite);
        EXPECT_EQ(Valor(linha[colunas - 1]) - Valor(linha[colunas - 3]), limite);
      }
      EXPECT_EQ(saldo, fechamento);
    }
  }
}

// Balance columns without the account's short name: they stay empty and the
// last page says why.
TEST_F(MovimentacaoPontaAPontaTest, SaldosSemCodigoDaContaFicamVaziosComAviso)
{
  Leiaute("MTE", "campo=101|Data|10|E\ncampo=110|Valor|20|D\ncampo=121|Saldo|20|D\n");
  PedidoSaldos pedido(18, u"movimentacao.txt");
  NovembroEfetivo(pedido);
  pedido.Contas(u"12\n");
  ASSERT_EQ(Gera(pedido), S_OK);
  const std::string arquivo = Relatorio("movimentacao.txt");
  const Linhas linhas = LinhasDeDados(arquivo);
  ASSERT_FALSE(linhas.empty());
  for (const std::vector<std::string>& linha : linhas)
    EXPECT_EQ(linha.at(2), "") << linha.at(0);
  EXPECT_NE(arquivo.find("Para que os Saldos sejam demonstrados, o campo \"Código da Conta\" deve estar presente no "
                         "Relatório."),
            std::string::npos);
}

TEST_F(MovimentacaoPontaAPontaTest, FalhasSemArquivo)
{
  const struct {
    const char* nome;
    const char* campos;  // null: the built-in layout
    WORD inicio;
    WORD fim;
    HRESULT esperado;  // 0: any failure
  } casos[] = {
      {"nenhum lançamento no período", nullptr, D(1, 1, 2001), D(31, 1, 2001), SEM_LANCAMENTOS},
      {"leiaute recusado", "campo=abc|Data|10|E\n", D(1, 11), D(30, 11), 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    if (caso.campos != nullptr)
      Leiaute("MTE", caso.campos);
    PedidoSaldos pedido(18, u"falha.txt");
    pedido.reg.iDataInicial = caso.inicio;
    pedido.reg.iDataFinal = caso.fim;
    const HRESULT hr = Gera(pedido);
    if (caso.esperado != 0)
      EXPECT_EQ(hr, caso.esperado);
    else
      EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    EXPECT_FALSE(Gerado("falha.txt"));
  }
}

}  // namespace
