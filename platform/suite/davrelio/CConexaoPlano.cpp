/*
 * Keeps a plan server between Inicializa and Finaliza and forwards account reads to it. The server
 * is ready only after its own Inicializa and then Configura have both succeeded.
 */
#include "davrelio/CConexaoPlano.h"

#include <cstring>

#include "servers/interfaces/Clsids.h"

HRESULT CConexaoPlano::Inicializa(const CString& empresa, WORD usuario, LONG sessao, char plano, char, char)
{
  HRESULT resultado = m_servidor.Cria(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
  if (FAILED(resultado)) return resultado;
  REG_INICIALIZA_PS inicio{};
  // The structure starts zeroed and its last byte is never written, so a company name that is too
  // long is cut but still terminated.
  std::strncpy(inicio.empresa, empresa, sizeof inicio.empresa - 1);
  inicio.usuario = usuario;
  inicio.sessao = sessao;
  inicio.tipo = plano;
  resultado = m_servidor->Inicializa(inicio);
  if (SUCCEEDED(resultado)) resultado = m_servidor->Configura(0, 0);
  // Covers a failure of either call, so Existe() is true only for a fully configured server.
  if (FAILED(resultado)) m_servidor.Libera();
  return resultado;
}

HRESULT CConexaoPlano::Le(LONG conta, _RegContaPS* registro) const
{
  if (registro == nullptr) return E_POINTER;
  *registro = _RegContaPS{};
  if (!m_servidor.Existe()) return E_UNEXPECTED;
  const HRESULT resultado = m_servidor->Le(conta, registro);
  if (resultado != S_OK) *registro = _RegContaPS{};
  return resultado;
}
