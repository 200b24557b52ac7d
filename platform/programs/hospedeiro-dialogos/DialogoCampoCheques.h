// A small host of the cheque value field, for the gallery: a payment
// dialog in the host's own resources with the field, the amount to pay and
// OK. F4 in the field opens the received cheques to mark.
//
//   RecursosDoModulo recursos(TabelaHospedeiroCampoCheques());
//   CDlgHospedeiroCampoCheques dlg(pai, "EMPRESA", aPagar);
//   dlg.DoModal();
#pragma once

#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "ui/controls/CChequeTerceiroEdit.h"

const TabelaRecursos& TabelaHospedeiroCampoCheques();

class CDlgHospedeiroCampoCheques : public CDialog {
public:
  enum { IDD = 29539, IDC_CHEQUES = 1001 };

  CDlgHospedeiroCampoCheques(CWnd* pai, CString empresa, CY aPagar);
  ~CDlgHospedeiroCampoCheques() override;

  BOOL OnInitDialog() override;
  const CChequeTerceiroEdit& GetCampo() const { return m_cheques; }

private:
  CString m_empresa;
  CY m_aPagar;
  CChequeTerceiroEdit m_cheques;
};
