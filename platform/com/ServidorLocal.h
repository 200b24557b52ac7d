// Class objects of a local server: CoRegisterClassObject makes a class of
// this process creatable by other processes (and by this one) through
// CoCreateInstance with CLSCTX_LOCAL_SERVER; CoRevokeClassObject ends that.
//
// Differs from Win32 only in the factory: ours is a FabricaObjeto
// (com/FabricaClasses.h), asked once per client connection for the
// interface the client wants. The registration listens on the class's Unix
// socket (com/PastaSockets.h); each client connection is served on a
// thread of its own (so many at once, each closed when it keeps the server
// waiting too long: com/LimitesConexao.h), and the object it created is
// released when the client releases it or the connection drops. The
// object's lifetime is its own business: a server that ends with its last
// object counts its objects in the factory and the objects' destructors.
// The stub of the interface must be registered (com/Marshal.h) before
// clients come.
//
//   DWORD cookie = 0;
//   HRESULT hr = CoRegisterClassObject(CLSID_QVZR_Relatorio, fabrica, CLSCTX_LOCAL_SERVER,
//                                      REGCLS_MULTIPLEUSE, &cookie);
//   ... serve ...
//   CoRevokeClassObject(cookie);
#pragma once

#include <cstddef>

#include "com/FabricaClasses.h"
#include "com/Guid.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;
constexpr DWORD REGCLS_MULTI_SEPARATE = 2;

// The cookie names no registration.
constexpr HRESULT CO_E_OBJNOTREG = MakeHResult(0x800401FC);

// Starts serving the class. `contexto` must hold CLSCTX_LOCAL_SERVER
// (CLSCTX_REMOTE_SERVER is accepted and serves nothing more: there is no
// network listener). `flags` are accepted; every registration serves many
// clients, as REGCLS_MULTIPLEUSE. Answers S_OK and the cookie; E_INVALIDARG
// for a null cookie, an empty factory or a context without
// CLSCTX_LOCAL_SERVER; CO_E_OBJISREG when the class is registered already
// (by this process or a live server of the same user); E_ACCESSDENIED when
// the socket folder is not private; E_FAIL when the socket cannot be made.
HRESULT CoRegisterClassObject(REFCLSID clsid, FabricaObjeto fabrica, DWORD contexto, DWORD flags, DWORD* cookie);

// Stops serving: no new connection is taken, the socket file goes, open
// connections are ended (a call under way finishes first) and their
// objects released; returns when their threads are done. May be called
// from an object's Release on a connection's thread (that thread is left to
// end by itself). CO_E_OBJNOTREG for an unknown or revoked cookie.
HRESULT CoRevokeClassObject(DWORD cookie);

// Takes no more clients on any class of this process, as a local server
// does before it ends: the socket files go (a client then starts a new
// server), the clients already queued on them are accepted, and every open
// connection goes on being served until its client ends it. The classes
// stay registered until revoked. S_OK.
HRESULT CoSuspendClassObjects();

// The connections the classes of this process are serving.
std::size_t ConexoesAbertasDoProcesso();
