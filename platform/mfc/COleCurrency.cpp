/*
 * Performs money arithmetic on whole counts of ten-thousandths, so no floating point is involved.
 * The operators pass both operands and a checked integer function to Combina, which settles the
 * statuses first and then wraps the outcome with Resultado.
 */
#include "mfc/COleCurrency.h"

#include <limits>

namespace {

// The value is forced to 0 unless the status is valid, so callers may pass a meaningless count
// along with a failure.
COleCurrency Resultado(LONGLONG valor, COleCurrency::CurrencyStatus status)
{
  CY cy;
  cy.int64 = status == COleCurrency::valid ? valor : 0;
  COleCurrency resultado(cy);
  resultado.SetStatus(status);
  return resultado;
}

// Applies `operacao` (false when it overflows) to the two counts; a null
// operand gives null, an invalid one or an overflow gives invalid.
template <class Operacao>
COleCurrency Combina(const COleCurrency& a, COleCurrency::CurrencyStatus statusB, LONGLONG b, Operacao operacao)
{
  // Null is tested before invalid, so null combined with invalid gives null.
  if (a.m_status == COleCurrency::null || statusB == COleCurrency::null)
    return Resultado(0, COleCurrency::null);
  LONGLONG valor = 0;
  if (a.m_status == COleCurrency::invalid || statusB == COleCurrency::invalid || !operacao(a.m_cur.int64, b, valor))
    return Resultado(0, COleCurrency::invalid);
  return Resultado(valor, COleCurrency::valid);
}

bool Soma(LONGLONG a, LONGLONG b, LONGLONG& r) { return !__builtin_add_overflow(a, b, &r); }
bool Subtrai(LONGLONG a, LONGLONG b, LONGLONG& r) { return !__builtin_sub_overflow(a, b, &r); }
bool Multiplica(LONGLONG a, LONGLONG b, LONGLONG& r) { return !__builtin_mul_overflow(a, b, &r); }

// Truncates toward zero; the most negative count divided by -1 overflows.
bool Divide(LONGLONG a, LONGLONG b, LONGLONG& r)
{
  if (b == 0 || (b == -1 && a == std::numeric_limits<LONGLONG>::min()))
    return false;
  r = a / b;
  return true;
}

}  // namespace

COleCurrency::COleCurrency(LONG unidades, LONG fracao)
{
  SetCurrency(unidades, fracao);
}

COleCurrency& COleCurrency::operator=(CY valor)
{
  m_cur = valor;
  m_status = valid;
  return *this;
}

// Both parts carry their own sign: (-1, -5000) gives -15000, which is -1.5, while (1, -5000) gives
// 5000, which is 0.5.
void COleCurrency::SetCurrency(LONG unidades, LONG fracao)
{
  const bool valido = fracao >= -9999 && fracao <= 9999;
  *this = Resultado(static_cast<LONGLONG>(unidades) * 10000 + fracao, valido ? valid : invalid);
}

COleCurrency COleCurrency::operator+(const COleCurrency& outro) const
{
  return Combina(*this, outro.m_status, outro.m_cur.int64, Soma);
}

COleCurrency COleCurrency::operator-(const COleCurrency& outro) const
{
  return Combina(*this, outro.m_status, outro.m_cur.int64, Subtrai);
}

// Subtracting from zero reuses the overflow check: the most negative count has no positive
// counterpart and becomes invalid.
COleCurrency COleCurrency::operator-() const
{
  return COleCurrency() - *this;
}

// The factor is a plain number, not scaled by 10000: 12.5 * 3 is 125000 * 3 = 375000, or 37.5.
COleCurrency COleCurrency::operator*(LONG fator) const
{
  return Combina(*this, valid, fator, Multiplica);
}

COleCurrency COleCurrency::operator/(LONG divisor) const
{
  return Combina(*this, valid, divisor, Divide);
}

bool COleCurrency::operator==(const COleCurrency& outro) const
{
  return m_status == outro.m_status && m_cur.int64 == outro.m_cur.int64;
}
