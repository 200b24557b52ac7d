// The cash flow by customer/supplier over a small company: titles and
// settlements on the line of their customer or supplier, classified
// entries on their account's line, the side totals, the transfers, the
// result of each day and the accumulated result; what came before the
// first period whatever its place in the layout; what the request chooses
// to include; and the failures answered as failures.
#include "reportserver/treasury/CRelatorioFluxoSacadoCedente.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "reportserver/treasury/tests/AmbienteSacadoCedente.h"
#include "servers/plano/ServidorPlano.h"

namespace {

constexpr char ARQUIVO[] = "fluxo.txt";
// Daily columns of 02/03 to 11/03 (07 and 08 are a weekend), the total,
// the code text, what came before and the total of everything.
constexpr char DIAS[] =
    "campo=103|D1|22|D\ncampo=104|D2|22|D\ncampo=105|D3|22|D\ncampo=106|D4|22|D\ncampo=107|D5|22|D\n"
    "campo=108|D6|22|D\ncampo=109|D7|22|D\ncampo=110|D8|22|D\ncampo=117|Total|22|D\n";
constexpr char COMECO[] = "campo=101|Conta|60|E\ncampo=102|Nome|52|E\n";
constexpr char FIM[] = "campo=135|Código|60|E\ncampo=136|Anterior|22|D\ncampo=137|Geral|22|D\n";

class CRelatorioFluxoSacadoCedenteTest : public AmbienteSacadoCedente {
 protected:
  void SetUp() override
  {
    AmbienteSacadoCedente::SetUp();
    Leiaute("FSC", std::string(COMECO) + DIAS + FIM);
  }

  // The report of a request from 02/03/2026 by day, with everything.
  HRESULT Executa(const std::function<void(REG_VEDROLPS&)>& ajusta = {})
  {
    return ExecutaFluxo<CRelatorioFluxoSacadoCedente>(11, ajusta);
  }
};

// Each line's cells from the first period on: eight days, the total, the
// code text, what came before and the total of everything.
TEST_F(CRelatorioFluxoSacadoCedenteTest, ValoresPorLinhaEDia)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  // day:                 02/03   03/03   04/03   05/03   06/03   09/03   10/03   11/03
  const std::map<std::string, Valores> esperado = {
      {"ENTRADAS CONTAS A RECEBER", {" ", " ", " ", " ", " ", " ", " ", " ", " ", "", " ", " "}},
      {"1.1.01", {"0,00", "0,00", "0,00", "150,00", "0,00", "0,00", "250,00", "0,00", "400,00", "CLI-ALFA", "60,00",
                  "460,00"}},
      {"1.1.02", {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "CLI-BETA", "0,00", "0,00"}},
      {"3.9", {"0,00", "250,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "250,00", "REC-DIV", "0,00",
               "250,00"}},
      {"TOTAL ENTRADAS", {"0,00", "250,00", "0,00", "150,00", "0,00", "0,00", "250,00", "0,00", "650,00", "", "60,00",
                          "710,00"}},
      {"2.1.01", {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "90,00", "90,00", "FOR-GAMA", "0,00",
                  "90,00"}},
      {"4.9", {"0,00", "0,00", "80,00", "0,00", "0,00", "0,00", "0,00", "0,00", "80,00", "DES-DIV", "0,00", "80,00"}},
      {"TOTAL SAÍDAS", {"0,00", "0,00", "80,00", "0,00", "0,00", "0,00", "0,00", "90,00", "170,00", "", "0,00",
                        "170,00"}},
      {"ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
       {"0,00", "0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "0,00", "200,00", "", "0,00", "200,00"}},
      {"SAÍDAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
       {"0,00", "0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "0,00", "200,00", "", "0,00", "200,00"}},
      {"RESULTADO", {"0,00", "250,00", "-80,00", "150,00", "0,00", "0,00", "250,00", "-90,00", " ", " ", " ", " "}},
      {"ACUMULADO",
       {"1.100,00", "1.350,00", "1.270,00", "1.420,00", "1.420,00", "1.420,00", "1.670,00", "1.580,00", " ", " ", " ",
        " "}},
  };
  for (const auto& [titulo, valores] : esperado) {
    SCOPED_TRACE(titulo);
    ASSERT_TRUE(linhas.contains(titulo));
    EXPECT_EQ(Periodos(linhas.at(titulo)), valores);
  }
  EXPECT_FALSE(linhas.contains("3.1")) << "an account outside the customer/supplier list is no line";
}

struct CasoAnterior {
  const char* nome;
  std::string campos;
  std::size_t celula;  // of field 136; 137 follows it
};

class CRelatorioFluxoSacadoCedenteAnteriorTest : public CRelatorioFluxoSacadoCedenteTest,
                                                 public testing::WithParamInterface<CasoAnterior> {};

// Wherever the column of what came before stands, the side's total holds
// the sum of its lines.
TEST_P(CRelatorioFluxoSacadoCedenteAnteriorTest, TotalDoAnteriorNaoDependeDoLeiaute)
{
  Leiaute("FSC", GetParam().campos);
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("TOTAL ENTRADAS"));
  ASSERT_TRUE(linhas.contains("1.1.01"));
  const std::size_t celula = GetParam().celula;
  EXPECT_EQ(linhas.at("1.1.01").at(celula), "60,00");
  EXPECT_EQ(linhas.at("TOTAL ENTRADAS").at(celula), "60,00");
  EXPECT_EQ(linhas.at("TOTAL ENTRADAS").at(celula + 1), "710,00");
}

constexpr char ANTERIOR[] = "campo=136|Anterior|22|D\ncampo=137|Geral|22|D\n";

INSTANTIATE_TEST_SUITE_P(
    Leiautes, CRelatorioFluxoSacadoCedenteAnteriorTest,
    testing::Values(CasoAnterior{"AntesDosPeriodos", std::string(COMECO) + ANTERIOR + DIAS, 2},
                    CasoAnterior{"DepoisDosPeriodos", std::string(COMECO) + DIAS + ANTERIOR, 11}),
    [](const testing::TestParamInfo<CasoAnterior>& info) { return info.param.nome; });

// A line whose only amount came before the first period has movement.
TEST_F(CRelatorioFluxoSacadoCedenteTest, SoOAnteriorEMovimento)
{
  Leiaute("FSC", "campo=101|Conta|60|E\ncampo=103|D1|22|D\ncampo=136|Anterior|22|D\n");
  ASSERT_EQ(Executa([](REG_VEDROLPS& pedido) { pedido.cListarApenasClassificacao = 1; }), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("1.1.01"));
  EXPECT_EQ(linhas.at("1.1.01"), (Valores{"1.1.01", "0,00", "60,00"}));
  EXPECT_EQ(linhas.at("TOTAL ENTRADAS"), (Valores{"TOTAL ENTRADAS", "0,00", "60,00"}));
  EXPECT_FALSE(linhas.contains("1.1.02"));
}

struct CasoOQue {
  const char* nome;
  WORD oQue;
  Valores alfa;  // line 1.1.01, eight days
  const char* situacao;
};

class CRelatorioFluxoSacadoCedenteOQueTest : public CRelatorioFluxoSacadoCedenteTest,
                                             public testing::WithParamInterface<CasoOQue> {};

// Realised: the settlement; open: what the title still has to pay;
// anything else: nothing. The header names the choice.
TEST_P(CRelatorioFluxoSacadoCedenteOQueTest, OQueOsValoresIncluem)
{
  Leiaute("FSC", std::string(COMECO) + DIAS);
  ASSERT_EQ(Executa([](REG_VEDROLPS& pedido) { pedido.iPonteiroHistorico = GetParam().oQue; }), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("1.1.01"));
  const std::vector<std::string>& alfa = linhas.at("1.1.01");
  EXPECT_EQ(Valores(alfa.begin() + 2, alfa.begin() + 10), GetParam().alfa);
  EXPECT_NE(Relatorio(ARQUIVO).find(std::string(" - Situação: ") + GetParam().situacao), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoSacadoCedenteOQueTest,
    testing::Values(CasoOQue{"Realizados", FLUXO_REALIZADO,
                             {"0,00", "0,00", "0,00", "150,00", "0,00", "0,00", "0,00", "0,00"}, "Recebidos/Pagos"},
                    CasoOQue{"Abertos", FLUXO_ABERTO,
                             {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "250,00", "0,00"}, "Abertos"},
                    CasoOQue{"Nenhum", 3, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "Todos"}),
    [](const testing::TestParamInfo<CasoOQue>& info) { return info.param.nome; });

struct CasoSelecao {
  const char* nome;
  BYTE filtro;        // cStatusSomounoSaldo
  Valores alfa;       // line 1.1.01: 05/03 and 10/03
  Valores transferencias;  // 05/03 of the entry and exit lines
};

class CRelatorioFluxoSacadoCedenteSelecaoTest : public CRelatorioFluxoSacadoCedenteTest,
                                                public testing::WithParamInterface<CasoSelecao> {};

// With the filter on (exactly 1) only bank 15 counts: titles, the
// settlement and the entries of bank 5 go, and of the transfer from bank 5
// into bank 15 only its entry side stays.
TEST_P(CRelatorioFluxoSacadoCedenteSelecaoTest, SoAsContasListadas)
{
  ASSERT_EQ(Executa([](REG_VEDROLPS& pedido) {
              pedido.cStatusSomounoSaldo = GetParam().filtro;
              pedido.iCarteiraCobranca = 0;
              pedido.bsContas.Guarda(SysAllocString(u"15\n"));
            }),
            S_OK);
  const auto linhas = PorTitulo();
  EXPECT_EQ((Valores{linhas.at("1.1.01").at(5), linhas.at("1.1.01").at(8)}), GetParam().alfa);
  EXPECT_EQ((Valores{linhas.at("ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES").at(5),
                     linhas.at("SAÍDAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES").at(5)}),
            GetParam().transferencias);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoSacadoCedenteSelecaoTest,
    testing::Values(CasoSelecao{"Filtrada", 1, {"0,00", "0,00"}, {"200,00", "0,00"}},
                    CasoSelecao{"OutroValorNaoFiltra", 2, {"150,00", "250,00"}, {"200,00", "200,00"}}),
    [](const testing::TestParamInfo<CasoSelecao>& info) { return info.param.nome; });

class CRelatorioFluxoSacadoCedenteFalhaTest : public CRelatorioFluxoSacadoCedenteTest,
                                              public testing::WithParamInterface<CasoFalhaFluxo> {};

// A failing call is the answer (the opening balance's too, not "nothing to
// print"), and no file is written.
TEST_P(CRelatorioFluxoSacadoCedenteFalhaTest, FalhaDoServidorEARespostaSemArquivo)
{
  m_falhas->FalhaNaChamada(GetParam().servidor, GetParam().metodo, E_FAIL, GetParam().vezes);
  EXPECT_EQ(Executa(), E_FAIL);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoSacadoCedenteFalhaTest,
    testing::Values(CasoFalhaFluxo{"SaldoInicial", SERVIDOR_TESOURARIA, "BuscaQuantidade", 1},
                    CasoFalhaFluxo{"ListaDoPlano", SERVIDOR_PLANO, "BuscaListaContas"},
                    CasoFalhaFluxo{"ContaDoPlano", SERVIDOR_PLANO, "Le"},
                    CasoFalhaFluxo{"ClassificacaoDoLancamento", SERVIDOR_TESOURARIA, "BuscaContas"},
                    CasoFalhaFluxo{"Lancamentos", SERVIDOR_TESOURARIA, "BuscaRegistros"},
                    CasoFalhaFluxo{"BaixasDoTitulo", SERVIDOR_RECPAG, "BuscaRegistrosBaixa"},
                    CasoFalhaFluxo{"Titulos", SERVIDOR_RECPAG, "BuscaRegistros"}),
    [](const testing::TestParamInfo<CasoFalhaFluxo>& info) { return info.param.nome; });

}  // namespace
