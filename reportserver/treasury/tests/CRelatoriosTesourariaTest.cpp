// The treasury statements over the small test company: each account's
// running balance, available balance and totals against a hand
// computation, in the three layouts and the summary mode; transfers once
// per account; the groups and their totals; branches numbered past 999;
// and every failure answered as a failure, with no file.
#include "reportserver/treasury/CRelatoriosTesouraria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "brastiel/Leiaute.h"
#include "reportserver/treasury/tests/AmbienteFalhasSaldos.h"
#include "servers/contasbancarias/ServidorContasBancarias.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/fixtures/Fixture.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/plano/ServidorPlano.h"

namespace {

constexpr char ARQUIVO[] = "extrato.txt";
// Date, document, value, in, out, balance, before, available, available before.
constexpr char CAMPOS[] =
    "campo=103|Data|10|E\ncampo=114|Documento|15|E\ncampo=110|Valor|20|D\ncampo=111|Entradas|20|D\n"
    "campo=112|Saidas|20|D\ncampo=121|Saldo|20|D\ncampo=123|Anterior|20|D\ncampo=125|Disponivel|20|D\n"
    "campo=128|Disp. anterior|20|D\n";

class CRelatoriosTesourariaTest : public AmbienteFalhasSaldos {
 protected:
  HRESULT Executa(PedidoSaldos& pedido)
  {
    CRelatoriosTesouraria relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return relatorio.ExtratoDoPedido(pedido.reg);
  }

  // The data lines of a run that must succeed, in layout `escolha`.
  Linhas Extrato(BYTE escolha, const std::function<void(PedidoSaldos&)>& ajusta = {})
  {
    for (const char* codigo : {"FSD", "TFP", "TRA"})
      Leiaute(codigo, CAMPOS);
    PedidoSaldos pedido(14, u"extrato.txt");
    pedido.reg.cIncideCPMF = escolha;
    if (ajusta)
      ajusta(pedido);
    EXPECT_EQ(Executa(pedido), S_OK);
    return LinhasDeDados(Relatorio(ARQUIVO));
  }
};

// Account 5 opens with 1.000,00 and February's 100,00 and a limit of
// 500,00; takes 250,00 in, pays 80,00 and sends 300,00 to 15 in March.
// 15 and 51 have no limit for this user; 15 receives the 300,00 once and
// 51 receives 40,00.
const Linhas POR_DATA = {
    {"CONTA: BCO5 - 1234-5 - Banco Cinco - 0001", " ", " ", " ", " ", " ", " ", " ", " "},
    {"SALDO ANTERIOR: ", " ", " ", " ", " ", "1.100,00", " ", " ", " "},
    {"10/03/26", "DEP 0002", "250,00", "250,00", "", "1.350,00", "1.100,00", "1.850,00", "1.600,00"},
    {"15/03/26", "", "-80,00", "", "80,00", "1.270,00", "1.350,00", "1.770,00", "1.850,00"},
    {"20/03/26", "", "-300,00", "300,00", "300,00", "970,00", "1.270,00", "1.470,00", "1.770,00"},
    {"TOTAL DA CONTA", " ", "-130,00", "550,00", "380,00", "970,00", "1.270,00", "1.470,00", "1.770,00"},
    {"CONTA: BCO15 - 9876-0 - Banco Quinze - 0002", " ", " ", " ", " ", " ", " ", " ", " "},
    {"SALDO ANTERIOR: ", " ", " ", " ", " ", "0,00", " ", " ", " "},
    {"20/03/26", "", "300,00", "300,00", "300,00", "300,00", "0,00", "300,00", "0,00"},
    {"TOTAL DA CONTA", " ", "300,00", "300,00", "300,00", "300,00", "0,00", "300,00", "0,00"},
    {"CONTA: BCO51 -  - Banco Cinquenta e Um - ", " ", " ", " ", " ", " ", " ", " ", " "},
    {"SALDO ANTERIOR: ", " ", " ", " ", " ", "0,00", " ", " ", " "},
    {"12/03/26", "", "40,00", "40,00", "", "40,00", "0,00", "40,00", "0,00"},
    {"TOTAL DA CONTA", " ", "40,00", "40,00", "0,00", "40,00", "0,00", "40,00", "0,00"},
    // The available and previous balances of the last account are not the
    // report's: they stay empty.
    {"TOTAL GERAL", " ", "210,00", "890,00", "680,00", "1.310,00", " ", " ", " "},
};

TEST_F(CRelatoriosTesourariaTest, SaldoCorridoDisponivelETotaisPorConta) { EXPECT_EQ(Extrato(1), POR_DATA); }

// By payment form and by transaction (all of them alike here, and neither
// key field chosen): the document number orders the entries, the balances
// follow that order and end where the dates' order ends.
TEST_F(CRelatoriosTesourariaTest, OutrasOrdensLevamAoMesmoSaldo)
{
  for (const BYTE escolha : {2, 3}) {
    SCOPED_TRACE(escolha);
    const Linhas linhas = Extrato(escolha);
    ASSERT_EQ(linhas.size(), POR_DATA.size());
    const Linhas conta5(linhas.begin() + 2, linhas.begin() + 6);
    const Linhas esperadas = {
        {"15/03/26", "", "-80,00", "", "80,00", "1.020,00", "1.100,00", "1.520,00", "1.600,00"},
        {"20/03/26", "", "-300,00", "300,00", "300,00", "720,00", "1.020,00", "1.220,00", "1.520,00"},
        {"10/03/26", "DEP 0002", "250,00", "250,00", "", "970,00", "720,00", "1.470,00", "1.220,00"},
        {" ", " ", "-130,00", "550,00", "380,00", "970,00", "720,00", "1.470,00", "1.220,00"},
    };
    EXPECT_EQ(conta5, esperadas);
  }
}

// The group totals of each day add up to the account's.
TEST_F(CRelatoriosTesourariaTest, TotalPorGrupoFechaCadaDia)
{
  const Linhas linhas = Extrato(1, [](PedidoSaldos& p) { p.reg.cListarApenasClassificacao = 1; });
  std::vector<std::string> grupos;
  for (const std::vector<std::string>& linha : linhas)
    if (linha.at(0) == "TOTAL")
      grupos.push_back(linha.at(2) + " " + linha.at(5));
  const std::vector<std::string> esperados = {"250,00 1.350,00", "-80,00 1.270,00", "-300,00 970,00", "300,00 300,00",
                                              "40,00 40,00"};
  EXPECT_EQ(grupos, esperados);
}

// Out of the layouts: the server's order, and the labels meant for the key
// field are not shown while their values are.
TEST_F(CRelatoriosTesourariaTest, SemLeiauteOsRotulosSomemEOsValoresFicam)
{
  Leiaute(std::string(NOME_LEIAUTE_SEM_CODIGO), CAMPOS);
  const Linhas linhas = Extrato(0);
  ASSERT_EQ(linhas.size(), POR_DATA.size());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    SCOPED_TRACE(i);
    const bool rotulo = POR_DATA[i][0].find_first_of("CST") == 0;
    EXPECT_EQ(linhas[i][0], rotulo ? " " : POR_DATA[i][0]);
    EXPECT_EQ(std::vector<std::string>(linhas[i].begin() + 1, linhas[i].end()),
              std::vector<std::string>(POR_DATA[i].begin() + 1, POR_DATA[i].end()));
  }
}

TEST_F(CRelatoriosTesourariaTest, ResumoUmaLinhaPorFormaDePagamento)
{
  const Linhas linhas = Extrato(1, [](PedidoSaldos& p) { p.reg.cStatusEmitido = 1; });
  const Linhas esperadas = {
      POR_DATA[0],
      POR_DATA[1],
      {"", "", "-130,00", "250,00", "380,00", "970,00", "1.100,00", "", ""},
      {"TOTAL DA CONTA", " ", "-130,00", "250,00", "380,00", "970,00", "1.100,00", "1.470,00", "1.600,00"},
      POR_DATA[6],
      POR_DATA[7],
      {"", "", "300,00", "300,00", "", "300,00", "0,00", "", ""},
      {"TOTAL DA CONTA", " ", "300,00", "300,00", "0,00", "300,00", "0,00", "300,00", "0,00"},
      POR_DATA[10],
      POR_DATA[11],
      {"", "", "40,00", "40,00", "", "40,00", "0,00", "", ""},
      POR_DATA[13],
      {"TOTAL GERAL", " ", "210,00", "590,00", "380,00", "1.310,00", " ", " ", " "},
  };
  EXPECT_EQ(linhas, esperadas);
}

// An entry whose two sides are account 5 used to count as a payment only,
// lowering the balance by its value: it now comes in and goes out.
TEST_F(CRelatoriosTesourariaTest, MesmaContaNosDoisLadosNaoMudaOSaldo)
{
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Lancamento(Lancamento(7, 5, 5, D(11, 3), 70));
  }
  const Linhas linhas = Extrato(1);
  ASSERT_GE(linhas.size(), 6u);
  // In either order: the two lines are equal in all but their side.
  Linhas dia11(linhas.begin() + 3, linhas.begin() + 5);
  for (std::vector<std::string>& linha : dia11)
    linha.resize(5);
  std::sort(dia11.begin(), dia11.end());
  const Linhas esperadas = {{"11/03/26", "", "-70,00", "70,00", "70,00"}, {"11/03/26", "", "70,00", "70,00", "70,00"}};
  EXPECT_EQ(dia11, esperadas);
  EXPECT_EQ(linhas.at(4).at(5), "1.350,00");
  EXPECT_EQ(linhas.at(7).at(0), "TOTAL DA CONTA");
  EXPECT_EQ(linhas.at(7).at(5), "970,00");
}

// Branch numbers of 1,000 and more are read and kept like any other.
TEST_F(CRelatoriosTesourariaTest, FilialAcimaDeMilNaLinha)
{
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Filial(1200, "Filial Distante");
    tagREG_TESOURARIAPS lancamento = Lancamento(8, 51, 0, D(13, 3), 10);
    lancamento.filial = 1200;
    fixture.Lancamento(lancamento);
  }
  Leiaute("FSD", "campo=103|Data|10|E\ncampo=106|Filial|6|E\ncampo=140|Nome|20|E\ncampo=141|Nome|20|E\n");
  PedidoSaldos pedido(14, u"extrato.txt");
  pedido.reg.cIncideCPMF = 1;
  ASSERT_EQ(Executa(pedido), S_OK);
  const Linhas linhas = LinhasDeDados(Relatorio(ARQUIVO));
  const std::vector<std::string> esperada = {"13/03/26", "1200", "Filial Distante", "Filial Distante"};
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), esperada), linhas.end());
}

TEST_F(CRelatoriosTesourariaTest, NadaNoPeriodoNaoGeraArquivo)
{
  for (const char* codigo : {"FSD"})
    Leiaute(codigo, CAMPOS);
  PedidoSaldos pedido(14, u"extrato.txt");
  pedido.reg.cIncideCPMF = 1;
  pedido.reg.iDataInicial = D(1, 6);
  pedido.reg.iDataFinal = D(30, 6);
  EXPECT_EQ(Executa(pedido), EXTRATO_SEM_LANCAMENTOS);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

TEST_F(CRelatoriosTesourariaTest, FalhasSaoRespondidasComoFalhasSemArquivo)
{
  ConfereFalhas({14, u"extrato.txt", u"../extrato.txt", [this](PedidoSaldos& p) { return Executa(p); },
                 [this](PedidoSaldos& p) {
                   Leiaute("FSD", CAMPOS);
                   p.reg.cIncideCPMF = 1;
                 }},
                {{"conta do plano ilegível no cabeçalho",
                  [](PedidoSaldos&) { Falhas::DoProcesso().FalhaNaChamada(SERVIDOR_PLANO, "Le", E_ACCESSDENIED); },
                  E_ACCESSDENIED},
                 {"histórico ilegível",
                  [this](PedidoSaldos&) {
                    Leiaute("FSD", "campo=109|Hist|6|E\n");
                    Falhas::DoProcesso().FalhaNaChamada(SERVIDOR_HISTORICOS, "Le", E_OUTOFMEMORY);
                  },
                  E_OUTOFMEMORY},
                 {"filial ilegível",
                  [this](PedidoSaldos&) {
                    Leiaute("FSD", "campo=106|Filial|6|E\n");
                    Falhas::DoProcesso().FalhaNaChamada(SERVIDOR_FILIAL, "Le", E_HANDLE);
                  },
                  E_HANDLE}});
}

}  // namespace
