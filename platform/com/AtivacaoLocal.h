// Activation of a class served by a local server, the path CoCreateInstance
// takes for a class that is not in this process's table when the context
// allows CLSCTX_LOCAL_SERVER.
//
// The program is HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32 (default
// value: its path) in the registry store. The client connects to the
// class's socket (com/PastaSockets.h); when nobody listens it waits for its
// turn to start the program ("<socket>.inicio", com/TravaArquivo.h), looks
// again, starts it apart from the client (com/ServidorIniciado.h) and
// retries with growing pauses for about 10 s of the platform clock in all,
// starting it again (a few times at most) when it ends without listening.
// It then asks the server to create the object ("hello"), again on a new
// connection when the server drops the first before answering (it was
// ending), and wraps the connection in the proxy registered for the
// interface (com/Marshal.h).
//
//   IUnknown* objeto = nullptr;
//   HRESULT hr = AtivaServidorLocal(CLSID_QVZR_Relatorio, nullptr, {&IID_IQVZR_Relatorio, 1}, &objeto);
#pragma once

#include <span>

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The program of LocalServer32 could not be started.
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeHResult(0x80080005);
// Longest wait for a started server to listen, in milliseconds.
constexpr DWORD ESPERA_SERVIDOR_LOCAL = 10000;

// True when one of the interfaces has a proxy (com/Marshal.h): only then
// can a local server hand it over. CoCreateInstance tries local activation
// only then, so a class that is simply not registered keeps answering
// REGDB_E_CLASSNOTREG without a look at the registry.
bool TemProxy(std::span<const IID* const> interfaces);

// Makes the object: *objeto gets the proxy (one reference) of the first
// interface of `interfaces` that has one registered, as IUnknown. Answers
// CLASS_E_NOAGGREGATION for an outer object, E_NOINTERFACE when no interface
// asked has a proxy, REGDB_E_CLASSNOTREG without LocalServer32,
// E_ACCESSDENIED for a socket folder that is not private,
// CO_E_SERVER_EXEC_FAILURE when the program cannot be started,
// RPC_E_SERVIDOR_INDISPONIVEL (0x800706BA) when it does not listen in
// time, RPC_E_DISCONNECTED when the server drops the connection,
// RPC_E_SERVIDOR_OCUPADO (0x800706BB, at once) when it refuses it, or the
// server's answer to the creation.
HRESULT AtivaServidorLocal(REFCLSID clsid, IUnknown* externo, std::span<const IID* const> interfaces,
                           IUnknown** objeto);
