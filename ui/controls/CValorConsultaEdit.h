// CValorConsultaEdit: the value fields of the lookup-edit family whose query
// key opens a dialog that composes the amount (withholdings, settlement
// charges): any typed amount is taken, no label, no message, and the
// family's amount handling (decimals, text cut to them, plain while the
// field has the focus, formatted otherwise; ValorCampoConsulta.h).
//
//   class CMeuValorEdit : public CValorConsultaEdit { void OnConsulta(CConsulta*) override; };
//   m_valor.SetValor(CyDe(12390));   // "1,23"
//   CY lido = m_valor.GetValor();
#pragma once

#include "com/OleAuto.h"
#include "ferulon/CBaseEditExPQ.h"

class CValorConsultaEdit : public CBaseEditExPQ {
public:
  void SetDecimais(int decimais);
  int GetDecimais() const { return m_decimais; }
  void SetValor(CY valor);
  // n ÷ 10 to the power of the decimals.
  void SetValor(WORD valor);
  // 0 before the window exists.
  CY GetValor() const;
  CY GetValorComoCurrency() const { return GetValor(); }

  BOOL Existe(CString*) override { return TRUE; }
  CString GetStaticText() override { return CString(); }
  void MandaMensagem() override {}

private:
  bool TemFoco() const;

  int m_decimais = 2;
};
