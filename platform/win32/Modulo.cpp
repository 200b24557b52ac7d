/*
 * Finds the running program through the /proc/self/exe link and gives its path as it stands or,
 * converted by ParaCaminhoWindows, in a caller's buffer.
 */
#include "win32/Modulo.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "win32/Caminhos.h"
#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

std::string CaminhoLinuxDoPrograma()
{
  std::string caminho(256, '\0');
  for (;;) {
    const ssize_t lidos = readlink("/proc/self/exe", caminho.data(), caminho.size());
    if (lidos < 0)
      return {};
    // readlink cuts silently and adds no terminator, so a full buffer may hold a cut path: 256
    // bytes read into 256 means another try with 512.
    if (static_cast<std::size_t>(lidos) < caminho.size()) {
      caminho.resize(static_cast<std::size_t>(lidos));
      return caminho;
    }
    caminho.resize(caminho.size() * 2);
  }
}

DWORD GetModuleFileNameA(HMODULE modulo, LPSTR destino, DWORD tamanho)
{
  if (modulo != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::string caminhoLinux = CaminhoLinuxDoPrograma();
  if (caminhoLinux.empty()) {
    SetLastError(ErroWin32DeErrno(errno));
    return 0;
  }
  const std::string windows = ParaCaminhoWindows(caminhoLinux);
  if (tamanho == 0 || destino == nullptr) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs room too: a 10-character path fits in 11 bytes, and with 10 it is cut to
  // 9.
  if (windows.size() >= tamanho) {
    std::memcpy(destino, windows.data(), tamanho - 1);
    destino[tamanho - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return tamanho;
  }
  std::memcpy(destino, windows.c_str(), windows.size() + 1);
  return static_cast<DWORD>(windows.size());
}
