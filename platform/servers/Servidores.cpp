/*
 * Ties the CLSIDs of the server objects to factory functions, all made from one template, in the
 * process's class table. RegistraServidores only fills that table; a server object comes into
 * being later, when its factory is called. A further server needs its header above and one more
 * line in RegistraServidores.
 */
#include "servers/Servidores.h"

#include "com/FabricaClasses.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/categoria/ServidorCategoria.h"
#include "servers/comercial/ServidorComercial.h"
#include "servers/mestres/ServidorCobranca.h"
#include "servers/contasbancarias/ServidorContasBancarias.h"
#include "servers/mestres/ServidorDocumento.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/mestres/ServidorPortador.h"
#include "servers/feriados/ServidorFeriados.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/indices/ServidorIndices.h"
#include "servers/leiautes/ServidorLeiautesDocumento.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/saldobancario/ServidorSaldoBancario.h"
#include "servers/tesouraria/ServidorTesouraria.h"
#include "servers/vinculos/ServidorVinculos.h"
#include "servers/mestres/ServidorTipoCobranca.h"
#include "servers/mestres/ServidorUsuario.h"
#include "servers/mestres/ServidorVeiculo.h"
#include "servers/mestres/ServidorVencimento.h"
#include "servers/integracao/ServidorIntegracao.h"

namespace {

// The factory for one server type, with the shape the class table takes. It answers E_POINTER,
// CLASS_E_NOAGGREGATION or whatever QueryInterface says about `iid`.
template <class Servidor>
HRESULT CriaServidor(IUnknown* externo, REFIID iid, void** objeto)
{
  // The result is cleared before anything else can fail, so a refused aggregation also leaves the
  // caller a null pointer.
  if (objeto == nullptr)
    return E_POINTER;
  *objeto = nullptr;
  if (externo != nullptr)
    return CLASS_E_NOAGGREGATION;
  // The new object is expected to start with one reference, held here. QueryInterface adds the
  // caller's own.
  Servidor* const servidor = new Servidor;
  const HRESULT hr = servidor->QueryInterface(iid, objeto);
  // Drops the creation reference. After a successful QueryInterface the caller's is the one left;
  // after a failed one this destroys the object, so nothing leaks.
  servidor->Release();
  return hr;
}

}  // namespace

void RegistraServidores()
{
  // The factories all have the same signature, so the compiler cannot notice a CLSID paired with
  // the wrong server type.
  RegistraClasse(CLSID_QVZR_RecPag, CriaServidor<ServidorRecPag>);
  RegistraClasse(CLSID_Feriados, CriaServidor<ServidorFeriados>);
  RegistraClasse(CLSID_QVYH_Filial, CriaServidor<ServidorFilial>);
  RegistraClasse(CLSID_QVZR_Tesouraria, CriaServidor<ServidorTesouraria>);
  RegistraClasse(CLSID_CadastroCFRT, CriaServidor<ServidorCadastro>);
  RegistraClasse(CLSID_QVPQ_Plano, CriaServidor<ServidorPlano>);
  RegistraClasse(CLSID_QVContasBancarias, CriaServidor<ServidorContasBancarias>);
  RegistraClasse(CLSID_QVPortador, CriaServidor<ServidorPortador>);
  RegistraClasse(CLSID_QVTipoCobranca, CriaServidor<ServidorTipoCobranca>);
  RegistraClasse(CLSID_QVDocumento, CriaServidor<ServidorDocumento>);
  RegistraClasse(CLSID_Historicos, CriaServidor<ServidorHistoricos>);
  RegistraClasse(CLSID_QVVencimento, CriaServidor<ServidorVencimento>);
  RegistraClasse(CLSID_QVIntegracao, CriaServidor<ServidorIntegracao>);
  RegistraClasse(CLSID_QVZR_Cobranca, CriaServidor<ServidorCobranca>);
  RegistraClasse(CLSID_QVVeiculo, CriaServidor<ServidorVeiculo>);
  RegistraClasse(CLSID_QVPQ_Usuario, CriaServidor<ServidorUsuario>);
  RegistraClasse(CLSID_QVCategoria, CriaServidor<ServidorCategoria>);
  RegistraClasse(CLSID_QVIndices, CriaServidor<ServidorIndices>);
  RegistraClasse(CLSID_QVContasVinculadas, CriaServidor<ServidorVinculos>);
  RegistraClasse(CLSID_QVDocumentosComerciais, CriaServidor<ServidorComercial>);
  RegistraClasse(CLSID_QVSaldoBancario, CriaServidor<ServidorSaldoBancario>);
  RegistraClasse(CLSID_QVLeiautesDocumento, CriaServidor<ServidorLeiautesDocumento>);
}
