#include "win32/Pascoa.h"

#include <gtest/gtest.h>

namespace {

// Years whose Easter falls early, late and across the month.
TEST(DomingoDePascoa, DatasConhecidas)
{
  struct Caso {
    int ano, mes, dia;
  };
  const Caso casos[] = {{1927, 4, 17}, {1961, 4, 2}, {2008, 3, 23}, {2011, 4, 24},
                        {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25}};
  for (const Caso& caso : casos) {
    const DiaDePascoa pascoa = DomingoDePascoa(caso.ano);
    EXPECT_EQ(pascoa.mes, caso.mes) << caso.ano;
    EXPECT_EQ(pascoa.dia, caso.dia) << caso.ano;
  }
}

}  // namespace
