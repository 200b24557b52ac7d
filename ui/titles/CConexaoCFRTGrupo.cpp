/*
 * Starts a customer and supplier data context and keeps the result of that start, which Le answers
 * instead of reading when it failed.
 */
#include "ui/titles/CConexaoCFRTGrupo.h"

void CConexaoCFRTGrupo::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_dados = std::make_unique<CDadosCFRT>();
  m_inicializacao = m_dados->Inicializa(empresa, usuario, sessao);
}

HRESULT CConexaoCFRTGrupo::Le(LONG codigo, QVCFRT& registro)
{
  if (m_dados == nullptr || FAILED(m_inicializacao)) return FAILED(m_inicializacao) ? m_inicializacao : E_UNEXPECTED;
  registro.numeroConta = codigo;
  return m_dados->LeCFRT(&registro);
}
