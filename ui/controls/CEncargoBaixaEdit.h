// CEncargoBaixaEdit: the value field of a settlement that holds a charge
// granted at settlement (a rebate or a return) apportioned over accounting
// lines. F4 (or the query button) opens its apportionment dialog; on OK
// the field shows the apportioned total. The lines travel with opposite
// signs: what the host passes as positive the dialog holds as negative,
// and GetDados gives them back positive. A value of zero or less resets
// the apportionment (no charge lines, the title's lines kept).
//
//   m_abatimento.SubclassDlgItem(2220, this);
//   m_abatimento.Inicializa(empresa, usuario, sessao, false);
//   m_abatimento.SetDados(CDlgEncargoBaixaEdit::ABATIMENTO, classificacao, linhasDoAbatimento);
//   ... F4 ...
//   WORD quantidade = 0;
//   std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
//   m_abatimento.GetDados(quantidade, linhas);
#pragma once

#include <memory>

#include "data/CContaFin.h"
#include "ui/classification/DlgEncargoBaixaEdit.h"
#include "ui/controls/CValorConsultaEdit.h"

class CEncargoBaixaEdit : public CValorConsultaEdit {
public:
  CEncargoBaixaEdit() = default;
  ~CEncargoBaixaEdit() override = default;

  // The session, for this field and its dialog (`trava`: the dialog's lock).
  void Inicializa(const CString& empresa, WORD usuario, LONG sessao, bool trava);
  void SetDados(WORD tipo, const CContaFin& classificacao, CContaFin encargo);
  // The apportioned lines, as the host passes them; none: 0 and null.
  void GetDados(WORD& quantidade, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const;
  void SetValor(CY valor);
  using CValorConsultaEdit::SetValor;

  void OnConsulta(CConsulta* consulta) override;
  void MandaMensagem() override {}
  void F4(LONG, unsigned short, LONG, unsigned short, CString*) {}

  // The dialog, for the tests' eyes.
  const CDlgEncargoBaixaEdit& GetDialogo() const { return m_dialogo; }

private:
  CDlgEncargoBaixaEdit m_dialogo;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
};
