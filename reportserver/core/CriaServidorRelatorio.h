// CriaServidorRelatorio: how the report base brings up one of its servers.
// A pointer that holds a server is left alone; otherwise the server is
// created (flags 3, in-process, local or remote) and initialised, and a
// failed initialisation releases it again so that the next call tries anew.
//
//   HRESULT hr = CriaServidorRelatorio(m_pVencimento, CLSID_QVVencimento,
//                                      [&](IQVVencimento& servidor) { return servidor.Inicializa(...); });
#pragma once

#include "com/Guid.h"
#include "framework/CInterfacePtr.h"
#include "framework/CriaInstanciaServidor.h"
#include "win32/HResult.h"

template <class Interface, IID iid, class Inicializacao>
HRESULT CriaServidorRelatorio(CInterfacePtr<Interface, iid>& ponteiro, REFCLSID clsid, Inicializacao&& inicializa)
{
  if (ponteiro.GetInterfacePtr() != nullptr)
    return S_OK;
  HRESULT resultado = ponteiro.CreateInstance(clsid, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado))
    return resultado;
  resultado = inicializa(*ponteiro.GetInterfacePtr());
  if (FAILED(resultado)) {
    ponteiro.Release();
    return resultado;
  }
  return S_OK;
}
