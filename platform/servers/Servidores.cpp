#include "servers/Servidores.h"

#include "com/FabricaClasses.h"
#include "servers/ServidorRecPag.h"
#include "servers/ServidorTesouraria.h"

namespace {

template <class Servidor>
HRESULT CriaServidor(IUnknown* externo, REFIID iid, void** objeto)
{
  if (objeto == nullptr)
    return E_POINTER;
  *objeto = nullptr;
  if (externo != nullptr)
    return CLASS_E_NOAGGREGATION;
  Servidor* const servidor = new Servidor;
  const HRESULT hr = servidor->QueryInterface(iid, objeto);
  servidor->Release();
  return hr;
}

}  // namespace

void RegistraServidores()
{
  RegistraClasse(CLSID_QVZR_RecPag, CriaServidor<ServidorRecPag>);
  RegistraClasse(CLSID_QVZR_Tesouraria, CriaServidor<ServidorTesouraria>);
}
