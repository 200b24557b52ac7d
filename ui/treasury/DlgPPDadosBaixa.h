// CDlgPPDadosBaixa: the page "Baixa" of the preferences: how the settlement
// screen keeps its fields, the occurrences it makes, the "Origem" tab, the
// receiving branch and the receipt option.
#pragma once

#include "ui/treasury/PaginaPreferencias.h"

class CDlgPPDadosBaixa : public CPaginaPreferencias {
public:
  static constexpr UINT IDD = 2050;
  // The first of the five field-keeping options (in tab order: 2051, 2054,
  // 2052, 2053, 2539), and the check boxes.
  static constexpr UINT IDC_MANTER_DATA_SISTEMA = 2051;
  static constexpr UINT IDC_DEVOLUCAO = 2251;
  static constexpr UINT IDC_ABATIMENTO = 2252;
  static constexpr UINT IDC_ORIGEM = 2165;
  static constexpr UINT IDC_FILIAL = 2532;
  static constexpr UINT IDC_RECIBO = 2535;

  CDlgPPDadosBaixa();

  void LeDe(const REG_ZR_PREFERENCIAS& registro) override;
  void GravaEm(REG_ZR_PREFERENCIAS& registro) const override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  int m_dadosBaixa = 0;
  int m_origem = 0;
  int m_devolucao = 0;
  int m_abatimento = 0;
  int m_filial = 0;
  int m_recibo = 0;
};
