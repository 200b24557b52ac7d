/*
 * Offers the yes/no options of the entry screens, each kept as 0 or 1 between LeDe, the check
 * boxes and GravaEm, which turns them back into record bytes with SimNao.
 */
#include "ui/treasury/DlgPPLancamento.h"

#include "mfc/CDataExchange.h"
#include "ui/treasury/CZRPreferencias.h"

CDlgPPLancamento::CDlgPPLancamento(UINT tipo) : CPaginaPreferencias(IDD, "Lançamento"), m_tipo(tipo) {}

BOOL CDlgPPLancamento::OnInitDialog()
{
  CPaginaPreferencias::OnInitDialog();
  // The box is only hidden on the payables screen. It still takes part in DoDataExchange, so the
  // value LeDe took from the record goes back through GravaEm.
  if (m_tipo == CZRPreferencias::TIPO_LANCAMENTO_PAGAR) GetDlgItem(IDC_SEM_COMISSAO)->ShowWindow(SW_HIDE);
  return TRUE;
}

void CDlgPPLancamento::LeDe(const REG_ZR_PREFERENCIAS& registro)
{
  // Only the byte 'S' ticks a box; 'N', 0 or a lowercase 's' leaves it clear.
  m_semOrigem = MarcadoSe(registro.cSemPastaOrigem);
  m_semComplementos = MarcadoSe(registro.cSemPastaComplementos);
  m_semComissao = MarcadoSe(registro.cSemPastaComissao);
  m_confirma = MarcadoSe(registro.cConfirmaAlteracao);
  m_limpa = MarcadoSe(registro.cLimpaCampos);
}

void CDlgPPLancamento::GravaEm(REG_ZR_PREFERENCIAS& registro) const
{
  registro.cSemPastaOrigem = SimNao(m_semOrigem != 0);
  registro.cSemPastaComplementos = SimNao(m_semComplementos != 0);
  registro.cSemPastaComissao = SimNao(m_semComissao != 0);
  registro.cConfirmaAlteracao = SimNao(m_confirma != 0);
  registro.cLimpaCampos = SimNao(m_limpa != 0);
}

void CDlgPPLancamento::DoDataExchange(CDataExchange* pDX)
{
  CPaginaPreferencias::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SEM_ORIGEM, m_semOrigem);
  DDX_Check(pDX, IDC_SEM_COMPLEMENTOS, m_semComplementos);
  DDX_Check(pDX, IDC_SEM_COMISSAO, m_semComissao);
  DDX_Check(pDX, IDC_CONFIRMA, m_confirma);
  DDX_Check(pDX, IDC_LIMPA, m_limpa);
}
