/*
 * Edits treasury options whose source is the profile: m_opcoes is read from there, exchanged with
 * the check boxes and stored by OnApply, while GravaEm copies the same values into the record.
 */
#include "ui/treasury/DlgPPTesouraria.h"

#include "mfc/CDataExchange.h"

// Also read here, so that GravaEm has the profile's values even if the page was never opened.
CDlgPPTesouraria::CDlgPPTesouraria() : CPaginaPreferencias(IDD, "Tesouraria"), m_opcoes(LeOpcoesTesouraria()) {}

BOOL CDlgPPTesouraria::OnInitDialog()
{
  // Must precede the base call, which loads the check boxes from m_opcoes.
  m_opcoes = LeOpcoesTesouraria();
  return CPaginaPreferencias::OnInitDialog();
}

BOOL CDlgPPTesouraria::OnApply()
{
  GravaOpcoesTesouraria(m_opcoes);
  return CPaginaPreferencias::OnApply();
}

void CDlgPPTesouraria::GravaEm(REG_ZR_PREFERENCIAS& registro) const
{
  registro.cVerificaSaldo = SimNao(m_opcoes.verificaSaldo != 0);
  registro.cRetencoesAdto = SimNao(m_opcoes.retencoesAdto != 0);
  registro.cConfirmaAlteracao = SimNao(m_opcoes.confirmaAlteracao != 0);
  registro.cLimpaCampos = SimNao(m_opcoes.limpaCampos != 0);
}

void CDlgPPTesouraria::DoDataExchange(CDataExchange* pDX)
{
  CPaginaPreferencias::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_VERIFICA_SALDO, m_opcoes.verificaSaldo);
  DDX_Check(pDX, IDC_RETENCOES, m_opcoes.retencoesAdto);
  DDX_Check(pDX, IDC_CONFIRMA, m_opcoes.confirmaAlteracao);
  DDX_Check(pDX, IDC_LIMPA, m_opcoes.limpaCampos);
}
