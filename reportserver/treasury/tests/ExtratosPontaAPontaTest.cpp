// The treasury statements asked of a real VEDROL process over the tiny demo
// company: each layout's file compared byte for byte with its kept file,
// and for two accounts over a month every running balance recomputed from
// the store's entries as an accountant would, the last one being the
// account's balance at the end of the month.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/treasury/tests/AmbienteDemoTesouraria.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

class ExtratosPontaAPontaTest : public AmbienteDemoTesouraria {
 protected:
  static std::string Reais(LONGLONG valor) { return std::string(FormataValorDecimais(CY{.int64 = valor}, 2)); }
};

TEST_F(ExtratosPontaAPontaTest, TresLeiautesIgualAoEsperado)
{
  const struct {
    BYTE escolha;
    const char* esperado;
  } casos[] = {{1, "/extrato-data.txt"}, {2, "/extrato-forma.txt"}, {3, "/extrato-transacao.txt"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PedidoSaldos pedido(14, u"extrato.txt");
    pedido.reg.iDataInicial = D(1, 11);
    pedido.reg.iDataFinal = D(30, 11);
    pedido.reg.cIncideCPMF = caso.escolha;
    pedido.reg.cListarApenasClassificacao = 1;
    pedido.Contas(u"12\n13\n");
    ASSERT_EQ(Gera(pedido), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR) + caso.esperado, Relatorio("extrato.txt")));
  }
}

TEST_F(ExtratosPontaAPontaTest, ResumoPorFormaIgualAoEsperado)
{
  PedidoSaldos pedido(14, u"resumo.txt");
  pedido.reg.iDataInicial = D(1, 11);
  pedido.reg.iDataFinal = D(30, 11);
  pedido.reg.cIncideCPMF = 2;
  pedido.reg.cStatusEmitido = 1;
  ASSERT_EQ(Gera(pedido), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/extrato-resumo.txt", Relatorio("resumo.txt")));
}

// Lines by availability date: after the last line of each day the running
// balance is the accountant's balance of that day; the account's total
// carries the balance at the end of the month.
TEST_F(ExtratosPontaAPontaTest, SaldosCorridosBatemComORecalculoDoContador)
{
  Leiaute("FSD", "campo=103|Data|10|E\ncampo=120|Conta|30|E\ncampo=110|Valor|20|D\ncampo=121|Saldo|20|D\n"
                 "campo=123|Anterior|20|D\n");
  const WORD inicio = D(1, 11);
  const WORD fim = D(30, 11);
  for (const WORD conta : {12, 13}) {
    SCOPED_TRACE(conta);
    PedidoSaldos pedido(14, u"extrato.txt");
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    pedido.reg.cIncideCPMF = 1;
    pedido.reg.cPrevisao = 'N';
    const std::u16string lista = std::u16string(conta == 12 ? u"12" : u"13") + u"\n";
    pedido.Contas(lista.c_str());
    ASSERT_EQ(Gera(pedido), S_OK);
    const Linhas linhas = LinhasDeDados(Relatorio("extrato.txt"));
    const std::map<WORD, LONGLONG> saldos = SaldosDiarios(conta, inicio, fim);

    std::map<std::string, std::string> ultimoSaldoDoDia;
    std::string saldoAnterior;
    std::string totalDaConta;
    int lancamentos = 0;
    for (const std::vector<std::string>& linha : linhas) {
      ASSERT_EQ(linha.size(), 5u);
      if (linha[0].find("SALDO ANTERIOR") != std::string::npos)
        saldoAnterior = linha[3];
      else if (linha[0].find("TOTAL DA CONTA") != std::string::npos)
        totalDaConta = linha[3];
      else if (linha[0].size() == 8 && linha[0][2] == '/') {
        ultimoSaldoDoDia[linha[0]] = linha[3];
        ++lancamentos;
      }
    }
    EXPECT_GE(lancamentos, 2) << "a month without movement proves little";
    EXPECT_EQ(saldoAnterior, Reais(saldos.at(static_cast<WORD>(inicio - 1))));
    for (const auto& [dia, saldo] : ultimoSaldoDoDia) {
      SCOPED_TRACE(dia);
      const WORD data = StringParaData(dia.c_str());
      EXPECT_EQ(saldo, Reais(saldos.at(data)));
    }
    EXPECT_EQ(totalDaConta, Reais(saldos.at(fim)));
  }
}

}  // namespace
