/*
 * Computes on CY amounts, which hold the value times 10000 in a 64-bit integer: 1.50 is 15000. The
 * named functions do the work, and the binary operators wrap them and return the result by value.
 * Sums and differences of two CY stay in integers, while quotients and mixed products pass through
 * double. A mixed sum, difference or comparison turns its double into CY first.
 */
#include "framework/CurrencyOperadores.h"

#include <cstdint>

namespace {

CY CyDeInt64(LONGLONG valor)
{
  CY resultado{};
  resultado.int64 = valor;
  return resultado;
}

// Two's complement arithmetic, as the 64-bit registers do it.
LONGLONG SomaComVolta(LONGLONG a, LONGLONG b)
{
  // Signed overflow is undefined in C++, so the addition is done on unsigned values, where
  // wrapping is defined.
  return static_cast<LONGLONG>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

LONGLONG SubtraiComVolta(LONGLONG a, LONGLONG b)
{
  return static_cast<LONGLONG>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

// The automation conversions leave their target untouched when they fail:
// every result starts at 0 so a failed conversion yields 0.
CY CyDeDouble(double valor)
{
  CY resultado{};
  VarCyFromR8(valor, &resultado);
  return resultado;
}

double DoubleDeCy(const CY& valor)
{
  double resultado = 0.0;
  VarR8FromCy(valor, &resultado);
  return resultado;
}

// The sum is complete before it is stored, so resultado may point at a or b.
void SomaCurrency(const CY* a, const CY* b, CY* resultado)
{
  *resultado = CyDeInt64(SomaComVolta(a->int64, b->int64));
}

void SubtraiCurrency(const CY* a, const CY* b, CY* resultado)
{
  *resultado = CyDeInt64(SubtraiComVolta(a->int64, b->int64));
}

void MultiplicaCurrency(const CY* a, const CY* b, CY* resultado)
{
  CY produto{};
  // Multiplying the stored integers would leave the scale in twice: 1.5 times 2 is 15000 * 20000 =
  // 300000000, while the answer 3 is stored as 30000. VarCyMul takes the extra 10000 out.
  VarCyMul(*a, *b, &produto);
  *resultado = produto;
}

void DivideCurrency(const CY* a, const CY* b, CY* resultado)
{
  *resultado = CyDeDouble(DoubleDeCy(*a) / DoubleDeCy(*b));
}

void MultiplicaCurrencyDouble(const CY* a, const double* b, CY* resultado)
{
  *resultado = CyDeDouble(DoubleDeCy(*a) * *b);
}

void DivideCurrencyDouble(const CY* a, const double* b, CY* resultado)
{
  *resultado = CyDeDouble(DoubleDeCy(*a) / *b);
}

void DivideDoubleCurrency(const double* a, const CY* b, CY* resultado)
{
  *resultado = CyDeDouble(*a / DoubleDeCy(*b));
}

CY operator+(const CY& a, const CY& b)
{
  CY resultado;
  SomaCurrency(&a, &b, &resultado);
  return resultado;
}

CY operator+(const CY& a, double b) { return a + CyDeDouble(b); }
CY operator+(double a, const CY& b) { return CyDeDouble(a) + b; }

CY operator-(const CY& a, const CY& b)
{
  CY resultado;
  SubtraiCurrency(&a, &b, &resultado);
  return resultado;
}

CY operator-(const CY& a, double b) { return a - CyDeDouble(b); }
CY operator-(double a, const CY& b) { return CyDeDouble(a) - b; }

CY operator*(const CY& a, const CY& b)
{
  CY resultado;
  MultiplicaCurrency(&a, &b, &resultado);
  return resultado;
}

CY operator*(const CY& a, double b)
{
  CY resultado;
  MultiplicaCurrencyDouble(&a, &b, &resultado);
  return resultado;
}

CY operator*(double a, const CY& b) { return b * a; }

CY operator/(const CY& a, const CY& b)
{
  CY resultado;
  DivideCurrency(&a, &b, &resultado);
  return resultado;
}

CY operator/(const CY& a, double b)
{
  CY resultado;
  DivideCurrencyDouble(&a, &b, &resultado);
  return resultado;
}

// The double enters the division unrounded, unlike in a sum: 0.00001 / 0.0001 gives 0.1, whereas
// 0.00001 turned into CY first would be 0.
CY operator/(double a, const CY& b)
{
  CY resultado;
  DivideDoubleCurrency(&a, &b, &resultado);
  return resultado;
}

CY operator+(const CY& a) { return a; }
CY operator-(const CY& a) { return CyDeInt64(SubtraiComVolta(0, a.int64)); }

// The operator on the right finishes before a is written, so a += a and a /= a work.
CY& operator+=(CY& a, const CY& b) { return a = a + b; }
CY& operator+=(CY& a, double b) { return a = a + b; }
CY& operator-=(CY& a, const CY& b) { return a = a - b; }
CY& operator-=(CY& a, double b) { return a = a - b; }
CY& operator*=(CY& a, const CY& b) { return a = a * b; }
CY& operator*=(CY& a, double b) { return a = a * b; }
CY& operator/=(CY& a, const CY& b) { return a = a / b; }
CY& operator/=(CY& a, double b) { return a = a / b; }

bool operator==(const CY& a, const CY& b) { return a.int64 == b.int64; }
bool operator==(const CY& a, double b) { return a == CyDeDouble(b); }

// Both sides carry the same scale, so the order of the integers is the order of the amounts.
std::strong_ordering operator<=>(const CY& a, const CY& b) { return a.int64 <=> b.int64; }
std::strong_ordering operator<=>(const CY& a, double b) { return a <=> CyDeDouble(b); }
