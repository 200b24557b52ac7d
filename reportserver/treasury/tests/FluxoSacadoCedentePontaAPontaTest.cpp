// The cash flow by customer/supplier asked of a real VEDROL process: each
// period kind (weeks across a month end, ten-day spans across a year end)
// and the opening balance per period compared byte for byte with its kept
// file; three lines on three days recomputed from the store's own rows as
// an accountant would, to the cent; and every column's side totals equal
// to the sum of their lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reportserver/treasury/tests/AmbienteSacadoCedente.h"

namespace {

constexpr char CAMPOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=136|Anterior|22|D\ncampo=103|P1|22|D\ncampo=104|P2|22|D\n"
    "campo=105|P3|22|D\ncampo=106|P4|22|D\ncampo=107|P5|22|D\ncampo=108|P6|22|D\ncampo=109|P7|22|D\n"
    "campo=110|P8|22|D\ncampo=117|Total|22|D\ncampo=137|Geral|22|D\ncampo=135|Código|60|E\n";

class FluxoSacadoCedentePontaAPontaTest : public AmbienteSacadoCedente {
 protected:
  void SetUp() override
  {
    AmbienteSacadoCedente::SetUp();
    Leiaute("FSC", CAMPOS);
  }

  HRESULT Gera(BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    return GeraFluxo(11, tipo, inicio, oQue, porPeriodo);
  }
};

class FluxoSacadoCedenteEsperadoTest : public FluxoSacadoCedentePontaAPontaTest,
                                       public testing::WithParamInterface<CasoFluxoEsperado> {};

TEST_P(FluxoSacadoCedenteEsperadoTest, IgualAoEsperado) { ConfereComEsperado(11, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Casos, FluxoSacadoCedenteEsperadoTest,
    testing::Values(
        CasoFluxoEsperado{"fluxo-pessoas-diario.txt", PERIODO_DIARIO, D(2, 3), FLUXO_TODOS, 0},
        CasoFluxoEsperado{"fluxo-pessoas-semanal.txt", PERIODO_SEMANAL, D(25, 2), FLUXO_TODOS, 0},
        CasoFluxoEsperado{"fluxo-pessoas-decendial.txt", PERIODO_DECENDIAL, D(25, 12, 2025), FLUXO_TODOS, 0},
        CasoFluxoEsperado{"fluxo-pessoas-quinzenal.txt", PERIODO_QUINZENAL, D(20, 2), FLUXO_TODOS, 0},
        CasoFluxoEsperado{"fluxo-pessoas-mensal.txt", PERIODO_MENSAL, D(15, 1), FLUXO_TODOS, 0},
        CasoFluxoEsperado{"fluxo-pessoas-saldos-por-periodo.txt", PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO, 1}),
    NomeDoCasoFluxo);

TEST_F(FluxoSacadoCedentePontaAPontaTest, TresLinhasEmTresDiasBatemComOContador)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO), S_OK);
  const auto linhas = PorTitulo();
  // What was received from or paid to a customer, supplier or account on
  // a day: the settlements by their customer/supplier, the classified
  // entries by their account.
  ContadorFluxo contador(Caminho());
  contador.SomaBaixasPorPessoa();
  contador.SomaLancamentos();
  // Columns of 03/03, 04/03 and 05/03 (fields 104, 105 and 106).
  const std::map<std::size_t, WORD> dias = {{4, D(3, 3)}, {5, D(4, 3)}, {6, D(5, 3)}};
  for (const auto& [classificacao, codigo] : std::map<std::string, LONG>{
           {"1.1.01", CLIENTE_ALFA}, {"3.9", CONTA_RECEITAS_DIVERSAS}, {"4.9", CONTA_DESPESAS_DIVERSAS}}) {
    ASSERT_TRUE(linhas.contains(classificacao));
    for (const auto& [celula, dia] : dias) {
      SCOPED_TRACE(classificacao + " " + std::to_string(dia));
      EXPECT_EQ(linhas.at(classificacao).at(celula), Reais(contador.Centavos(codigo, dia)));
    }
  }
  EXPECT_NE(contador.Centavos(CLIENTE_ALFA, D(5, 3)), 0) << "the settlement is counted";
}

// Each side's total is the sum of its lines in every amount column, and
// each day's result is what came in less what went out.
TEST_F(FluxoSacadoCedentePontaAPontaTest, TotaisDasColunasSaoASomaDasLinhas)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_TODOS), S_OK);
  const auto linhas = PorTitulo();
  const auto centavos = [&](const std::string& titulo, std::size_t celula) {
    return CentavosDaCelula(linhas.at(titulo).at(celula));
  };
  // Cells 2 (before the first day) to 12 (everything).
  for (std::size_t celula = 2; celula <= 12; ++celula) {
    SCOPED_TRACE(celula);
    const LONGLONG entradas = centavos("1.1.01", celula) + centavos("1.1.02", celula) + centavos("3.9", celula);
    const LONGLONG saidas = centavos("2.1.01", celula) + centavos("4.9", celula);
    EXPECT_EQ(centavos("TOTAL ENTRADAS", celula), entradas);
    EXPECT_EQ(centavos("TOTAL SAÍDAS", celula), saidas);
    if (celula >= 3 && celula <= 10) {
      EXPECT_EQ(centavos("RESULTADO", celula), entradas - saidas);
    }
  }
}

}  // namespace
