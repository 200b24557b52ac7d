#include "framework/CriaServidorPorTipo.h"

#include "com/IUnknown.h"
#include "framework/CInterfacePtr.h"
#include "framework/CPonteiroPlano.h"
#include "servers/interfaces/Clsids.h"

namespace {

// Creates through a typed pointer of the interface, which then gives up its
// reference to the caller. Servers whose methods are not called here are
// held as IUnknown.
template <class Ponteiro>
HRESULT CriaComPonteiro(REFCLSID clsid, void** interfaceSaida)
{
  Ponteiro ponteiro;
  const HRESULT resultado = ponteiro.CreateInstance(clsid, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (SUCCEEDED(resultado))
    *interfaceSaida = ponteiro.Detach();
  return resultado;
}

}  // namespace

HRESULT CriaServidorPorTipo(WORD tipo, void** interfaceSaida)
{
  if (tipo > 5)
    return S_OK;
  if (interfaceSaida == nullptr)
    return E_POINTER;
  switch (tipo) {
    case 0:
      return CriaComPonteiro<CPonteiroPlano>(CLSID_QVPQ_Plano, interfaceSaida);
    case 1:
      return CriaComPonteiro<CInterfacePtr<IUnknown, IID_IHistoricos>>(CLSID_Historicos, interfaceSaida);
    case 2:
      return CriaComPonteiro<CInterfacePtr<IUnknown, IID_ICadastroCFRT>>(CLSID_CadastroCFRT, interfaceSaida);
    case 3:
      return CriaComPonteiro<CInterfacePtr<IUnknown, IID_IQVYH_Filial>>(CLSID_QVYH_Filial, interfaceSaida);
    case 4:
      return CriaComPonteiro<CInterfacePtr<IUnknown, IID_IQVPQ_Usuario>>(CLSID_QVPQ_Usuario, interfaceSaida);
    default:
      return CriaComPonteiro<CInterfacePtr<IUnknown, IID_IFeriados>>(CLSID_Feriados, interfaceSaida);
  }
}
