/*
 * Forwards reads to a histories server that Inicializa creates and the object holds until
 * Finaliza. Whether a server is held is the only sign that the connection is ready.
 */
#include "davrelio/CConexaoHistorico.h"

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/Clsids.h"

HRESULT CConexaoHistorico::Inicializa(const CString& empresa, WORD usuario, LONG sessao)
{
  HRESULT resultado = m_servidor.Cria(CLSID_Historicos, IID_IHistoricos);
  if (FAILED(resultado)) return resultado;
  const BstrPtr texto(NovoBstr(static_cast<const char*>(empresa)));
  resultado = m_servidor->Inicializa(texto.get(), usuario, sessao);
  // A server that refused the session is dropped, so a later Le answers E_UNEXPECTED.
  if (FAILED(resultado)) m_servidor.Libera();
  return resultado;
}

HRESULT CConexaoHistorico::Le(LONG codigo, REG_HISTORICO* registro) const
{
  if (registro == nullptr) return E_POINTER;
  *registro = REG_HISTORICO{};
  if (!m_servidor.Existe()) return E_UNEXPECTED;
  const HRESULT resultado = m_servidor->Le(codigo, registro);
  // Clears anything the server wrote before answering with something other than S_OK.
  if (resultado != S_OK) *registro = REG_HISTORICO{};
  return resultado;
}
