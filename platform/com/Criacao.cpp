/*
 * Creates one object and hands out the interfaces asked of it. CoCreateInstance is the one-entry
 * case of CoCreateInstanceEx, which checks its input, tries the process's class table, may turn to
 * a local server and then queries the object for each entry. A guard holds the creation reference,
 * so only the references got through QueryInterface outlast the call.
 */
#include "com/Criacao.h"

#include <vector>

#include "com/AtivacaoLocal.h"
#include "com/FabricaClasses.h"

namespace {

constexpr DWORD kContextosServidos = CLSCTX_ALL;

bool NomeDeOutraMaquina(const COSERVERINFO* servidor)
{
  return servidor != nullptr && servidor->pwszName != nullptr && servidor->pwszName[0] != u'\0';
}

// Releases the object when the creation is done with it.
struct ReferenciaCriacao {
  IUnknown* objeto = nullptr;
  ~ReferenciaCriacao()
  {
    if (objeto != nullptr)
      objeto->Release();
  }
};

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** objeto)
{
  if (objeto == nullptr)
    return E_POINTER;
  MULTI_QI pedido{&iid, nullptr, S_OK};
  const HRESULT resultado = CoCreateInstanceEx(clsid, externo, contexto, nullptr, 1, &pedido);
  *objeto = pedido.pItf;
  return resultado;
}

HRESULT CoCreateInstanceEx(REFCLSID clsid, IUnknown* externo, DWORD contexto, COSERVERINFO* servidor,
                           DWORD quantos, MULTI_QI* interfaces)
{
  if (quantos == 0 || interfaces == nullptr)
    return E_INVALIDARG;
  for (DWORD i = 0; i < quantos; ++i) {
    if (interfaces[i].pIID == nullptr)
      return E_INVALIDARG;
    interfaces[i].pItf = nullptr;
  }
  auto escreveEmTodas = [&](HRESULT resultado) {
    for (DWORD i = 0; i < quantos; ++i)
      interfaces[i].hr = resultado;
    return resultado;
  };
  if ((contexto & kContextosServidos) == 0 || NomeDeOutraMaquina(servidor))
    return escreveEmTodas(E_INVALIDARG);

  ReferenciaCriacao criado;
  HRESULT resultado = CriaObjetoDaClasse(clsid, externo, contexto, servidor, &criado.objeto);
  // Only REGDB_E_CLASSNOTREG leads on to a local server, and only when the context has that bit.
  // When TemProxy says no, that code stays the answer.
  if (resultado == REGDB_E_CLASSNOTREG && (contexto & CLSCTX_LOCAL_SERVER) != 0) {
    std::vector<const IID*> pedidas;
    for (DWORD i = 0; i < quantos; ++i)
      pedidas.push_back(interfaces[i].pIID);
    if (TemProxy(pedidas))
      resultado = AtivaServidorLocal(clsid, externo, pedidas, &criado.objeto);
  }
  if (FAILED(resultado))
    return escreveEmTodas(resultado);

  DWORD achadas = 0;
  for (DWORD i = 0; i < quantos; ++i) {
    void* interface = nullptr;
    interfaces[i].hr = criado.objeto->QueryInterface(*interfaces[i].pIID, &interface);
    if (SUCCEEDED(interfaces[i].hr) && interface != nullptr) {
      interfaces[i].pItf = static_cast<IUnknown*>(interface);
      ++achadas;
    } else if (SUCCEEDED(interfaces[i].hr)) {
      // Success with a null pointer counts as not found, so no entry pairs a success hr with a
      // null pItf.
      interfaces[i].hr = E_NOINTERFACE;
    }
  }
  // Three asked and two found gives CO_S_NOTALLINTERFACES, which passes SUCCEEDED, so callers must
  // look at each entry's hr.
  if (achadas == quantos)
    return S_OK;
  return achadas == 0 ? E_NOINTERFACE : CO_S_NOTALLINTERFACES;
}
