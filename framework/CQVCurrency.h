// CQVCurrency: the older money value over COleCurrency, kept with 4 or 2
// decimals, with an optional rounding after each operation, and
// CalculaCurrency, which applies an operator given as a character.
//
// How each operation rounds (the result is a copy of the left operand with
// the new value):
//   - + and -: the 64-bit sum or difference COleCurrency computes (exact;
//     beyond the range the result is invalid, with the value 0).
//   - *, / and Percentual: through double, back by VarCyFromR8 (half to even
//     to the ten-thousandth).
//   - with the left operand's rounding flag set (not for Percentual), the
//     result goes through ArredondaDouble first: half to even to the cent
//     (2 decimals) or to the ten-thousandth (4 decimals).
//   - with 2 decimals the result is then truncated toward zero to the cent
//     (TruncaDuasCasas).
//   - a result beyond the CY range (a division by zero included) is 0.
//
//   CQVCurrency a, b, total;
//   ConverteParaCurrency(1.5, &a);  ConverteParaCurrency(2.0, &b);
//   CalculaCurrency(a, '*', b, &total);   // 3
#pragma once

#include "com/OleAuto.h"
#include "mfc/COleCurrency.h"
#include "win32/WinTypes.h"

class CQVCurrency : public COleCurrency {
public:
  CQVCurrency();
  CQVCurrency(const CQVCurrency&) = default;
  CQVCurrency& operator=(const CQVCurrency&) = default;
  virtual ~CQVCurrency() = default;

  void SetDuasCasas() { m_casas = 2; }
  void SetQuatroCasas() { m_casas = 4; }
  void SetArredonda(BYTE arredonda) { m_arredonda = arredonda; }
  int GetCasas() const { return m_casas; }
  BYTE GetArredonda() const { return m_arredonda; }

  CQVCurrency operator+(const CQVCurrency& outro) const;
  CQVCurrency operator-(const CQVCurrency& outro) const;
  CQVCurrency operator*(const CQVCurrency& outro) const;
  CQVCurrency operator/(const CQVCurrency& outro) const;
  CQVCurrency operator/(LONG divisor) const;
  // This value × 100 ÷ the other, in double; the rounding flag is not used.
  CQVCurrency Percentual(const CQVCurrency& outro) const;

  // 2 decimals: half to even to the cent (through VarCyFromR8 of a
  // hundredth); 4 decimals: half to even to the ten-thousandth. A value
  // beyond the CY range is left as it is.
  void ArredondaDouble(double& valor) const;

  static HRESULT ConverteParaCurrency(CY origem, CQVCurrency* destino);
  static HRESULT ConverteParaCurrency(double origem, CQVCurrency* destino);
  static HRESULT ConverteParaCY(const CQVCurrency& origem, CY* destino);
  static HRESULT ConverteParaDouble(const CQVCurrency& origem, double* destino);

private:
  // The result of an operation: a copy of this object carrying `valor`,
  // finished as the header describes.
  CQVCurrency ResultadoDeDouble(double valor, bool usaArredondamento) const;
  CQVCurrency ResultadoDeCY(const COleCurrency& valor) const;

  int m_casas = 4;
  BYTE m_arredonda = 0;
};

// value = (value div 100) × 100: truncation toward zero to the cent.
void TruncaDuasCasas(CQVCurrency* valor);

// '+', '-', '*', '/' apply the operator of `a` with `b` and copy the result
// (with the settings of `a`) into `resultado`; any other character leaves
// `resultado` as it was. A long is taken as a whole amount (VarCyFromI4).
void CalculaCurrency(const CQVCurrency& a, char operacao, const CQVCurrency& b, CQVCurrency* resultado);
void CalculaCurrency(const CQVCurrency& a, char operacao, LONG b, CQVCurrency* resultado);
