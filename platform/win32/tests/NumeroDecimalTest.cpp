/*
 * Holds NumeroDecimalExato to the result of NumeroDecimalCompleto, which serves as the reference.
 * Both run on fixed values first, then on values drawn from a generator with a fixed seed, so a
 * failing value comes back on the next run.
 */
#include "win32/NumeroDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

bool Iguais(const NumeroDecimal& a, const NumeroDecimal& b)
{
  return a.negativo == b.negativo && a.algarismos == b.algarismos && a.expoente == b.expoente;
}

// The short expansion gives the very digits of the full one: amounts,
// integers, halves at every place, the extremes and random bit patterns.
TEST(NumeroDecimalExato, DaOsMesmosAlgarismosQueAExpansaoCompleta)
{
  const double casos[] = {0.0, -0.0, 2.675, 0.125, 1234.56, -98765.43, 0.005, 1e-23, 1e-30, 1e15, 4503599627370496.5,
                          9007199254740993.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::lowest()};
  for (const double valor : casos)
    EXPECT_TRUE(Iguais(NumeroDecimalExato(valor), NumeroDecimalCompleto(valor))) << valor;

  std::mt19937_64 gerador(20261214);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = gerador();
    double valor = 0;
    // Copying the bits reaches every kind of double, including subnormals; infinities and NaN are
    // skipped because they have no decimal digits.
    std::memcpy(&valor, &bits, sizeof valor);
    if (!std::isfinite(valor))
      continue;
    ASSERT_TRUE(Iguais(NumeroDecimalExato(valor), NumeroDecimalCompleto(valor))) << valor;
    // The remainder is a count of cents, so the amounts run from 0.00 to 999999999.99.
    const double centavos = static_cast<double>(static_cast<std::int64_t>(bits % 100000000000)) / 100.0;
    ASSERT_TRUE(Iguais(NumeroDecimalExato(centavos), NumeroDecimalCompleto(centavos))) << centavos;
  }
}

}  // namespace
