/*
 * Carries the settlement options from the preferences record through int members to the controls
 * and back; the record itself is touched only by LeDe and GravaEm.
 */
#include "ui/treasury/DlgPPDadosBaixa.h"

#include "mfc/CDataExchange.h"

CDlgPPDadosBaixa::CDlgPPDadosBaixa() : CPaginaPreferencias(IDD, "Baixa") {}

void CDlgPPDadosBaixa::LeDe(const REG_ZR_PREFERENCIAS& registro)
{
  m_dadosBaixa = registro.cDadosBaixa;
  // Any nonzero byte ticks its box, so a stored 7 goes back as 1 if the user leaves it ticked.
  // These flags are numbers, unlike the 'S'/'N' bytes of the entry page.
  m_origem = registro.cOrigemNaBaixa != 0 ? 1 : 0;
  m_devolucao = registro.cOcorrenciaDevolucao != 0 ? 1 : 0;
  m_abatimento = registro.cOcorrenciaAbatimento != 0 ? 1 : 0;
  m_filial = registro.cBloqueiaFilial != 0 ? 1 : 0;
  m_recibo = registro.cMantemRecibo != 0 ? 1 : 0;
}

void CDlgPPDadosBaixa::GravaEm(REG_ZR_PREFERENCIAS& registro) const
{
  registro.cDadosBaixa = static_cast<BYTE>(m_dadosBaixa);
  registro.cOrigemNaBaixa = static_cast<BYTE>(m_origem);
  registro.cOcorrenciaDevolucao = static_cast<BYTE>(m_devolucao);
  registro.cOcorrenciaAbatimento = static_cast<BYTE>(m_abatimento);
  registro.cBloqueiaFilial = static_cast<BYTE>(m_filial);
  registro.cMantemRecibo = static_cast<BYTE>(m_recibo);
}

void CDlgPPDadosBaixa::DoDataExchange(CDataExchange* pDX)
{
  CPaginaPreferencias::DoDataExchange(pDX);
  // The member holds the option's zero-based place in tab order, not its id: 2051 gives 0 and 2054
  // gives 1.
  DDX_Radio(pDX, IDC_MANTER_DATA_SISTEMA, m_dadosBaixa);
  DDX_Check(pDX, IDC_DEVOLUCAO, m_devolucao);
  DDX_Check(pDX, IDC_ABATIMENTO, m_abatimento);
  DDX_Check(pDX, IDC_ORIGEM, m_origem);
  DDX_Check(pDX, IDC_FILIAL, m_filial);
  DDX_Check(pDX, IDC_RECIBO, m_recibo);
}
