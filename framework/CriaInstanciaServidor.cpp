/*
 * Creates one COM object per call and hands its pointer out through interfaceSaida. The creation
 * sits in a loop that only an unavailable server, together with CRIACAO_REPETE, keeps going; any
 * other outcome leaves it at once. What follows the loop judges the last result alone.
 */
#include "framework/CriaInstanciaServidor.h"

#include "com/Criacao.h"
#include "com/Seguranca.h"
#include "framework/RegistraErroServidor.h"
#include "framework/SegurancaServidor.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

HRESULT CriaInstanciaServidor(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** interfaceSaida,
                              int flags)
{
  if (interfaceSaida == nullptr)
    return E_POINTER;
  COAUTHINFO autenticacao{RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                          RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE};
  COSERVERINFO servidor{0, nullptr, &autenticacao, 0};
  MULTI_QI pedido{&iid, nullptr, S_OK};
  const bool registraEvento = (flags & CRIACAO_REGISTRA_EVENTO) != 0;

  HRESULT resultado = S_OK;
  // With the header's constants, a server that stays unavailable holds the calling thread through
  // 499 pauses of 500 ms, about 250 seconds.
  for (int tentativa = 0; tentativa < MAXIMO_TENTATIVAS_CRIACAO; ++tentativa) {
    resultado = CoCreateInstanceEx(clsid, externo, contexto, &servidor, 1, &pedido);
    // This second result replaces the first, so an unavailable server met here still enters the
    // repetition.
    if (resultado == E_INVALIDARG)
      resultado = CoCreateInstanceEx(clsid, externo, contexto, nullptr, 1, &pedido);
    if (resultado != RPC_E_SERVIDOR_INDISPONIVEL || (flags & CRIACAO_REPETE) == 0)
      break;
    if (tentativa == 1 && registraEvento)
      RegistraErroServidor(clsid, resultado, EVENTLOG_WARNING_TYPE, TITULO_AVISO_CRIACAO);
    // No pause after the last call: it would only delay the answer.
    if (tentativa + 1 < MAXIMO_TENTATIVAS_CRIACAO)
      Sleep(PAUSA_TENTATIVA_CRIACAO_MS);
  }

  if (SUCCEEDED(resultado)) {
    AjustaSegurancaProxy(pedido.pItf);
    *interfaceSaida = pedido.pItf;
  } else if (registraEvento) {
    RegistraErroServidor(clsid, resultado, EVENTLOG_ERROR_TYPE, TITULO_ERRO_CRIACAO);
  }
  return resultado;
}
