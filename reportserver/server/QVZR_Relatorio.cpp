/*
 * Ties each report object's lifetime to the module's lock count and passes its requests to the
 * dispatcher.
 */
#include "reportserver/server/QVZR_Relatorio.h"

#include "reportserver/server/GeraRelatorio.h"
#include "reportserver/server/ModuloServidor.h"

QVZR_Relatorio::QVZR_Relatorio() { ModuloServidor().Lock(); }

QVZR_Relatorio::~QVZR_Relatorio() { ModuloServidor().Unlock(); }

HRESULT QVZR_Relatorio::GeraRelatorio(REG_VEDROLPS* pRegVEDROLps) { return DespachaRelatorio(pRegVEDROLps); }

HRESULT CriaQVZR_Relatorio(IUnknown* externo, REFIID iid, void** objeto)
{
  if (objeto == nullptr)
    return E_POINTER;
  *objeto = nullptr;
  if (externo != nullptr)
    return CLASS_E_NOAGGREGATION;
  auto* const relatorio = new QVZR_Relatorio;
  const HRESULT hr = relatorio->QueryInterface(iid, objeto);
  // Drops the creator's reference: after a successful QueryInterface the caller's remains, after a
  // failed one the object is destroyed and its lock undone.
  relatorio->Release();
  return hr;
}
