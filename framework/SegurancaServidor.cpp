/*
 * Two one-call wrappers that pass fixed security arguments to COM and hand its HRESULT back
 * unchanged, so the caller decides about a failure.
 */
#include "framework/SegurancaServidor.h"

#include "com/Seguranca.h"

HRESULT InicializaSegurancaCOM()
{
  return CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE,
                              nullptr, EOAC_NONE, nullptr);
}

HRESULT AjustaSegurancaProxy(IUnknown* proxy)
{
  return CoSetProxyBlanket(proxy, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                           RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}
