/*
 * Checks interest, daily interest, its inverse rate and percentages on CY amounts. Expected values
 * are raw CY integers, so 201000 means 20,10. The last argument is the number of decimals to round
 * to, and -1 leaves the result at CY precision.
 */
#include "framework/Juros.h"

#include <gtest/gtest.h>

namespace {

// One unit in CY, which keeps four decimals.
constexpr LONGLONG kUm = 10000;

// One percent of 1000 over 30 days: 30 days give 300, one month gives 10, and a twelfth of a year
// 8,3333. A letter other than D or M counts as yearly.
TEST(JurosTest, PeriodoSemDistinguirMaiusculas)
{
  struct Caso {
    char periodo;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {'D', 300 * kUm}, {'d', 300 * kUm}, {'M', 10 * kUm}, {'m', 10 * kUm},
      {'A', 8333},      {'a', 8333},      {'x', 8333},  // 1000 * 0.01 * 30 / 360
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CalculaJuros(CyDe(1000 * kUm), 'S', CyDe(kUm), 30, caso.periodo, -1).int64, caso.esperado)
        << caso.periodo;
}

// Two months at 1%: simple gives 20,00 and compound 1000 * 1.01 * 1.01 - 1000 = 20,10. In
// instalments, two of 507,51 add up to 1015,02, hence 15,02.
TEST(JurosTest, SimplesCompostoEParcelado)
{
  struct Caso {
    const char* nome;
    char tipo;
    WORD dias;
    int casas;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {"composto 1 mes", 'C', 30, 2, 10 * kUm},
      {"composto 2 meses", 'C', 60, 2, 201000},
      {"parcelado, parcela arredondada", 'P', 60, 2, 150200},  // instalment 507.51
      {"parcelado sem arredondar", 'P', 60, -1, 150249},       // instalment 507.5124...
      {"simples 2 meses", 'S', 60, 2, 20 * kUm},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CalculaJuros(CyDe(1000 * kUm), caso.tipo, CyDe(kUm), caso.dias, 'M', caso.casas).int64, caso.esperado)
        << caso.nome;
}

// Zero or negative amounts and rates give 0 in the three functions, not a negative interest.
TEST(JurosTest, ValoresQueNaoSaoPositivosDaoZero)
{
  struct Caso {
    LONGLONG valor;
    LONGLONG taxa;
  };
  const Caso casos[] = {{0, kUm}, {-1000 * kUm, kUm}, {1000 * kUm, 0}, {1000 * kUm, -kUm}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(CalculaJuros(CyDe(caso.valor), 'C', CyDe(caso.taxa), 30, 'M', 2).int64, 0);
    EXPECT_EQ(CalculaJurosDiario(CyDe(caso.valor), 'C', CyDe(caso.taxa), 'M', 2).int64, 0);
    EXPECT_EQ(CalculaTaxaJuros(CyDe(caso.valor), 'C', CyDe(caso.taxa), 'M', 2).int64, 0);
  }
}

// A month has 30 days here: 30% a month on 1000 is 10,00 a day. The second table goes back from
// daily interest to monthly rate, where 0,3317 gives 0,9999 unless rounded to 1,00.
TEST(JurosTest, JurosDiarioETaxa)
{
  struct Caso {
    const char* nome;
    LONGLONG valor;
    char tipo;
    LONGLONG taxa;
    int casas;
    LONGLONG esperado;
  };
  const Caso diarios[] = {
      {"simples", 1000 * kUm, 'S', 30 * kUm, -1, 10 * kUm},
      {"composto", 1000 * kUm, 'C', kUm, -1, 3317},
      {"composto arredondado", 1000 * kUm, 'C', kUm, 2, 3300},
      // 33333.3333... passes through single precision: 33333.332
      {"precisao simples", 100000000 * kUm, 'S', kUm, -1, 333333320},
  };
  for (const Caso& caso : diarios)
    EXPECT_EQ(CalculaJurosDiario(CyDe(caso.valor), caso.tipo, CyDe(caso.taxa), 'M', caso.casas).int64, caso.esperado)
        << caso.nome;

  const Caso taxas[] = {
      {"simples", 1000 * kUm, 'S', 10 * kUm, -1, 30 * kUm},
      {"composto", 1000 * kUm, 'C', 3317, 2, kUm},
      {"composto sem arredondar", 1000 * kUm, 'C', 3317, -1, 9999},
  };
  for (const Caso& caso : taxas)
    EXPECT_EQ(CalculaTaxaJuros(CyDe(caso.valor), caso.tipo, CyDe(caso.taxa), 'M', caso.casas).int64, caso.esperado)
        << caso.nome;
}

// The sign of the first argument carries into the result. CalculaPercentual takes the whole first
// and the part second, and a whole of zero gives 0 instead of dividing by it.
TEST(JurosTest, Percentuais)
{
  EXPECT_EQ(CalculaValorPercentual(CyDe(1000 * kUm), CyDe(125000), 2).int64, 125 * kUm);
  EXPECT_EQ(CalculaValorPercentual(CyDe(-1000 * kUm), CyDe(125000), 2).int64, -125 * kUm);
  EXPECT_EQ(CalculaPercentual(CyDe(200 * kUm), CyDe(50 * kUm), 2).int64, 25 * kUm);
  EXPECT_EQ(CalculaPercentual(CyDe(-200 * kUm), CyDe(50 * kUm), 2).int64, -25 * kUm);
  EXPECT_EQ(CalculaPercentual(CyDe(3 * kUm), CyDe(kUm), -1).int64, 333333);
  EXPECT_EQ(CalculaPercentual(CyDe(0), CyDe(50 * kUm), 2).int64, 0);
}

}  // namespace
