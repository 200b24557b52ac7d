// The security the system asks of COM: none. InicializaSegurancaCOM is the
// process-wide call of a host process (once, after CoInitializeEx, before it
// creates or serves anything); AjustaSegurancaProxy sets the same on one
// interface's proxy.
//
//   CoInitializeEx(nullptr, COINIT_MULTITHREADED);
//   InicializaSegurancaCOM();
#pragma once

#include "com/IUnknown.h"
#include "win32/HResult.h"

// CoInitializeSecurity with no descriptor, COM's choice of services, level
// none, impersonation, no list, no capabilities.
HRESULT InicializaSegurancaCOM();

// CoSetProxyBlanket on `proxy`: no authentication or authorisation service,
// no principal, level none, impersonation, no identity, no capabilities.
HRESULT AjustaSegurancaProxy(IUnknown* proxy);
