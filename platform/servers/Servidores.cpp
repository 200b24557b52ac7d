#include "servers/Servidores.h"

#include "com/FabricaClasses.h"
#include "servers/ServidorCadastro.h"
#include "servers/ServidorContasBancarias.h"
#include "servers/ServidorPlano.h"
#include "servers/ServidorFeriados.h"
#include "servers/ServidorFilial.h"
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
  RegistraClasse(CLSID_Feriados, CriaServidor<ServidorFeriados>);
  RegistraClasse(CLSID_QVYH_Filial, CriaServidor<ServidorFilial>);
  RegistraClasse(CLSID_QVZR_Tesouraria, CriaServidor<ServidorTesouraria>);
  RegistraClasse(CLSID_CadastroCFRT, CriaServidor<ServidorCadastro>);
  RegistraClasse(CLSID_QVPQ_Plano, CriaServidor<ServidorPlano>);
  RegistraClasse(CLSID_QVContasBancarias, CriaServidor<ServidorContasBancarias>);
}
