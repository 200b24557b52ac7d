// CValorConsultaEdit: what the module's value lookup edits share (the
// advance, credit and cheque totals, the withholdings and settlement
// charges composed in a dialog): a number of decimals (2 until set),
// the amount shown cut to them (plain while the field has the focus, with
// the text selected, formatted otherwise), the amount of the text, any
// amount typed accepted and no name beside the field. A field's query (F4
// or its button) is its own.
//
//   class CCreditoEdit : public CValorConsultaEdit { ... };
//   m_credito.SetDecimais(2);
//   m_credito.SetValor(CyDe(1234500));   // "123,45"
//   CY total = m_credito.GetValor();
#pragma once

#include "com/OleAuto.h"
#include "ferulon/CBaseEditExPQ.h"

class CValorConsultaEdit : public CBaseEditExPQ {
public:
  void SetDecimais(int decimais);
  int GetDecimais() const { return m_decimais; }
  virtual void SetValor(CY valor) { MostraValor(valor, true); }
  // The 16-bit number in units of the last decimal (150 with 2 decimals: 1,50).
  void SetValor(WORD valor);
  CY GetValor() const;
  CY GetValorComoCurrency() const { return GetValor(); }

  BOOL Existe(CString* texto) override;
  CString GetStaticText() override { return CString(); }

protected:
  // Shows the amount; with the focus the text is selected when `seleciona`.
  void MostraValor(CY valor, bool seleciona);
  bool TemFoco() const;

private:
  int m_decimais = 2;
};
