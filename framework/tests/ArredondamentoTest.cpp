/*
 * Checks rounding of doubles and of CY amounts, and the conversion between CY and whole cents.
 * Rounding of doubles is held to the printed text, first with chosen values and then with many
 * generated ones. The CY tests work on the raw 64-bit integer, which counts ten-thousandths, so
 * 10000 stands for 1.
 */
#include "framework/Arredondamento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "win32/Crt.h"

namespace {

// The binary value decides, not the decimal one in the source: 0.125 is exact and goes away from
// zero to 0.13, while 2.675 is held as slightly less and gives 2.67.
TEST(ArredondamentoTest, ArredondaComoOTextoImpresso)
{
  struct Caso {
    double valor;
    int casas;
    double esperado;
  };
  const Caso casos[] = {
      {0.125, 2, 0.13},     // exact tie: away from zero
      {-0.125, 2, -0.13},
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {0.5, 0, 1.0},
      {2.675, 2, 2.67},     // stored just below the tie
      {1.005, 2, 1.0},
      {1234.5678, 2, 1234.57},
      {1234.5678, 0, 1235.0},
      {20.100000000000001, 2, 20.1},
  };
  for (const Caso& caso : casos)
    EXPECT_DOUBLE_EQ(Arredonda(caso.valor, caso.casas), caso.esperado) << caso.valor << " " << caso.casas;
  EXPECT_DOUBLE_EQ(Arredonda(0.125f, 2), 0.13);
  // As a float, 2.675 is about 2.67499995, still below the tie.
  EXPECT_DOUBLE_EQ(Arredonda(2.675f, 2), 2.67);
}

// Every value rounds to the very double the printed text reads back as:
// ties of the binary value, amounts of cents and beyond 2^53, signed zeros.
TEST(ArredondamentoTest, ArredondaIgualAoTextoImpressoLidoDeVolta)
{
  // The reference must go through CrtFormat: the host's own printf may send exact ties to the even
  // digit, printing 0.125 as 0.12, where 0.13 is expected.
  const auto PeloTexto = [](double valor, int casas) {
    return std::strtod(CrtFormat("%.*f", casas, valor).c_str(), nullptr);
  };
  std::vector<double> valores = {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.125, -0.125, 0.375, 2.675, 1.005,
                                 0.00005, -0.00005, 0.00015, 1e15 + 0.5, 9007199254740993.0, 4.5e15 + 0.25,
                                 1e300, -1e300, 5e-324, std::numeric_limits<double>::max()};
  // A fixed seed repeats the same generator sequence in each run, so a failure can be reproduced.
  std::mt19937_64 gerador(17);
  std::uniform_int_distribution<long long> centavos(-100000000000LL, 100000000000LL);
  std::uniform_real_distribution<double> real(-1e7, 1e7);
  for (int i = 0; i < 20000; ++i) {
    valores.push_back(static_cast<double>(centavos(gerador)) / 100);
    valores.push_back(static_cast<double>(centavos(gerador)) / 1000 * 0.07);
    valores.push_back(real(gerador));
    // The integer division drops the fraction before 0.5 is added: 48 / 16 = 3 gives 3.5 / 10000 =
    // 0.00035, half way between two values of four decimals.
    valores.push_back((static_cast<double>(centavos(gerador) / 16) + 0.5) / 10000);  // ties in binary
  }
  for (const double valor : valores) {
    for (int casas = 0; casas <= 5; ++casas) {
      const double esperado = PeloTexto(valor, casas);
      const double obtido = Arredonda(valor, casas);
      // The operator == takes 0.0 and -0.0 as equal, so the sign bits are compared as well. ASSERT
      // stops at the first mismatch instead of reporting thousands.
      ASSERT_TRUE(obtido == esperado && std::signbit(obtido) == std::signbit(esperado))
          << std::hexfloat << valor << " " << casas << ": " << obtido << " != " << esperado;
    }
  }
}

TEST(ArredondamentoTest, ArredondaCurrency)
{
  struct Caso {
    LONGLONG valor;
    int casas;
    LONGLONG esperado;
  };
  // The largest CY is 922337203685477.5807; rounded to no decimals it would end in 478, above what
  // 64 bits can hold, so the result is 0.
  const Caso casos[] = {
      {1250, 2, 1300},        // 0.125 -> 0.13
      {-1250, 2, -1300},
      {12345, 2, 12300},      // 1.2345 is stored below the tie
      {12350, 2, 12400},
      {25000, 0, 30000},
      {std::numeric_limits<LONGLONG>::max(), 0, 0},  // does not fit: 0
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(ArredondaCurrency(CyDe(caso.valor), caso.casas).int64, caso.esperado) << caso.valor;
}

// Ties here go to the even cent, unlike in ArredondaCurrency: 12.345 is 1234.5 cents and becomes
// 1234, while 12.355 becomes 1236. The last amount that fits a LONG is 21474836.47; one cent more
// reports overflow.
TEST(ArredondamentoTest, CurrencyParaCentavos)
{
  struct Caso {
    LONGLONG valor;
    WORD casas;
    HRESULT hr;
    LONG esperado;
  };
  const Caso casos[] = {
      {123400, 2, S_OK, 1234},
      {123450, 2, S_OK, 1234},    // 1234.5 cents: half to even
      {123550, 2, S_OK, 1236},
      {12345, 4, S_OK, 12345},
      {-100, 2, S_OK, -1},
      {214748364700, 2, S_OK, 2147483647},
      {214748364800, 2, DISP_E_OVERFLOW, 0},
      {std::numeric_limits<LONGLONG>::max(), 2, DISP_E_OVERFLOW, 0},
  };
  for (const Caso& caso : casos) {
    // Starting from 777 shows that the output is written in every case, and set to 0 on overflow.
    LONG centavos = 777;
    EXPECT_EQ(CurrencyParaCentavos(CyDe(caso.valor), &centavos, caso.casas), caso.hr) << caso.valor;
    EXPECT_EQ(centavos, caso.esperado) << caso.valor;
  }
  EXPECT_EQ(CurrencyParaCentavos(CyDe(1), nullptr, 2), E_POINTER);
}

// The factor is ten to the power of 4 minus casas: with 2 places 1234 becomes 123400, and with 4
// places the number is kept as it is.
TEST(ArredondamentoTest, CentavosParaCurrency)
{
  struct Caso {
    LONG centavos;
    WORD casas;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {1234, 2, 123400},
      {12345, 4, 12345},
      {-1, 2, -100},
      {std::numeric_limits<LONG>::max(), 2, 214748364700},
  };
  for (const Caso& caso : casos) {
    CY valor = CyDe(777);
    EXPECT_EQ(CentavosParaCurrency(caso.centavos, &valor, caso.casas), S_OK);
    EXPECT_EQ(valor.int64, caso.esperado) << caso.centavos;
  }
  EXPECT_EQ(CentavosParaCurrency(1, nullptr, 2), E_POINTER);
}

}  // namespace
