// COleCurrency: the class library's money value over the automation CY
// (a 64-bit count of ten-thousandths), with a status.
//
// All arithmetic is exact on the 64-bit count: sums, differences and
// products by a LONG; a quotient by a LONG truncates toward zero (-0.0003 / 2
// is -0.0001). An overflow or a division by zero gives an invalid result. An
// operand that is null makes the result null; an invalid one makes it
// invalid. The value of an invalid or null result is 0.
//
//   COleCurrency preco(12, 5000);            // 12.5
//   COleCurrency total = preco * 3;          // 37.5, status valid
#pragma once

#include <compare>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

class COleCurrency {
public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() = default;
  COleCurrency(CY valor) : m_cur(valor) {}
  // unidades + fracao / 10000; a fraction outside -9999..9999 makes the
  // status invalid.
  COleCurrency(LONG unidades, LONG fracao);

  COleCurrency& operator=(CY valor);
  void SetCurrency(LONG unidades, LONG fracao);

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }
  operator CY() const { return m_cur; }

  COleCurrency operator+(const COleCurrency& outro) const;
  COleCurrency operator-(const COleCurrency& outro) const;
  COleCurrency operator-() const;
  COleCurrency& operator+=(const COleCurrency& outro) { return *this = *this + outro; }
  COleCurrency& operator-=(const COleCurrency& outro) { return *this = *this - outro; }
  COleCurrency operator*(LONG fator) const;
  COleCurrency operator/(LONG divisor) const;
  COleCurrency& operator*=(LONG fator) { return *this = *this * fator; }
  COleCurrency& operator/=(LONG divisor) { return *this = *this / divisor; }

  // Equal when both status and value are; the order is that of the values.
  bool operator==(const COleCurrency& outro) const;
  std::strong_ordering operator<=>(const COleCurrency& outro) const { return m_cur.int64 <=> outro.m_cur.int64; }

  CY m_cur{};
  CurrencyStatus m_status = valid;
};
