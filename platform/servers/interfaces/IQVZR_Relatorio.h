// IQVZR_Relatorio: the one interface of the report server's object
// QVZR_Relatorio. A client fills a REG_VEDROLPS and asks for the report; the
// record is in and out (reports may write into it).
//
//   IQVZR_Relatorio* relatorio = nullptr;
//   CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
//                    reinterpret_cast<void**>(&relatorio));
//   HRESULT hr = relatorio->GeraRelatorio(&pedido);
//   relatorio->Release();
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"

// The report server's identifiers (type library VEDROLLib 1.0).
constexpr GUID LIBID_VEDROLLib = MontaGuid(0x0A2EAB76, 0xD323, 0x11D2, {0x80, 0x89, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});
constexpr GUID APPID_VEDROL = MontaGuid(0x0A2EAB77, 0xD323, 0x11D2, {0x80, 0x89, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});
constexpr IID IID_IQVZR_Relatorio = MontaGuid(0x0A2EAB82, 0xD323, 0x11D2, {0x80, 0x89, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});
constexpr CLSID CLSID_QVZR_Relatorio = MontaGuid(0x0A2EAB83, 0xD323, 0x11D2, {0x80, 0x89, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});

struct IQVZR_Relatorio : IUnknown {
  // Produces the report the record asks for; the report's result.
  virtual HRESULT GeraRelatorio(REG_VEDROLPS* pRegVEDROLps) = 0;  // slot 3
};
