/*
 * Pins the compact date numbering from three sides: a table of edge dates, a walk through the
 * calendar from 1927 to 2026, and the last day found from a month/year. Month/years come from
 * dates made by DataCompacta, so a wrong date also upsets the checks built on it.
 */
#include "servers/interfaces/CalendarioCompacto.h"

#include <gtest/gtest.h>

namespace {

struct CasoData {
  WORD dia, mes, ano;
  WORD data;     // 0: outside the window
  WORD mesAno;
};

class CalendarioCompactoTest : public ::testing::TestWithParam<CasoData> {};

TEST_P(CalendarioCompactoTest, DataEMesAno)
{
  const CasoData caso = GetParam();
  EXPECT_EQ(DataCompacta(caso.dia, caso.mes, caso.ano), caso.data);
  // The refused dates pass 0 on here, so 0 must give month/year 0.
  EXPECT_EQ(MesAnoDaData(caso.data), caso.mesAno);
}

INSTANTIATE_TEST_SUITE_P(Casos, CalendarioCompactoTest,
                         ::testing::Values(CasoData{1, 1, 1927, 28856, 949},         // first valid day
                                           CasoData{31, 12, 2026, 65380, 2148},      // last valid day
                                           CasoData{1, 1, 2000, 55519, 1825},
                                           CasoData{29, 2, 2000, 55578, 1826},
                                           CasoData{1, 3, 2000, 55579, 1827},
                                           CasoData{31, 12, 1999, 55518, 1824},
                                           CasoData{29, 2, 2023, 0, 0},             // not a day
                                           CasoData{1, 1, 2027, 0, 0},              // past the window
                                           CasoData{31, 12, 1926, 0, 0}));

TEST(CalendarioCompacto, CadaDiaDaJanelaSegueOAnterior)
{
  WORD esperado = 28856;
  for (WORD ano = 1927; ano <= 2026; ++ano)
    for (WORD mes = 1; mes <= 12; ++mes)
      for (WORD dia = 1; dia <= 31; ++dia) {
        const WORD data = DataCompacta(dia, mes, ano);
        // 30 February and the like give 0 and leave `esperado` alone: 29/2/2000 is 55578 and
        // 1/3/2000 is 55579.
        if (data == 0)
          continue;
        ASSERT_EQ(data, esperado) << dia << '/' << mes << '/' << ano;
        // Months run on across years: March 2000 is (2000 - 1848) * 12 + 3 = 1827.
        ASSERT_EQ(MesAnoDaData(data), (ano - 1848) * 12 + mes);
        ++esperado;
      }
}

TEST(CalendarioCompacto, UltimoDiaDoMesAno)
{
  // The day given doesn't matter, only its month; leap and common Februaries differ.
  EXPECT_EQ(UltimoDiaDoMesAno(MesAnoDaData(DataCompacta(10, 2, 2024))), DataCompacta(29, 2, 2024));
  EXPECT_EQ(UltimoDiaDoMesAno(MesAnoDaData(DataCompacta(10, 2, 2023))), DataCompacta(28, 2, 2023));
  EXPECT_EQ(UltimoDiaDoMesAno(0), 0);
}

}  // namespace
