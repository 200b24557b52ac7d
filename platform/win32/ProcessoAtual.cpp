/*
 * Answers questions about the running process from getpid and the files in /proc/self, read afresh
 * at each call.
 */
#include "win32/ProcessoAtual.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr char kCampoRastreador[] = "TracerPid:";

}  // namespace

// Equal to INVALID_HANDLE_VALUE, so a comparison cannot tell the two apart.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(~std::uintptr_t{0}); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

BOOL IsDebuggerPresent()
{
  std::ifstream estado("/proc/self/status");
  // The tracer's pid follows the field name, and 0 means none; stol skips the blank between them.
  // An unreadable file gives FALSE.
  for (std::string linha; std::getline(estado, linha);)
    if (linha.rfind(kCampoRastreador, 0) == 0)
      return std::stol(linha.substr(sizeof kCampoRastreador - 1)) != 0 ? TRUE : FALSE;
  return FALSE;
}

std::vector<std::string> ArgumentosProcessoAtual()
{
  std::ifstream linha("/proc/self/cmdline", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(linha), std::istreambuf_iterator<char>()};
  std::vector<std::string> argumentos;
  std::size_t inicio = 0;
  // Each argument ends in a zero byte, so "a\0\0b\0" gives "a", "" and "b": empty arguments keep
  // their place.
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find('\0', inicio);
    argumentos.push_back(bytes.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
    if (fim == std::string::npos)
      break;
    inicio = fim + 1;
  }
  return argumentos;
}
