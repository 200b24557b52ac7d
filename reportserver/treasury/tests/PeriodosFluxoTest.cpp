// The period columns of the cash flows: business days, weeks from Monday to
// Friday, ten-day spans and fortnights cut at month ends, months, across a
// month and a year end; the days each column's amounts cover and the days
// that bound the flow.
#include "reportserver/treasury/PeriodosFluxo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/Datas.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

WORD D(WORD dia, WORD mes, WORD ano) { return DataCompacta(dia, mes, ano); }

// Weekends and the holidays given.
PeriodosFluxo::DiaNegado Calendario(std::set<WORD> feriados = {})
{
  return [feriados](WORD data) {
    const int dia = GetDiaSemana(data, FALSE);
    return dia == 1 || dia == 7 || feriados.contains(data);
  };
}

std::string Texto(const CString& texto) { return std::string(static_cast<const char*>(texto)); }

struct CasoColuna {
  const char* nome;
  WORD inicio;
  BYTE tipo;
  int coluna;
  WORD data;
  const char* titulo;
  WORD primeiro;  // the days the column's amounts cover
  WORD ultimo;
  WORD primeiroDiaFluxo = 0;  // the flow's first day; 0: not looked at
};

class PeriodosFluxoColunaTest : public testing::TestWithParam<CasoColuna> {};

TEST_P(PeriodosFluxoColunaTest, ColunaDataTituloELimites)
{
  const CasoColuna& caso = GetParam();
  const PeriodosFluxo periodos(caso.inicio, caso.tipo, false, Calendario({D(4, 3, 2026)}));
  EXPECT_EQ(periodos.Coluna(caso.coluna).data, caso.data);
  EXPECT_EQ(Texto(periodos.Titulo(caso.coluna)), caso.titulo);
  const LimitesPeriodo limites = periodos.Limites(caso.coluna);
  EXPECT_EQ(limites.primeiro, caso.primeiro);
  EXPECT_EQ(limites.ultimo, caso.ultimo);
  if (caso.primeiroDiaFluxo != 0) {
    EXPECT_EQ(periodos.PrimeiroDia(), caso.primeiroDiaFluxo);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodosFluxoColunaTest,
    testing::Values(
        // Monday 02/03/2026, a holiday on Wednesday 04/03.
        // The flow starts at the run of non-business days before the first
        // date; weekly flows at the Saturday before the first week.
        CasoColuna{"DiarioPrimeiraColunaSoODia", D(2, 3, 2026), PERIODO_DIARIO, 0, D(2, 3, 2026), "02/03/26",
                   D(2, 3, 2026), D(2, 3, 2026), D(28, 2, 2026)},
        CasoColuna{"DiarioSaltaOFeriado", D(2, 3, 2026), PERIODO_DIARIO, 2, D(5, 3, 2026), "05/03/26",
                   D(4, 3, 2026), D(5, 3, 2026)},
        CasoColuna{"DiarioSegundaLevaOFimDeSemana", D(2, 3, 2026), PERIODO_DIARIO, 4, D(9, 3, 2026), "09/03/26",
                   D(7, 3, 2026), D(9, 3, 2026)},
        CasoColuna{"DiarioQueComecaNoSabado", D(28, 2, 2026), PERIODO_DIARIO, 0, D(2, 3, 2026), "02/03/26",
                   D(2, 3, 2026), D(2, 3, 2026)},
        CasoColuna{"SemanalDoDomingo", D(1, 3, 2026), PERIODO_SEMANAL, 0, D(2, 3, 2026), "02/03 a 06/03/26",
                   D(28, 2, 2026), D(6, 3, 2026), D(28, 2, 2026)},
        CasoColuna{"SemanalDaQuartaCruzaOMes", D(25, 2, 2026), PERIODO_SEMANAL, 1, D(2, 3, 2026),
                   "02/03 a 06/03/26", D(28, 2, 2026), D(6, 3, 2026), D(21, 2, 2026)},
        CasoColuna{"SemanalCruzaOAno", D(22, 12, 2025), PERIODO_SEMANAL, 1, D(29, 12, 2025), "29/12 a 02/01/26",
                   D(27, 12, 2025), D(2, 1, 2026)},
        CasoColuna{"DecendialDo25DeFevereiro", D(25, 2, 2026), PERIODO_DECENDIAL, 0, D(21, 2, 2026),
                   "21 a 28/02/26", D(21, 2, 2026), D(28, 2, 2026)},
        CasoColuna{"DecendialSeguinteEmMarco", D(25, 2, 2026), PERIODO_DECENDIAL, 1, D(1, 3, 2026),
                   "01 a 10/03/26", D(1, 3, 2026), D(10, 3, 2026)},
        CasoColuna{"DecendialAnoBissexto", D(25, 2, 2024), PERIODO_DECENDIAL, 0, D(21, 2, 2024), "21 a 29/02/24",
                   D(21, 2, 2024), D(29, 2, 2024)},
        CasoColuna{"DecendialDoDia15", D(15, 3, 2026), PERIODO_DECENDIAL, 0, D(11, 3, 2026), "11 a 20/03/26",
                   D(11, 3, 2026), D(20, 3, 2026), D(14, 3, 2026)},
        CasoColuna{"DecendialCruzaOAno", D(25, 12, 2025), PERIODO_DECENDIAL, 1, D(1, 1, 2026), "01 a 10/01/26",
                   D(1, 1, 2026), D(10, 1, 2026)},
        CasoColuna{"QuinzenalSegundaQuinzena", D(20, 2, 2026), PERIODO_QUINZENAL, 0, D(16, 2, 2026),
                   "16 a 28/02/26", D(16, 2, 2026), D(28, 2, 2026)},
        CasoColuna{"QuinzenalSeguinte", D(20, 2, 2026), PERIODO_QUINZENAL, 1, D(1, 3, 2026), "01 a 15/03/26",
                   D(1, 3, 2026), D(15, 3, 2026)},
        CasoColuna{"MensalCruzaOAno", D(15, 11, 2025), PERIODO_MENSAL, 2, D(1, 1, 2026), "01/2026", D(1, 1, 2026),
                   D(31, 1, 2026)}),
    [](const testing::TestParamInfo<CasoColuna>& info) { return info.param.nome; });

// The queries end before column 31, or before the first business day from
// it; the flow ends with the last column shown.
TEST(PeriodosFluxoTest, UltimosDias)
{
  const PeriodosFluxo mensal(D(15, 11, 2023), PERIODO_MENSAL, false, Calendario());
  EXPECT_EQ(mensal.Coluna(31).data, D(1, 6, 2026));
  // 01/06/2026 is a Monday: the day before.
  EXPECT_EQ(mensal.UltimoDiaConsulta(), D(31, 5, 2026));
  EXPECT_EQ(mensal.UltimoDiaFluxo(3), D(31, 1, 2024));

  const PeriodosFluxo diario(D(2, 3, 2026), PERIODO_DIARIO, false, Calendario());
  EXPECT_EQ(diario.UltimoDiaFluxo(3), D(4, 3, 2026));
  EXPECT_EQ(diario.UltimoDiaFluxo(0), D(2, 3, 2026));
}

// The compact dates end on 31/12/2026: later columns have no date, and
// the flow and its queries end on that day.
TEST(PeriodosFluxoTest, ColunasAlemDaUltimaData)
{
  for (const BYTE tipo : {PERIODO_SEMANAL, PERIODO_DECENDIAL, PERIODO_QUINZENAL, PERIODO_MENSAL}) {
    SCOPED_TRACE(tipo);
    const PeriodosFluxo periodos(D(15, 9, 2026), tipo, false, Calendario());
    EXPECT_EQ(periodos.Coluna(31).data, 0);
    EXPECT_EQ(periodos.UltimoDiaConsulta(), D(31, 12, 2026));
    EXPECT_EQ(periodos.UltimoDiaFluxo(30), D(31, 12, 2026));
  }
  const PeriodosFluxo mensal(D(15, 9, 2026), PERIODO_MENSAL, false, Calendario());
  EXPECT_EQ(mensal.Coluna(3).data, D(1, 12, 2026));
  EXPECT_EQ(mensal.Limites(3).ultimo, D(31, 12, 2026));
  EXPECT_EQ(mensal.Coluna(4).data, 0);
}

TEST(PeriodosFluxoTest, QuatroDigitosNosTextos)
{
  const PeriodosFluxo semanal(D(2, 3, 2026), PERIODO_SEMANAL, true, Calendario());
  EXPECT_EQ(Texto(semanal.Coluna(0).textoData), "02/03/2026");
  EXPECT_EQ(Texto(semanal.Titulo(0)), "02/03 a 06/03/2026");
}

TEST(PeriodosFluxoTest, TipoDesconhecidoSemDatasNemNome)
{
  const PeriodosFluxo periodos(D(2, 3, 2026), 9, false, Calendario());
  EXPECT_STREQ(periodos.NomePeriodo(), "");
  EXPECT_EQ(periodos.Coluna(0).data, 0);
  EXPECT_EQ(Texto(periodos.Titulo(0)), "");
}

}  // namespace
