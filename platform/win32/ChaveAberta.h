// ChaveAberta: an open registry key that is closed when it goes out of
// scope (a predefined root may be held too: closing one does nothing).
//
//   HKEY aberta = nullptr;
//   if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "AppID", 0, KEY_WRITE, &aberta) == ERROR_SUCCESS) {
//     const ChaveAberta chave(aberta);
//     RegDeleteValueA(chave.get(), "LocalService");
//   }
#pragma once

#include <memory>

#include "win32/Registry.h"

struct FechaChave {
  void operator()(HKEY chave) const { RegCloseKey(chave); }
};
using ChaveAberta = std::unique_ptr<HKEY__, FechaChave>;
