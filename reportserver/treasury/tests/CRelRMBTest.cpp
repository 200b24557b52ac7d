// The bank balances and limits: the summary of every bank (statement
// balance, entries not reconciled, available balance), the entries under
// each selected bank with a running balance, the reconciled entries left
// out, an entry whose two sides are the bank; nothing to print; and every
// failure answered as a failure, with no file.
#include "reportserver/treasury/CRelRMB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "reportserver/treasury/tests/AmbienteFalhasSaldos.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/saldobancario/ServidorSaldoBancario.h"

namespace {

constexpr char ARQUIVO[] = "limites.txt";

class CRelRMBTest : public AmbienteFalhasSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    FixtureContasBancarias bancos(Caminho(), EMPRESA_SALDOS);
    _REG_BANCO_ps cinco = Banco("Banco Cinco", "1234-5", "0001", 1000, 500);
    PoeTexto(cinco.tipo, "Conta Corrente");
    cinco.taxa.int64 = 25000;  // 2,5 %
    cinco.vencimentoLimite = D(30, 6);
    const WORD matriz[] = {1};
    bancos.Conta(5, cinco, matriz);
    bancos.SaldoExtrato(5, D(28, 2), 1100 * REAIS);
    bancos.SaldoExtrato(5, D(31, 3), 1290 * REAIS);  // the last one before today, 15/04
    bancos.SaldoExtrato(5, D(30, 4), 9999 * REAIS);  // after today
  }

  HRESULT Executa(PedidoSaldos& pedido)
  {
    CRelRMB relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return relatorio.SaldosBancarios(pedido.reg);
  }

  template <class Ajuste>
  Linhas Limites(Ajuste&& ajusta)
  {
    PedidoSaldos pedido(34, u"limites.txt");
    ajusta(pedido);
    EXPECT_EQ(Executa(pedido), S_OK);
    return LinhasDeDados(Relatorio(ARQUIVO));
  }
  Linhas Limites() { return Limites([](PedidoSaldos&) {}); }

  // The fields 101, 107 and 108 of the entry lines (those after the
  // summary).
  static Linhas Lancamentos(const Linhas& linhas)
  {
    Linhas lancamentos;
    for (std::size_t i = 4; i < linhas.size(); ++i)
      lancamentos.push_back({linhas[i].at(0), linhas[i].at(6), linhas[i].at(7)});
    return lancamentos;
  }
};

// The captions of the first table (the file shows them without the mark
// byte that sets them apart).
const std::vector<std::string> TITULOS = {"BANCO",       "TIPO",        "TAXA",
                                          "LIMITE",      "VENCIMENTO LIMITE", "SALDO BANCO",
                                          "TOT. NÃO CONCILIADO", "SALDO DISPONÍVEL"};

// Bank 5's statement shows 1.290,00 on 31/03; March's entries not yet
// reconciled take 250,00 in and 80,00 and 300,00 out. Banks without a
// statement start from their opening balance.
TEST_F(CRelRMBTest, ResumoDosBancosELancamentosPendentesComSaldo)
{
  const Linhas linhas = Limites();
  ASSERT_EQ(linhas.size(), 9u);
  EXPECT_EQ(linhas[0], TITULOS);
  EXPECT_EQ(linhas[1], (std::vector<std::string>{"Banco Cinco", "Conta Corrente", "2,50%", "500,00", "30/06/26",
                                                  "1.290,00", "-130,00", "1.160,00"}));
  EXPECT_EQ(linhas[2], (std::vector<std::string>{"Banco Quinze", "", "0,00%", "300,00", "00/00/00", "2.000,00",
                                                  "300,00", "2.300,00"}));
  EXPECT_EQ(linhas[3], (std::vector<std::string>{"Banco Cinquenta e Um", "", "0,00%", "70,00", "00/00/00", "0,00",
                                                  "40,00", "40,00"}));
  EXPECT_EQ(Lancamentos(linhas), (Linhas{{"0326-000002", "250,00", "1.540,00"},
                                         {"0326-000003", "-80,00", "1.460,00"},
                                         {"0326-000004", "-300,00", "1.160,00"},
                                         {"0326-000004", "300,00", "2.300,00"},
                                         {"0326-000005", "40,00", "40,00"}}));
  EXPECT_EQ(linhas[4][2], "10/03/26");
}

TEST_F(CRelRMBTest, SelecaoDeBancosSoNaSegundaParte)
{
  const struct {
    const char* caso;
    const char16_t* contas;
    std::vector<std::string> lancamentos;
  } casos[] = {
      {"um banco", u"15\n", {"0326-000004"}},
      {"dois bancos", u"51\n5\n", {"0326-000002", "0326-000003", "0326-000004", "0326-000005"}},
      {"sem a quebra de linha final nada casa", u"5", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const Linhas linhas = Limites([&](PedidoSaldos& p) { p.Contas(caso.contas); });
    ASSERT_GE(linhas.size(), 4u);  // the summary lists every bank
    std::vector<std::string> lancamentos;
    for (const std::vector<std::string>& lancamento : Lancamentos(linhas))
      lancamentos.push_back(lancamento[0]);
    EXPECT_EQ(lancamentos, caso.lancamentos);
  }
}

TEST_F(CRelRMBTest, LancamentoConciliadoFicaDeForaEOMesmoBancoNosDoisLadosContaUmaVezNegativo)
{
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_TESOURARIAPS conciliado = Lancamento(3, 0, 5, D(15, 3), 80);
    conciliado.conciliacaoSaida = 12;
    fixture.Lancamento(conciliado);
    fixture.Lancamento(Lancamento(7, 51, 51, D(25, 3), 10));
  }
  const Linhas linhas = Limites([](PedidoSaldos& p) { p.Contas(u"5\n51\n"); });
  EXPECT_EQ(linhas[1][7], "1.240,00");  // 1.290,00 + 250,00 − 300,00
  EXPECT_EQ(linhas[3][7], "30,00");     // 40,00 − 10,00
  EXPECT_EQ(Lancamentos(linhas), (Linhas{{"0326-000002", "250,00", "1.540,00"},
                                         {"0326-000004", "-300,00", "1.240,00"},
                                         {"0326-000005", "40,00", "40,00"},
                                         {"0326-000007", "-10,00", "30,00"}}));
}

// A transfer between banks 5 and 15 is printed under both: its history,
// complement included, is the same in both lines and each entry is read
// once from the treasury.
TEST_F(CRelRMBTest, TransferenciaEntreBancosLidaUmaVezEComOMesmoHistorico)
{
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_TESOURARIAPS transferencia = Lancamento(4, 15, 5, D(20, 3), 300);
    transferencia.historico = 7;
    transferencia.complemento = 1;
    fixture.Lancamento(transferencia, "TED 77");
  }
  m_falhas->LigaRegistro(true);
  const Linhas linhas = Limites();
  std::vector<std::string> historicos;
  for (std::size_t i = 4; i < linhas.size(); ++i)
    if (linhas[i].at(0) == "0326-000004")
      historicos.push_back(linhas[i].at(5));
  EXPECT_EQ(historicos, (std::vector<std::string>{"Depósito TED 77", "Depósito TED 77"}));
  std::map<std::string, int> leituras;
  for (const ChamadaServidor& chamada : m_falhas->Chamadas())
    if (chamada.servidor == SERVIDOR_TESOURARIA && chamada.metodo == "BuscaLancamento")
      ++leituras[chamada.argumentos];
  EXPECT_EQ(leituras.size(), 4u);  // entries 2, 3, 4 and 5
  for (const auto& [chave, vezes] : leituras)
    EXPECT_EQ(vezes, 1) << chave;
}

TEST_F(CRelRMBTest, PeriodoSemPendenciasNadaAImprimirESemArquivo)
{
  PedidoSaldos pedido(34, u"limites.txt");
  pedido.reg.iDataInicial = D(1, 6);
  pedido.reg.iDataFinal = D(30, 6);
  EXPECT_EQ(Executa(pedido), SALDOS_SEM_PENDENCIAS);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

TEST_F(CRelRMBTest, FalhasSaoRespondidasComoFalhasSemArquivo)
{
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_TESOURARIAPS comHistorico = Lancamento(2, 5, 0, D(10, 3), 250);
    comHistorico.historico = 7;
    fixture.Lancamento(comHistorico);
  }
  const auto falha = [](std::string_view servidor, const char* metodo, HRESULT resultado) {
    return [=](PedidoSaldos&) { Falhas::DoProcesso().FalhaNaChamada(servidor, metodo, resultado); };
  };
  ConfereFalhas(
      {34, u"limites.txt", u"sub/limites.txt", [this](PedidoSaldos& p) { return Executa(p); }},
      {{"registros dos lançamentos ilegíveis", falha(SERVIDOR_TESOURARIA, "BuscaRegistros", E_OUTOFMEMORY),
        E_OUTOFMEMORY},
       {"lista de bancos do plano", falha(SERVIDOR_PLANO, "BuscaListaContas", E_ACCESSDENIED), E_ACCESSDENIED},
       {"saldo do extrato", falha(SERVIDOR_SALDO_BANCARIO, "BuscaSaldoExtrato", E_FAIL), E_FAIL},
       {"início do servidor de saldos", falha(SERVIDOR_SALDO_BANCARIO, "Inicializa", E_ACCESSDENIED),
        E_ACCESSDENIED},
       {"histórico", falha(SERVIDOR_HISTORICOS, "Le", E_HANDLE), E_HANDLE}});
}

}  // namespace
