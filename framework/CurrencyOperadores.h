// Arithmetic and comparisons on the automation currency type CY, alone and
// mixed with double, used wherever the system adds up amounts.
//
// Rounding and overflow, per operation:
//   - sum and difference of two CY: exact 64-bit integer arithmetic; a result
//     beyond the 64-bit range wraps around (two's complement).
//   - a double operand is first turned into CY by VarCyFromR8, which rounds
//     half to even to the ten-thousandth.
//   - product of two CY: VarCyMul (exact product, rounded half to even to the
//     ten-thousandth).
//   - products and quotients with a double, and every quotient: through
//     double, back to CY by VarCyFromR8 (half to even).
//   - none of them reports an error: where a conversion overflows (a result
//     beyond the CY range, a division by zero) the result is 0, and a double
//     beyond the CY range compares as 0.
//   - nothing here rounds to cents.
//
//   CY total = preco * 3.0;          // via double
//   if (total > limite) total -= desconto;
#pragma once

#include <compare>

#include "com/OleAuto.h"

// VarCyFromR8 and VarR8FromCy, giving 0 where the conversion fails.
CY CyDeDouble(double valor);
double DoubleDeCy(const CY& valor);

// The base operations: operands by pointer, result into the third.
void SomaCurrency(const CY* a, const CY* b, CY* resultado);
void SubtraiCurrency(const CY* a, const CY* b, CY* resultado);
void MultiplicaCurrency(const CY* a, const CY* b, CY* resultado);
void DivideCurrency(const CY* a, const CY* b, CY* resultado);
void MultiplicaCurrencyDouble(const CY* a, const double* b, CY* resultado);
void DivideCurrencyDouble(const CY* a, const double* b, CY* resultado);
void DivideDoubleCurrency(const double* a, const CY* b, CY* resultado);

CY operator+(const CY& a, const CY& b);
CY operator+(const CY& a, double b);
CY operator+(double a, const CY& b);
CY operator-(const CY& a, const CY& b);
CY operator-(const CY& a, double b);
CY operator-(double a, const CY& b);
CY operator*(const CY& a, const CY& b);
CY operator*(const CY& a, double b);
CY operator*(double a, const CY& b);
CY operator/(const CY& a, const CY& b);
CY operator/(const CY& a, double b);
CY operator/(double a, const CY& b);

CY operator+(const CY& a);
// Two's complement: the most negative value stays as it is.
CY operator-(const CY& a);

CY& operator+=(CY& a, const CY& b);
CY& operator+=(CY& a, double b);
CY& operator-=(CY& a, const CY& b);
CY& operator-=(CY& a, double b);
CY& operator*=(CY& a, const CY& b);
CY& operator*=(CY& a, double b);
CY& operator/=(CY& a, const CY& b);
CY& operator/=(CY& a, double b);

// Signed 64-bit comparisons. The double forms compare against VarCyFromR8 of
// the double, so 0.00001 compares as 0. The reversed forms (double, CY) and
// !=, <, <=, >, >= follow from these.
bool operator==(const CY& a, const CY& b);
bool operator==(const CY& a, double b);
std::strong_ordering operator<=>(const CY& a, const CY& b);
std::strong_ordering operator<=>(const CY& a, double b);
