/*
 * Each setter copies whole records into the row and then marks its kind in the status, which tells
 * MontaCamposConsultaAdiantamento which records are current; the history and the balance are set
 * separately.
 */
#include "ui/controls/CItemConsultaAdiantamento.h"

void CItemConsultaAdiantamento::SetItemTesouraria(const tagREG_TESOURARIAPS& lancamento)
{
  m_tesouraria = lancamento;
  m_status = STATUS_ADIANTAMENTO;
}

void CItemConsultaAdiantamento::SetItemBaixa(const tagREG_BAIXAPS& baixa, const tagREG_ADIANTAMENTO_TESPS& adiantamento)
{
  m_baixa = baixa;
  m_adiantamento = adiantamento;
  m_status = STATUS_BAIXA;
}

void CItemConsultaAdiantamento::SetItemEstorno(const tagREG_TESOURARIAPS& lancamento,
                                               const tagREG_ADIANTAMENTO_TESPS& adiantamento)
{
  m_tesouraria = lancamento;
  m_adiantamento = adiantamento;
  m_status = STATUS_ESTORNO;
}
