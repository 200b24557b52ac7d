// The proxies and stubs of the interfaces that cross to a local server,
// registered by IID. A proxy is an object of the client's process that
// implements the interface by sending each call over a CanalCliente; the
// stub, on the server's side, decodes a call, makes it on the real object
// and encodes what goes back.
//
//   RegistraMarshal(IID_IExemplo,
//       [](std::unique_ptr<CanalCliente> canal, void** objeto) -> HRESULT {
//         *objeto = static_cast<IExemplo*>(new ProxyExemplo(std::move(canal)));  return S_OK; },
//       [](IUnknown* objeto, DWORD metodo, LeituraQuadro& argumentos, EscritaQuadro& saida) -> HRESULT {
//         ... decode, call static_cast<IExemplo*>(objeto), encode into `saida` ... });
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "com/CanalCliente.h"
#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/Quadros.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The call's data could not be decoded.
constexpr HRESULT RPC_X_BAD_STUB_DATA = MakeHResult(0x800706F7);

// Makes the proxy of a connection whose server object answers the IID: one
// reference in *objeto, which owns `canal` from then on.
using FabricaProxy = std::function<HRESULT(std::unique_ptr<CanalCliente> canal, void** objeto)>;

// Serves one call: `objeto` is the server's object as its factory answered
// the IID, `metodo` the interface slot. The result is the reply's HRESULT;
// `saida` the reply's data after it. An exception may escape: the server
// then answers E_UNEXPECTED with no data.
using StubInterface =
    std::function<HRESULT(IUnknown* objeto, DWORD metodo, LeituraQuadro& argumentos, EscritaQuadro& saida)>;

// Puts the proxy and stub of an interface in the table (in place of earlier ones).
void RegistraMarshal(REFIID iid, FabricaProxy proxy, StubInterface stub);

std::optional<FabricaProxy> ProxyDe(REFIID iid);
std::optional<StubInterface> StubDe(REFIID iid);
