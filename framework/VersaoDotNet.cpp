/*
 * Reads single registry values and builds the two framework checks on that reader. A missing key
 * or value counts as not installed.
 */
#include "framework/VersaoDotNet.h"

#include <memory>
#include <type_traits>

namespace {

struct FechaChave {
  void operator()(HKEY chave) const { RegCloseKey(chave); }
};
using ChaveAberta = std::unique_ptr<std::remove_pointer_t<HKEY>, FechaChave>;

bool InstalacaoMarcada(const char* chave)
{
  DWORD tipo = REG_NONE;
  DWORD instalado = 0;
  // The type is tested as well, since four bytes of another type could also hold 1.
  return LeValorRegistro(HKEY_LOCAL_MACHINE, chave, "Install", &tipo, reinterpret_cast<BYTE*>(&instalado),
                         sizeof instalado) &&
         tipo == REG_DWORD && instalado == 1;
}

}  // namespace

bool LeValorRegistro(HKEY raiz, const char* chave, const char* nome, DWORD* tipo, BYTE* dados, DWORD tamanho)
{
  HKEY aberta = nullptr;
  if (RegOpenKeyExA(raiz, chave, 0, KEY_READ, &aberta) != static_cast<LONG>(ERROR_SUCCESS))
    return false;
  // Closes the key on every return after a successful open; a failed open has left already.
  const ChaveAberta guarda(aberta);
  return RegQueryValueExA(aberta, nome, nullptr, tipo, dados, &tamanho) == static_cast<LONG>(ERROR_SUCCESS);
}

bool DotNet20Instalado() { return InstalacaoMarcada("Software\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727"); }

bool DotNet35Instalado() { return InstalacaoMarcada("Software\\Microsoft\\NET Framework Setup\\NDP\\v3.5"); }
