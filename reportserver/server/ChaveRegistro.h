// Writing a text value into a registry key, with its terminator (the key
// itself is held by a ChaveAberta, win32/ChaveAberta.h).
//
//   HKEY aberta = nullptr;
//   if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "AppID", 0, KEY_WRITE, &aberta) == ERROR_SUCCESS) {
//     const ChaveAberta chave(aberta);
//     GravaTextoRegistro(chave.get(), "LocalService", "VEDROL");
//   }
#pragma once

#include <string>

#include "win32/Registry.h"

// REG_SZ; a null `nome` is the key's default value.
inline LONG GravaTextoRegistro(HKEY chave, const char* nome, const std::string& texto)
{
  return RegSetValueExA(chave, nome, 0, REG_SZ, reinterpret_cast<const BYTE*>(texto.c_str()),
                        static_cast<DWORD>(texto.size() + 1));
}
