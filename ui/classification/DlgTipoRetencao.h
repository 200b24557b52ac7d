// CDlgTipoRetencao: "Tipo de Retenção:" (template 1535), which kind of
// withholding to register, offering only the kinds the mask does not hold
// yet ("IRRF" only with a process value). After OK the mask is the chosen
// kind's bit; with nothing to choose OK does nothing.
//
//   CDlgTipoRetencao dlg;
//   dlg.SetProcesso(processo);
//   dlg.SetRetencoes(MASCARA_IRRF | MASCARA_PCC);
//   if (dlg.DoModal() == IDOK) registra(dlg.GetRetencaoEscolhida());
#pragma once

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"

class CDlgTipoRetencao : public CDialog {
public:
  enum { IDD = 1535, IDC_ICONE = 2249, IDC_TIPOS = 2250 };

  explicit CDlgTipoRetencao(CWnd* pai = nullptr) : CDialog(IDD, pai) {}

  void SetProcesso(WORD processo) { m_processo = processo; }
  void SetRetencoes(WORD mascara) { m_mascara = mascara; }
  // The chosen kind as a one-bit mask; the mask given before when cancelled.
  WORD GetRetencaoEscolhida() const { return m_mascara; }

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  CStatic m_icone;
  CComboBox m_tipos;
  WORD m_processo = 0;
  WORD m_mascara = 0;
};
