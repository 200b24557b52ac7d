/*
 * Searches a colon-separated GLIBC_TUNABLES list for the large-page setting, appends it when
 * absent, and replaces the running program with a fresh start of itself under the new value. The
 * second start finds the setting present and returns at once, which ends the cycle.
 */
#include "reportserver/server/PaginasGrandes.h"

#include <stdlib.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view PAGINAS_GRANDES = "glibc.malloc.hugetlb";

}  // namespace

std::optional<std::string> TunablesComPaginasGrandes(const char* atuais)
{
  const std::string_view ajustes = atuais == nullptr ? std::string_view() : std::string_view(atuais);
  // With "a=1:b=2" the items start at 0 and 4; the last one ends at size(), so inicio becomes 8
  // and the loop stops.
  for (std::size_t inicio = 0; inicio <= ajustes.size();) {
    const std::size_t fim = std::min(ajustes.find(':', inicio), ajustes.size());
    const std::string_view ajuste = ajustes.substr(inicio, fim - inicio);
    // Only the name counts: a list with "glibc.malloc.hugetlb=0" is left as it is.
    if (ajuste.substr(0, ajuste.find('=')) == PAGINAS_GRANDES)
      return std::nullopt;
    inicio = fim + 1;
  }
  std::string novos(ajustes);
  if (!novos.empty())
    novos += ':';
  return novos + std::string(PAGINAS_GRANDES) + "=1";
}

void ReiniciaComPaginasGrandes(char** argv)
{
  // A program run with raised rights has the setting taken from it: it
  // would run itself again and again.
  if (getauxval(AT_SECURE) != 0)
    return;
  const char* const atuais = ::getenv("GLIBC_TUNABLES");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::optional<std::string> anteriores = atuais == nullptr ? std::nullopt : std::optional<std::string>(atuais);
  const std::optional<std::string> tunables = TunablesComPaginasGrandes(atuais);
  if (!tunables || ::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0)
    return;
  ::execv("/proc/self/exe", argv);
  // Not run again: on as it is.
  if (anteriores)
    ::setenv("GLIBC_TUNABLES", anteriores->c_str(), 1);
  else
    ::unsetenv("GLIBC_TUNABLES");
}
