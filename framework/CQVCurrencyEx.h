// CQVCurrencyEx: a CY amount kept with 0, 2 or 4 decimals and a rounding
// mode that is applied again after every change, and CalculaCurrencyEx.
//
// Rounding (Arredonda), by mode, to the object's decimals:
//   MODO_MEIO_PARA_CIMA (0): half away from zero. With 0 decimals the value
//     is rounded to the cent first and then to the unit, so 0.4950 gives 1.
//   MODO_TRUNCA (1): toward zero.
//   MODO_MEIO_PARA_PAR (2): half to even.
//   any other mode, or 4 decimals: the value is kept as it is.
// A value so near the end of the 64-bit range that rounding away from zero
// would leave it is truncated instead.
//
// Values coming from a double go through VarCyFromR8 (half to even to the
// ten-thousandth); a double beyond the CY range gives 0. Sums and differences
// of CY are exact 64-bit integer arithmetic; products and quotients follow
// the currency operators (framework/CurrencyOperadores.h).
//
//   CQVCurrencyEx valor(true, CQVCurrencyEx::MODO_MEIO_PARA_PAR, CQVCurrencyEx(1.245));
//   valor.GetValor();   // 1.24
//   valor.Formata();    // "1,24"
#pragma once

#include "com/OleAuto.h"
#include "mfc/COleCurrency.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CQVCurrencyEx {
public:
  static constexpr int MODO_MEIO_PARA_CIMA = 0;
  static constexpr int MODO_TRUNCA = 1;
  static constexpr int MODO_MEIO_PARA_PAR = 2;

  // 4 decimals, MODO_TRUNCA.
  CQVCurrencyEx();
  CQVCurrencyEx(double valor);
  CQVCurrencyEx(const CY& valor);
  // Decimals, mode and value of the other.
  CQVCurrencyEx(const CQVCurrencyEx& outro) = default;
  // 2 decimals when duasCasas, else 4; MODO_MEIO_PARA_CIMA when arredonda,
  // else MODO_TRUNCA; the value of outro rounded by them.
  CQVCurrencyEx(bool duasCasas, bool arredonda, const CQVCurrencyEx& outro);
  CQVCurrencyEx(bool duasCasas, int modo, const CQVCurrencyEx& outro);
  virtual ~CQVCurrencyEx() = default;

  void SetFormato(bool duasCasas, bool arredonda);
  void SetArredonda(bool arredonda);
  void SetModoArredondamento(int modo);
  int GetModoArredondamento() const { return m_modo; }
  bool EhArredondado() const { return m_modo == MODO_MEIO_PARA_CIMA; }

  // 0 → no decimals; 1 or 2 → 2 decimals; anything else → 4 decimals.
  void SetCasasDecimais(short casas);
  void SetSemCasas();
  void SetDuasCasas();
  void SetQuatroCasas();
  WORD GetCasasDecimais() const { return m_casas; }
  bool EhSemCasas() const { return m_casas == 0; }
  bool EhDuasCasas() const { return m_casas == 2; }
  bool EhQuatroCasas() const { return m_casas == 4; }

  void Normaliza();
  // Rounds `valor` by this object's decimals and mode.
  void Arredonda(CY& valor) const;
  // VarCyFromR8 of `valor` into destino (0 when beyond the CY range), rounded
  // by this object's decimals and mode.
  void ConverteDouble(const double& valor, CY* destino) const;

  CY GetValor() const { return m_valor; }
  LONGLONG GetValorInt64() const { return m_valor.int64; }
  double GetDouble() const;
  // The amount in cents, truncated toward zero.
  LONGLONG GetCentavos() const;
  // The value × taxa / 10000 (taxa in hundredths of a percent), through
  // double; the object is not changed.
  CY Percentual(WORD taxa) const;
  // "1.234,50": the object's decimals, "." between thousands, a leading '-';
  // "Erro" when the value cannot be written as a number.
  CString Formata() const;

  // Each keeps this object's decimals and mode and rounds the new value.
  CQVCurrencyEx& operator=(double valor);
  CQVCurrencyEx& operator=(const CY& valor);
  CQVCurrencyEx& operator=(const CQVCurrencyEx& outro);
  CQVCurrencyEx& operator=(const COleCurrency& valor);
  CQVCurrencyEx& operator+=(const CY& valor);
  CQVCurrencyEx& operator-=(const CY& valor);
  CQVCurrencyEx& operator*=(const CY& valor);
  CQVCurrencyEx& operator/=(const CY& valor);
  CQVCurrencyEx& operator+=(double valor);
  CQVCurrencyEx& operator-=(double valor);
  CQVCurrencyEx& operator*=(double valor);
  CQVCurrencyEx& operator/=(double valor);

private:
  void Define(const CY& valor);

  CY m_valor{};
  WORD m_casas = 4;
  int m_modo = MODO_TRUNCA;
};

// '*', '+', '-', '/' compute a op b (the currency operators, on the rounded
// values; a long as a whole amount) and assign it to resultado, which rounds
// it by its own settings; any other character leaves resultado as it was.
void CalculaCurrencyEx(const CQVCurrencyEx& a, char operacao, const CQVCurrencyEx& b, CQVCurrencyEx* resultado);
void CalculaCurrencyEx(const CQVCurrencyEx& a, char operacao, LONG b, CQVCurrencyEx* resultado);
