/*
 * Scans a text for pairs of percent signs and swaps each enclosed name for its value in the
 * process environment. Expande copies the pieces into a string of its own and asks Variavel for
 * each name. Only when that string is complete does ExpandEnvironmentStringsA compare its size
 * with the caller's buffer.
 */
#include "win32/Environment.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "win32/LastError.h"

namespace {

bool MesmoNome(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // Flipping bit 0x20 changes the case of an ASCII letter, but it also turns '[' into '{', hence
    // the letter test on both sides.
    if (x != y && !(std::isalpha(x) && std::isalpha(y) && (x ^ 0x20) == y)) return false;
  }
  return true;
}

// The variable as written, or else the first whose name differs only in case.
std::optional<std::string_view> Variavel(const std::string& nome) {
  // The first '=' of an entry ends its name, so a name holding one can match no variable.
  if (nome.empty() || nome.find('=') != std::string::npos) return std::nullopt;
  if (const char* valor = std::getenv(nome.c_str())) return valor;
  for (char** entrada = environ; *entrada != nullptr; ++entrada) {
    const std::string_view texto(*entrada);
    const std::size_t igual = texto.find('=');
    if (igual != std::string_view::npos && MesmoNome(texto.substr(0, igual), nome)) return texto.substr(igual + 1);
  }
  return std::nullopt;
}

std::string Expande(std::string_view origem) {
  std::string resultado;
  while (!origem.empty()) {
    const std::size_t abre = origem.find('%');
    const std::size_t fecha = abre == std::string_view::npos ? abre : origem.find('%', abre + 1);
    if (fecha == std::string_view::npos) break;
    resultado.append(origem.substr(0, abre));
    // The reference keeps both percent signs so that an unknown name can be copied back whole;
    // "%%" has an empty name and stays "%%".
    const std::string_view referencia = origem.substr(abre, fecha - abre + 1);
    const auto valor = Variavel(std::string(referencia.substr(1, referencia.size() - 2)));
    resultado.append(valor ? *valor : referencia);
    origem.remove_prefix(fecha + 1);
  }
  resultado.append(origem);
  return resultado;
}

}  // namespace

DWORD ExpandEnvironmentStringsA(LPCSTR origem, LPSTR destino, DWORD tamanho) {
  if (origem == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string expandido = Expande(origem);
  const auto necessario = static_cast<DWORD>(expandido.size() + 1);
  // The count includes the terminator: "/tmp/x" needs 7 chars.
  if (destino != nullptr && necessario <= tamanho) std::memcpy(destino, expandido.c_str(), necessario);
  return necessario;
}
