// CDlgPPTesouraria: the page "Tesouraria" of the preferences. Its four
// options live as integers in the profile: the page reads them when it
// opens and writes them when the sheet is confirmed; the record takes them
// as "S"/"N".
#pragma once

#include "ui/treasury/PaginaPreferencias.h"
#include "ui/treasury/PerfilPreferencias.h"

class CDlgPPTesouraria : public CPaginaPreferencias {
public:
  static constexpr UINT IDD = 147;
  static constexpr UINT IDC_VERIFICA_SALDO = 1134;
  static constexpr UINT IDC_RETENCOES = 1135;
  static constexpr UINT IDC_CONFIRMA = 1158;
  static constexpr UINT IDC_LIMPA = 1172;

  CDlgPPTesouraria();

  void LeDe(const REG_ZR_PREFERENCIAS&) override {}
  void GravaEm(REG_ZR_PREFERENCIAS& registro) const override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  OpcoesTesouraria m_opcoes;
};
