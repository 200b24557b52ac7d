/*
 * Runs CalculaNovaData over a table of cases: a start date, an interval of count and unit, a
 * number of steps and the expected date. The rows fix how month ends, 30-day counting and the turn
 * of the year behave, and that results after 31 December 2026 are 0.
 */
#include "ui/titles/IntervaloDatas.h"

#include <gtest/gtest.h>

#include "framework/Datas.h"

namespace {

struct CasoIntervalo {
  const char* nome;
  WORD data;
  IntervaloDatas intervalo;
  DWORD n;
  WORD esperada;
};

class IntervaloDatasTest : public ::testing::TestWithParam<CasoIntervalo> {};

TEST_P(IntervaloDatasTest, CalculaNovaData)
{
  const CasoIntervalo& caso = GetParam();
  EXPECT_EQ(CalculaNovaData(caso.data, caso.intervalo, caso.n), caso.esperada) << caso.nome;
}

// Input and expectation both go through MontaData, so they share one compact form. A plain 0 in
// the table is the empty date.
WORD D(WORD dia, WORD mes, WORD ano) { return MontaData(dia, mes, ano); }

// Months are counted from the start date, so 31 January plus two months is 31 March, not the 28th.
// Tens and fortnights take a month as 30 days: 31 January plus 15 is 46, less 30 gives 16
// February; 16 January plus 45 is 61, less 60 gives 1 March. Day 29 of a 28-day February becomes
// 28.
const CasoIntervalo CASOS[] = {
    {"IntervaloZeroMantem", D(31, 1, 2026), {0, UNIDADE_MESES}, 3, D(31, 1, 2026)},
    {"UnidadeDesconhecidaMantem", D(31, 1, 2026), {2, 7}, 3, D(31, 1, 2026)},
    {"DataVaziaFicaVazia", 0, {1, UNIDADE_DIAS}, 1, 0},
    {"DiasSomamAoNumeroDoDia", D(25, 12, 2025), {10, UNIDADE_DIAS}, 2, D(14, 1, 2026)},
    // Months from 31 January: the last day where the month is shorter.
    {"MesDe31JaneiroParaFevereiro", D(31, 1, 2026), {1, UNIDADE_MESES}, 1, D(28, 2, 2026)},
    {"MesDe31JaneiroParaMarco", D(31, 1, 2026), {1, UNIDADE_MESES}, 2, D(31, 3, 2026)},
    {"MesDe31JaneiroParaAbril", D(31, 1, 2026), {1, UNIDADE_MESES}, 3, D(30, 4, 2026)},
    {"MesDe31JaneiroBissexto", D(31, 1, 2024), {1, UNIDADE_MESES}, 1, D(29, 2, 2024)},
    {"MesesViramOAno", D(15, 11, 2025), {2, UNIDADE_MESES}, 1, D(15, 1, 2026)},
    {"AnoDe29FevereiroPara28", D(29, 2, 2024), {1, UNIDADE_ANOS}, 1, D(28, 2, 2025)},
    {"AnosSaoDozeMeses", D(10, 6, 2020), {2, UNIDADE_ANOS}, 3, D(10, 6, 2026)},
    // Tens and fortnights on 30-day months.
    {"DezenaDoDia25CarregaUmMes", D(25, 1, 2026), {1, UNIDADE_DEZENAS}, 1, D(5, 2, 2026)},
    {"DezenaDoDia20ChegaAo30", D(20, 1, 2026), {1, UNIDADE_DEZENAS}, 1, D(30, 1, 2026)},
    {"DezenasRepetidasCarregamAcadaPasso", D(25, 1, 2026), {1, UNIDADE_DEZENAS}, 3, D(25, 2, 2026)},
    {"QuinzenaDo31DeJaneiro", D(31, 1, 2026), {1, UNIDADE_QUINZENAS}, 1, D(16, 2, 2026)},
    {"QuinzenaDe20DeJaneiroEm30DiasDeFevereiro", D(20, 1, 2026), {2, UNIDADE_QUINZENAS}, 1, D(20, 2, 2026)},
    {"TresQuinzenasCarregamDoisMeses", D(16, 1, 2026), {3, UNIDADE_QUINZENAS}, 1, D(1, 3, 2026)},
    {"QuinzenaParaODia29DeFevereiroCurto", D(14, 2, 2026), {1, UNIDADE_QUINZENAS}, 1, D(28, 2, 2026)},
    // The year end and the end of the compact dates.
    {"DiasViramOAno", D(20, 12, 2025), {15, UNIDADE_DIAS}, 1, D(4, 1, 2026)},
    {"QuinzenaViraOAno", D(20, 12, 2025), {1, UNIDADE_QUINZENAS}, 1, D(5, 1, 2026)},
    {"UltimoDiaAindaValido", D(1, 12, 2026), {30, UNIDADE_DIAS}, 1, D(31, 12, 2026)},
    {"DiasAlemDe2026DaoZero", D(1, 12, 2026), {31, UNIDADE_DIAS}, 1, 0},
    {"MesesAlemDe2026DaoZero", D(31, 10, 2026), {1, UNIDADE_MESES}, 3, 0},
    {"AnoAlemDe2026DaZero", D(1, 1, 2026), {1, UNIDADE_ANOS}, 1, 0},
    {"DezenasAlemDe2026DaoZero", D(25, 12, 2026), {1, UNIDADE_DEZENAS}, 1, 0},
    {"IntervaloEnormeNaoTransborda", D(1, 1, 2026), {0xFFFFFFFFu, UNIDADE_DIAS}, 9999, 0},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Tabela, IntervaloDatasTest, ::testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
