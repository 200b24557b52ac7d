// CQVEditValor: the suite's amount edit over CY. While it has the focus it
// shows the amount plainly ("1234,5" typed, "1234,50" when it gets the
// focus, all selected); when it loses the focus it shows it formatted with
// its decimals ("1.234,50"). Typing accepts digits, one ',' (':' counts as
// ','), '.' between the thousands, and '-' in front only when negatives are
// allowed; the integer digits stop at SetInteiros and the decimals at
// SetDecimais (at four, the amount's precision, when more decimals are
// accepted). The amount may be a percentage (SetModo, EmModoPercentual);
// when SetOpcao lets the user change it, '%' typed switches between
// percentage and amount.
//
//   m_variacao.SubclassDlgItem(2095, this);
//   m_variacao.SetInteiros(8);
//   m_variacao.SetDecimais(2);
//   m_variacao.SetPodeNegativo(TRUE);
//   m_variacao = valor;
//   CY lido = m_variacao.GetValorComoCurrency();
#pragma once

#include "com/OleAuto.h"
#include "ferulon/CTecladoEdit.h"

class CQVEditValor : public CTecladoEdit {
public:
  // The amount cut (not rounded) to the decimals; 0 shows "0,00".
  void SetValor(CY valor);
  // n / 10^decimals (with 2 decimals, 1234 is 12,34); 0 clears to zero.
  void SetValor(WORD valor);
  CQVEditValor& operator=(CY valor)
  {
    SetValor(valor);
    return *this;
  }
  // The amount of the text; 0 when empty.
  CY GetValor() const;
  CY GetValorComoCurrency() const { return GetValor(); }

  // Rewrites the text to the new number of decimals.
  void SetDecimais(int decimais);
  int GetDecimais() const { return m_decimais; }
  void SetInteiros(int inteiros) { m_inteiros = inteiros; }
  // Decimals beyond SetDecimais may be typed and are kept.
  void SetExcederDecimais(BOOL exceder) { m_excederDecimais = exceder != FALSE; }
  void SetPodeNegativo(BOOL pode) { m_podeNegativo = pode != FALSE; }
  // `trocaModo`: the user may switch between percentage and amount; the
  // other two options are not used.
  void SetOpcao(BOOL trocaModo, BOOL, BOOL) { m_trocaModo = trocaModo != FALSE; }
  // `modo` 1: the amount is a percentage, 0: an amount. The other two
  // arguments change nothing here.
  void SetModo(int modo, BOOL, BOOL) { m_percentual = modo == 1; }
  BOOL EmModoPercentual() const { return m_percentual ? TRUE : FALSE; }

protected:
  bool TrataCaractere(char caractere) override;
  char TrocaCaractere(char caractere) const override;
  bool AceitaTexto(const CString& texto) const override;

  void OnSetFocus(CWnd* anterior);
  void OnKillFocus(CWnd* proxima);

  DECLARE_MESSAGE_MAP()

private:
  // The decimals the text shows for the amount.
  int CasasParaMostrar(CY valor) const;
  int MaximoCasasDigitadas() const;
  void MostraValor(CY valor, bool comFoco);

  int m_decimais = 2;
  int m_inteiros = 12;
  bool m_excederDecimais = false;
  bool m_podeNegativo = false;
  bool m_trocaModo = false;
  bool m_percentual = false;
};
