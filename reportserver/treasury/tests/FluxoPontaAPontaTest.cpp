// The cash flow by classification asked of a real VEDROL process: each
// period kind (weeks across a month end, ten-day spans across a year end)
// and the opening balance per period compared byte for byte with its kept
// file; three lines on three days recomputed from the store's own rows as
// an accountant would, to the cent; every column's heading total equal to
// the sum of its lines; and more titles than the server hands in one read,
// each counted once with its settlement.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reportserver/treasury/tests/AmbienteFluxo.h"

namespace {

constexpr char CAMPOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=103|P1|22|D\ncampo=104|P2|22|D\ncampo=105|P3|22|D\n"
    "campo=106|P4|22|D\ncampo=107|P5|22|D\ncampo=108|P6|22|D\ncampo=109|P7|22|D\ncampo=110|P8|22|D\n"
    "campo=117|Total|22|D\n";

class FluxoPontaAPontaTest : public AmbienteFluxo {
 protected:
  void SetUp() override
  {
    AmbienteFluxo::SetUp();
    Leiaute("FCC", CAMPOS);
  }

  HRESULT Gera(BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    return GeraFluxo(10, tipo, inicio, oQue, porPeriodo);
  }
};

class FluxoEsperadoTest : public FluxoPontaAPontaTest, public testing::WithParamInterface<CasoFluxoEsperado> {};

TEST_P(FluxoEsperadoTest, IgualAoEsperado) { ConfereComEsperado(10, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Casos, FluxoEsperadoTest,
    testing::Values(CasoFluxoEsperado{"fluxo-diario.txt", PERIODO_DIARIO, D(2, 3), FLUXO_TODOS, 0},
                    CasoFluxoEsperado{"fluxo-semanal.txt", PERIODO_SEMANAL, D(25, 2), FLUXO_TODOS, 0},
                    CasoFluxoEsperado{"fluxo-decendial.txt", PERIODO_DECENDIAL, D(25, 12, 2025), FLUXO_TODOS, 0},
                    CasoFluxoEsperado{"fluxo-quinzenal.txt", PERIODO_QUINZENAL, D(20, 2), FLUXO_TODOS, 0},
                    CasoFluxoEsperado{"fluxo-mensal.txt", PERIODO_MENSAL, D(15, 1), FLUXO_TODOS, 0},
                    CasoFluxoEsperado{"fluxo-saldos-por-periodo.txt", PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO, 1}),
    NomeDoCasoFluxo);

TEST_F(FluxoPontaAPontaTest, TresLinhasEmTresDiasBatemComOContador)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO), S_OK);
  const auto linhas = PorTitulo();
  // What came in and went out of an account on a day: the classified
  // entries, and the settlements of titles each taking the title's
  // classification in proportion.
  ContadorFluxo contador(Caminho());
  contador.SomaLancamentos();
  contador.SomaBaixasPelaClassificacao();
  // Columns of 03/03, 06/03 and 09/03 (fields 104, 107 and 108).
  const std::map<std::size_t, WORD> dias = {{3, D(3, 3)}, {6, D(6, 3)}, {7, D(9, 3)}};
  for (const auto& [classificacao, conta] :
       std::map<std::string, WORD>{{"3.1", CONTA_VENDAS}, {"3.2", CONTA_SERVICOS}, {"4.1", CONTA_ALUGUEL}}) {
    ASSERT_TRUE(linhas.contains(classificacao));
    for (const auto& [celula, dia] : dias) {
      SCOPED_TRACE(classificacao + " " + std::to_string(dia));
      EXPECT_EQ(linhas.at(classificacao).at(celula), Reais(contador.Centavos(conta, dia)));
    }
  }
  EXPECT_NE(contador.Centavos(CONTA_VENDAS, D(6, 3)), 0) << "the settlement is counted";
}

// Each heading totals its accounts, and each day's balance is what came in
// less what went out, transfers netting to nothing.
TEST_F(FluxoPontaAPontaTest, TotaisDasColunasSaoASomaDasLinhas)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_TODOS), S_OK);
  const auto linhas = PorTitulo();
  const auto centavos = [&](const std::string& titulo, std::size_t celula) {
    return CentavosDaCelula(linhas.at(titulo).at(celula));
  };
  for (std::size_t celula = 2; celula <= 10; ++celula) {
    SCOPED_TRACE(celula);
    const LONGLONG entradas = centavos("3.1", celula) + centavos("3.2", celula);
    const LONGLONG saidas = centavos("4.1", celula) + centavos("4.2", celula);
    EXPECT_EQ(centavos("ENTRADA DE RECURSOS", celula), entradas);
    EXPECT_EQ(centavos("3", celula), entradas);
    EXPECT_EQ(centavos("SAÍDA DE RECURSOS", celula), saidas);
    EXPECT_EQ(centavos("4", celula), saidas);
    if (celula < 10) {
      EXPECT_EQ(centavos("SALDO NO DIA", celula), entradas - saidas);
    }
  }
}

// The titles are read a block at a time: every title counts once, with
// what its own settlement paid deducted, whichever block it falls in (the
// last, shorter block too).
TEST_F(FluxoPontaAPontaTest, TitulosDeVariosBlocosContamUmaVezCadaUm)
{
  constexpr LONG TITULOS = 2500;
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    for (LONG numero = 1000; numero < 1000 + TITULOS; ++numero) {
      tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', D(20, 2), 10 * REAIS);
      titulo.vencimento = D(4, 3);
      titulo.filial = 1;
      titulo.valorBaixado.int64 = 4 * REAIS;
      titulo.quantidadeBaixas = 1;
      fixture.Titulo(titulo);
      fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), Classificacao(4, 10, CONTA_VENDAS));
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = numero;
      baixa.dataBaixa = D(3, 3);
      baixa.valorPrincipal.int64 = 4 * REAIS;
      baixa.banco = 5;
      fixture.Baixa(titulo, baixa);
    }
    ASSERT_TRUE(fixture.Conclui());
  }
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_ABERTO), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("3.1"));
  // Column of 04/03 (field 105): 6 reais open of each title.
  EXPECT_EQ(linhas.at("3.1").at(4), Reais(6 * 100 * TITULOS));
}

}  // namespace
