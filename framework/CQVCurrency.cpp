/*
 * Does the arithmetic of a currency amount whose decimals and rounding flag come from the left
 * operand. Sums and differences are computed by COleCurrency and finished by ResultadoDeCY;
 * products, quotients and percentages are computed in double and finished by ResultadoDeDouble.
 * Both start from a copy of this object, so its settings pass on to the result.
 */
#include "framework/CQVCurrency.h"

#include "framework/Conversoes.h"
#include "framework/CurrencyOperadores.h"

CQVCurrency::CQVCurrency() = default;

CQVCurrency CQVCurrency::ResultadoDeDouble(double valor, bool usaArredondamento) const
{
  if (usaArredondamento && m_arredonda != 0)
    ArredondaDouble(valor);
  CQVCurrency resultado(*this);
  resultado.m_cur = CyDeDouble(valor);
  if (m_casas == 2)
    TruncaDuasCasas(&resultado);
  return resultado;
}

CQVCurrency CQVCurrency::ResultadoDeCY(const COleCurrency& valor) const
{
  if (m_arredonda != 0) {
    CQVCurrency resultado = ResultadoDeDouble(DoubleDeCy(valor.m_cur), true);
    // ResultadoDeDouble copies this object, status included, so the status of the sum, such as
    // invalid after an overflow, has to be put back.
    resultado.SetStatus(valor.GetStatus());
    return resultado;
  }
  CQVCurrency resultado(*this);
  // Assigning through the base replaces the amount and the status and leaves the decimals and the
  // rounding flag of the copy alone.
  static_cast<COleCurrency&>(resultado) = valor;
  if (m_casas == 2)
    TruncaDuasCasas(&resultado);
  return resultado;
}

CQVCurrency CQVCurrency::operator+(const CQVCurrency& outro) const
{
  return ResultadoDeCY(COleCurrency::operator+(outro));
}

CQVCurrency CQVCurrency::operator-(const CQVCurrency& outro) const
{
  return ResultadoDeCY(COleCurrency::operator-(outro));
}

CQVCurrency CQVCurrency::operator*(const CQVCurrency& outro) const
{
  return ResultadoDeDouble(DoubleDeCy(m_cur) * DoubleDeCy(outro.m_cur), true);
}

CQVCurrency CQVCurrency::operator/(const CQVCurrency& outro) const
{
  return ResultadoDeDouble(DoubleDeCy(m_cur) / DoubleDeCy(outro.m_cur), true);
}

CQVCurrency CQVCurrency::operator/(LONG divisor) const
{
  double divisorDouble = 0.0;
  VarR8FromI4(divisor, &divisorDouble);
  return ResultadoDeDouble(DoubleDeCy(m_cur) / divisorDouble, true);
}

// With 2 decimals the truncation still applies: 2 against 3 gives 66.66, not 66.67.
CQVCurrency CQVCurrency::Percentual(const CQVCurrency& outro) const
{
  return ResultadoDeDouble(DoubleDeCy(m_cur) * 100.0 / DoubleDeCy(outro.m_cur), false);
}

void CQVCurrency::ArredondaDouble(double& valor) const
{
  // Cents are kept by converting a hundredth of the value to ten-thousandths.
  const bool duasCasas = m_casas == 2;
  // With 2 decimals 12.347 becomes 0.12347, is rounded to 0.1235 and returns as 12.35.
  CY arredondado{};
  if (FAILED(VarCyFromR8(duasCasas ? valor * 0.01 : valor, &arredondado)))
    return;
  valor = duasCasas ? DoubleDeCy(arredondado) * 100.0 : DoubleDeCy(arredondado);
}

HRESULT CQVCurrency::ConverteParaCurrency(CY origem, CQVCurrency* destino)
{
  return ::ConverteParaCurrency(origem, destino);
}

HRESULT CQVCurrency::ConverteParaCurrency(double origem, CQVCurrency* destino)
{
  return ::ConverteParaCurrency(origem, destino);
}

HRESULT CQVCurrency::ConverteParaCY(const CQVCurrency& origem, CY* destino)
{
  return ::ConverteParaCY(origem, destino);
}

HRESULT CQVCurrency::ConverteParaDouble(const CQVCurrency& origem, double* destino)
{
  return ::ConverteParaDouble(origem, destino);
}

// The integer division drops the last two of the four decimals: 12399 (1.2399) becomes 12300, and
// -12399 becomes -12300.
void TruncaDuasCasas(CQVCurrency* valor) { valor->m_cur.int64 = valor->m_cur.int64 / 100 * 100; }

void CalculaCurrency(const CQVCurrency& a, char operacao, const CQVCurrency& b, CQVCurrency* resultado)
{
  switch (operacao) {
  case '+':
    *resultado = a + b;
    break;
  case '-':
    *resultado = a - b;
    break;
  case '*':
    *resultado = a * b;
    break;
  case '/':
    *resultado = a / b;
    break;
  default:
    break;
  }
}

void CalculaCurrency(const CQVCurrency& a, char operacao, LONG b, CQVCurrency* resultado)
{
  // The settings of this temporary have no effect, since the left operand decides how the result
  // is finished.
  CQVCurrency inteiro;
  VarCyFromI4(b, &inteiro.m_cur);
  CalculaCurrency(a, operacao, inteiro, resultado);
}
