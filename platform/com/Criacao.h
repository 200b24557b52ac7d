// Creating objects by class identifier: CoCreateInstance and
// CoCreateInstanceEx over the process's class-factory table
// (com/FabricaClasses.h), with the server and authentication information
// the callers pass.
//
//   MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
//   HRESULT hr = CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi);
//   if (SUCCEEDED(hr)) { auto* recPag = static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf)); ... }
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Where the object may run. Every class of the table answers any of these.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;  // 0x15
constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;                                  // 0x17

// Some, not all, of the interfaces of a CoCreateInstanceEx were found.
constexpr HRESULT CO_S_NOTALLINTERFACES = 0x00080012;

struct COAUTHIDENTITY;

struct COAUTHINFO {
  DWORD dwAuthnSvc;
  DWORD dwAuthzSvc;
  LPWSTR pwszServerPrincName;
  DWORD dwAuthnLevel;
  DWORD dwImpersonationLevel;
  COAUTHIDENTITY* pAuthIdentityData;
  DWORD dwCapabilities;
};

struct COSERVERINFO {
  DWORD dwReserved1;
  LPWSTR pwszName;  // null or empty: this machine; no other machine is served
  COAUTHINFO* pAuthInfo;
  DWORD dwReserved2;
};

// One interface asked of CoCreateInstanceEx: pItf receives it (null on
// failure) and hr the answer for it.
struct MULTI_QI {
  const IID* pIID;
  IUnknown* pItf;
  HRESULT hr;
};

// Creates an object of the class and asks it for `iid`. *objeto is set to
// the interface, or to null on failure. Answers REGDB_E_CLASSNOTREG for a
// class not in the table, E_NOINTERFACE when the object lacks the
// interface, E_INVALIDARG for a context without any of the CLSCTX bits above,
// E_POINTER for a null `objeto`, or what the class's factory answers.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** objeto);

// Creates one object and asks it for each interface of `interfaces`. A server
// name (other than empty) is refused with E_INVALIDARG. Answers S_OK when
// every interface was found, CO_S_NOTALLINTERFACES when some were,
// E_NOINTERFACE when none was; a failed creation answers its result and
// writes it to every entry.
HRESULT CoCreateInstanceEx(REFCLSID clsid, IUnknown* externo, DWORD contexto, COSERVERINFO* servidor,
                           DWORD quantos, MULTI_QI* interfaces);
