/*
 * Pins the arithmetic of CQVCurrency, which keeps an amount as a 64-bit count of ten-thousandths
 * in m_cur.int64, along with a number of decimal places and a rounding flag. Valor builds the
 * operands, CalculaCurrency or an operator combines them, and the tests compare the raw integer,
 * so a difference of one ten-thousandth shows. Further tests cover division by zero, overflow,
 * percentages and the conversions to and from double and CY.
 */
#include "framework/CQVCurrency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

CQVCurrency Valor(LONGLONG decimosDeMilesimo, int casas = 4, BYTE arredonda = 0)
{
  // The raw integer is written directly, so 12345 means 1.2345 and no conversion takes part in
  // building an operand.
  CQVCurrency valor;
  valor.m_cur.int64 = decimosDeMilesimo;
  // Just the value 2 has an effect here; another number leaves the object at its default of four
  // places.
  if (casas == 2)
    valor.SetDuasCasas();
  valor.SetArredonda(arredonda);
  return valor;
}

TEST(CQVCurrency, PadraoEZeroComQuatroCasasSemArredondar)
{
  const CQVCurrency valor;
  EXPECT_EQ(valor.m_cur.int64, 0);
  EXPECT_EQ(valor.GetCasas(), 4);
  EXPECT_EQ(valor.GetArredonda(), 0);
}

TEST(CQVCurrency, CalculaCurrencyConformeCasasEArredondamento)
{
  struct Caso {
    const char* nome;
    LONGLONG a;
    int casas;
    BYTE arredonda;
    char operacao;
    LONGLONG b;
    LONGLONG esperado;
  };
  // In raw units 20000 / 30000 is 2 / 3 = 0.6666..., which two places cut to 6600 and, with the
  // flag set, round to 6700. At four places the flag makes no difference to the product:
  // 1.52399025 becomes 15240 with it or without it.
  const Caso casos[] = {
      {"soma exata", 12345, 4, 0, '+', 10001, 22346},
      {"diferenca exata", 12345, 4, 0, '-', 22346, -10001},
      {"produto ao decimo de milesimo", 12345, 4, 0, '*', 12345, 15240},  // 1.52399025
      {"quociente ao decimo de milesimo", 10000, 4, 0, '/', 30000, 3333},
      {"duas casas truncam a soma", 12399, 2, 0, '+', 0, 12300},
      {"duas casas truncam a diferenca negativa", -12399, 2, 0, '-', 0, -12300},
      {"duas casas truncam o quociente", 20000, 2, 0, '/', 30000, 6600},
      {"arredondando, a soma vai ao centavo", 12399, 2, 1, '+', 0, 12400},
      {"arredondando, o quociente vai ao centavo", 20000, 2, 1, '/', 30000, 6700},
      {"arredondando com quatro casas", 12345, 4, 1, '*', 12345, 15240},
      {"quociente por zero", 10000, 4, 0, '/', 0, 0},
  };
  for (const Caso& caso : casos) {
    CQVCurrency resultado;
    // The right operand keeps the default places and flag, so the checks below prove that the
    // result takes both from the left one.
    CalculaCurrency(Valor(caso.a, caso.casas, caso.arredonda), caso.operacao, Valor(caso.b), &resultado);
    EXPECT_EQ(resultado.m_cur.int64, caso.esperado) << caso.nome;
    EXPECT_EQ(resultado.GetCasas(), caso.casas) << caso.nome;
    EXPECT_EQ(resultado.GetArredonda(), caso.arredonda) << caso.nome;
  }
}

TEST(CQVCurrency, CalculaCurrencyComLongUsaUnidadesInteiras)
{
  CQVCurrency resultado;
  // A LONG operand counts whole units, not ten-thousandths: 1.2399 * 3 is 37197, and below 1 +
  // (-2) is -10000.
  CalculaCurrency(Valor(12399), '*', LONG{3}, &resultado);
  EXPECT_EQ(resultado.m_cur.int64, 37197);
  CalculaCurrency(Valor(10000), '+', LONG{-2}, &resultado);
  EXPECT_EQ(resultado.m_cur.int64, -10000);
  CalculaCurrency(Valor(10000, 2), '/', LONG{3}, &resultado);
  EXPECT_EQ(resultado.m_cur.int64, 3300);
}

TEST(CQVCurrency, CalculaCurrencyComOperadorDesconhecidoNaoMexeNoResultado)
{
  // The result starts with values that differ from the defaults, so a reset would show as clearly
  // as a wrong calculation.
  CQVCurrency resultado = Valor(42, 2, 1);
  CalculaCurrency(Valor(10000), '%', Valor(20000), &resultado);
  EXPECT_EQ(resultado.m_cur.int64, 42);
  EXPECT_EQ(resultado.GetCasas(), 2);
  CalculaCurrency(Valor(10000), 'x', LONG{2}, &resultado);
  EXPECT_EQ(resultado.m_cur.int64, 42);
}

TEST(CQVCurrency, DivisaoPorLong)
{
  EXPECT_EQ((Valor(100000) / LONG{4}).m_cur.int64, 25000);
  EXPECT_EQ((Valor(10000, 2) / LONG{3}).m_cur.int64, 3300);
  // Rounding goes to the nearest cent, not away from zero: -0.3333 becomes -0.33, while 0.6667 on
  // the next line becomes 0.67.
  EXPECT_EQ((Valor(10000, 2, 1) / LONG{-3}).m_cur.int64, -3300);
  EXPECT_EQ((Valor(20000, 2, 1) / LONG{3}).m_cur.int64, 6700);
}

// A quotient by zero left the result with the left operand's value.
TEST(CQVCurrency, DivisaoPorZeroDaZero)
{
  EXPECT_EQ((Valor(100000) / LONG{0}).m_cur.int64, 0);
  EXPECT_EQ((Valor(100000) / Valor(0)).m_cur.int64, 0);
  EXPECT_EQ(Valor(100000).Percentual(Valor(0)).m_cur.int64, 0);
}

TEST(CQVCurrency, PercentualIgnoraOArredondamento)
{
  EXPECT_EQ(Valor(500000).Percentual(Valor(2000000)).m_cur.int64, 250000);  // 50 of 200: 25 %
  // 2 of 3: 66.6667 %; the rounding flag would give 66.67, the cut gives 66.66.
  EXPECT_EQ(Valor(20000, 2, 1).Percentual(Valor(30000)).m_cur.int64, 666600);
  EXPECT_EQ((Valor(2000000, 2, 1) / Valor(30000)).m_cur.int64, 666700);
}

TEST(CQVCurrency, SomaQueTransbordaFicaInvalida)
{
  for (const BYTE arredonda : {BYTE{0}, BYTE{1}}) {
    // One ten-thousandth above the largest 64-bit count no longer fits. The sum must come back
    // marked invalid with a zero amount, not wrapped round to a negative one.
    const CQVCurrency soma = Valor(std::numeric_limits<LONGLONG>::max(), 4, arredonda) + Valor(1);
    EXPECT_EQ(soma.GetStatus(), COleCurrency::invalid) << int{arredonda};
    EXPECT_EQ(soma.m_cur.int64, 0) << int{arredonda};
  }
}

TEST(CQVCurrency, ArredondaDouble)
{
  struct Caso {
    int casas;
    double valor;
    double esperado;
  };
  const Caso casos[] = {
      {2, 1.2349, 1.23}, {2, 1.2351, 1.24}, {2, -1.2351, -1.24}, {2, 0.004, 0.0},
      {4, 1.23456, 1.2346}, {4, 1.23454, 1.2345}, {4, 1e300, 1e300},  // beyond the range: kept
  };
  for (const Caso& caso : casos) {
    // ArredondaDouble changes its argument in place, hence the copy. It rounds although the flag
    // is 0 here; the number of places alone sets the precision.
    double valor = caso.valor;
    Valor(0, caso.casas).ArredondaDouble(valor);
    EXPECT_DOUBLE_EQ(valor, caso.esperado) << caso.valor << " com " << caso.casas << " casas";
  }
}

TEST(CQVCurrency, TruncaDuasCasasVaiEmDirecaoAoZero)
{
  // Cutting toward zero takes -12399 to -12300, where rounding down would give -12400, and 99,
  // less than one cent, to 0.
  const std::pair<LONGLONG, LONGLONG> casos[] = {{12399, 12300}, {-12399, -12300}, {99, 0}, {12300, 12300}};
  for (const auto& [valor, esperado] : casos) {
    CQVCurrency numero = Valor(valor);
    TruncaDuasCasas(&numero);
    EXPECT_EQ(numero.m_cur.int64, esperado) << valor;
  }
}

TEST(CQVCurrency, ConversoesDaClasse)
{
  CQVCurrency valor;
  EXPECT_EQ(CQVCurrency::ConverteParaCurrency(1.23456789, &valor), S_OK);
  EXPECT_EQ(valor.m_cur.int64, 12346);
  CY cy{};
  cy.int64 = -77;
  EXPECT_EQ(CQVCurrency::ConverteParaCurrency(cy, &valor), S_OK);
  EXPECT_EQ(valor.m_cur.int64, -77);
  CY lido{};
  EXPECT_EQ(CQVCurrency::ConverteParaCY(valor, &lido), S_OK);
  EXPECT_EQ(lido.int64, -77);
  double comoDouble = 0;
  EXPECT_EQ(CQVCurrency::ConverteParaDouble(valor, &comoDouble), S_OK);
  EXPECT_DOUBLE_EQ(comoDouble, -0.0077);
  // An amount out of range is reported by the return code and leaves the destination with its
  // earlier value, -77.
  EXPECT_EQ(CQVCurrency::ConverteParaCurrency(1e300, &valor), DISP_E_OVERFLOW);
  EXPECT_EQ(valor.m_cur.int64, -77);
}

}  // namespace
