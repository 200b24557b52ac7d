// GUIDs: class and interface identifiers, and their text form.
//
//   constexpr CLSID CLSID_Exemplo = MontaGuid(0xB249084E, 0xAF79, 0x11D2, {0xB6, 0x3D, 0x00, 0xA0, 0xC9, 0xB6, 0xFA, 0xC6});
//   std::string texto = TextoDoGuid(CLSID_Exemplo);  // "{B249084E-AF79-11D2-B63D-00A0C9B6FAC6}"
//   LPOLESTR largo = nullptr;
//   if (SUCCEEDED(StringFromCLSID(CLSID_Exemplo, &largo))) { ...; CoTaskMemFree(largo); }
#pragma once

#include <array>
#include <string>

#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend constexpr bool operator==(const GUID& a, const GUID& b)
  {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
      return false;
    for (int i = 0; i < 8; ++i)
      if (a.Data4[i] != b.Data4[i])
        return false;
    return true;
  }
};
static_assert(sizeof(GUID) == 16);

using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const CLSID&;
using REFIID = const IID&;

constexpr GUID MontaGuid(DWORD d1, WORD d2, WORD d3, std::array<BYTE, 8> d4)
{
  return GUID{d1, d2, d3, {d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]}};
}

constexpr GUID GUID_NULL{};

// The registry form: upper-case hexadecimal in braces, 38 characters.
std::string TextoDoGuid(REFGUID guid);

// The registry form as a new task-memory text (com/MemoriaTarefa.h) that the
// caller frees with CoTaskMemFree. E_INVALIDARG for a null `texto`,
// E_OUTOFMEMORY when memory runs out (then *texto is null).
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* texto);
