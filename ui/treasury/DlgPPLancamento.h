// CDlgPPLancamento: the page "Lançamento" of the preferences: the tabs the
// entry screen disables, change confirmation and field clearing. The
// payables entry screen has no commission tab to disable.
#pragma once

#include "ui/treasury/PaginaPreferencias.h"

class CDlgPPLancamento : public CPaginaPreferencias {
public:
  static constexpr UINT IDD = 1532;
  static constexpr UINT IDC_SEM_ORIGEM = 2214;
  static constexpr UINT IDC_SEM_COMPLEMENTOS = 2215;
  static constexpr UINT IDC_SEM_COMISSAO = 2216;
  static constexpr UINT IDC_CONFIRMA = 2409;
  static constexpr UINT IDC_LIMPA = 2536;

  explicit CDlgPPLancamento(UINT tipo);

  void LeDe(const REG_ZR_PREFERENCIAS& registro) override;
  void GravaEm(REG_ZR_PREFERENCIAS& registro) const override;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  UINT m_tipo;
  int m_semOrigem = 0;
  int m_semComplementos = 0;
  int m_semComissao = 0;
  int m_confirma = 0;
  int m_limpa = 0;
};
