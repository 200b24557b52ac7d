// A registry key handle closed at scope end, and writing a text value with
// its terminator.
//
//   HKEY aberta = nullptr;
//   if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "AppID", 0, KEY_WRITE, &aberta) == ERROR_SUCCESS) {
//     const ChaveRegistro chave(aberta);
//     GravaTextoRegistro(chave.get(), "LocalService", "VEDROL");
//   }
#pragma once

#include <memory>
#include <string>

#include "win32/Registry.h"

struct FechaChaveRegistro {
  void operator()(HKEY chave) const { RegCloseKey(chave); }
};
using ChaveRegistro = std::unique_ptr<HKEY__, FechaChaveRegistro>;

// REG_SZ; a null `nome` is the key's default value.
inline LONG GravaTextoRegistro(HKEY chave, const char* nome, const std::string& texto)
{
  return RegSetValueExA(chave, nome, 0, REG_SZ, reinterpret_cast<const BYTE*>(texto.c_str()),
                        static_cast<DWORD>(texto.size() + 1));
}
