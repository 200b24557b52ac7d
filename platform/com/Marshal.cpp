/*
 * Keeps one mutex-guarded table with the proxy factory and the stub of each registered interface.
 * Registering an IID again replaces its entry, so a search finds at most one. Lookups hand out
 * copies, so the mutex is not held while a proxy is made or a stub serves a call.
 */
#include "com/Marshal.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct EntradaMarshal {
  IID iid;
  FabricaProxy proxy;
  StubInterface stub;
};

struct TabelaMarshal {
  std::mutex mutex;
  std::vector<EntradaMarshal> entradas;
};

TabelaMarshal& TabelaDoProcesso()
{
  static TabelaMarshal tabela;
  return tabela;
}

std::optional<EntradaMarshal> EntradaDe(REFIID iid)
{
  TabelaMarshal& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  for (const EntradaMarshal& entrada : tabela.entradas)
    if (entrada.iid == iid)
      return entrada;
  return std::nullopt;
}

}  // namespace

void RegistraMarshal(REFIID iid, FabricaProxy proxy, StubInterface stub)
{
  TabelaMarshal& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  // Erasing and adding happen under the same lock, so no other thread finds the IID missing in
  // between.
  std::erase_if(tabela.entradas, [&](const EntradaMarshal& entrada) { return entrada.iid == iid; });
  tabela.entradas.push_back(EntradaMarshal{iid, std::move(proxy), std::move(stub)});
}

std::optional<FabricaProxy> ProxyDe(REFIID iid)
{
  std::optional<EntradaMarshal> entrada = EntradaDe(iid);
  // The entry is this call's own copy; moving from it leaves the table's function in place.
  return entrada ? std::optional<FabricaProxy>(std::move(entrada->proxy)) : std::nullopt;
}

std::optional<StubInterface> StubDe(REFIID iid)
{
  std::optional<EntradaMarshal> entrada = EntradaDe(iid);
  return entrada ? std::optional<StubInterface>(std::move(entrada->stub)) : std::nullopt;
}
