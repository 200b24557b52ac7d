/*
 * Creates, locks, measures and frees byte arrays made of two allocations, the header and its data
 * block. SafeArrayCreateVector goes through SafeArrayCreate, so the checks there cover both.
 * Access and release move the lock count up and down, and SafeArrayDestroy refuses the array until
 * that count is back at zero.
 */
#include "com/SafeArray.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Raised only once a creation has fully succeeded and lowered only by a real destruction, so
// refusals leave it alone.
std::atomic<LONG> g_vivos{0};

// Dimensions count from 1; refusing 0 keeps the `dimensao - 1` index of the callers from wrapping.
bool DimensaoValida(const SAFEARRAY* array, UINT dimensao) { return dimensao >= 1 && dimensao <= array->cDims; }

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE tipo, UINT dimensoes, const SAFEARRAYBOUND* limites)
{
  if (tipo != VT_UI1 || dimensoes != 1 || limites == nullptr)
    return nullptr;
  auto* array = new (std::nothrow) SAFEARRAY{};
  if (array == nullptr)
    return nullptr;
  // calloc of at least one byte, so an empty array has data to lock too.
  array->pvData = std::calloc(limites->cElements == 0 ? 1 : limites->cElements, 1);
  if (array->pvData == nullptr) {
    delete array;
    return nullptr;
  }
  array->cDims = 1;
  array->cbElements = 1;
  array->rgsabound[0] = *limites;
  ++g_vivos;
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE tipo, LONG limiteInferior, ULONG elementos)
{
  const SAFEARRAYBOUND limite{elementos, limiteInferior};
  return SafeArrayCreate(tipo, 1, &limite);
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** dados)
{
  if (array == nullptr || dados == nullptr)
    return E_INVALIDARG;
  ++array->cLocks;
  *dados = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
  if (array == nullptr)
    return E_INVALIDARG;
  if (array->cLocks == 0)
    return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dimensao, LONG* limite)
{
  if (array == nullptr || limite == nullptr)
    return E_INVALIDARG;
  if (!DimensaoValida(array, dimensao))
    return DISP_E_BADINDEX;
  *limite = array->rgsabound[dimensao - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dimensao, LONG* limite)
{
  if (array == nullptr || limite == nullptr)
    return E_INVALIDARG;
  if (!DimensaoValida(array, dimensao))
    return DISP_E_BADINDEX;
  // The sum is made in 64 bits so that the unsigned count does not turn a negative lower bound
  // into a large number. Lower bound 1 with 5 elements gives 5; lower bound 0 with none gives -1.
  const SAFEARRAYBOUND& limites = array->rgsabound[dimensao - 1];
  *limite = static_cast<LONG>(static_cast<LONGLONG>(limites.lLbound) + limites.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
  if (array == nullptr)
    return S_OK;
  if (array->cLocks != 0)
    return DISP_E_ARRAYISLOCKED;
  std::free(array->pvData);
  delete array;
  --g_vivos;
  return S_OK;
}

LONG SafeArraysVivos() { return g_vivos.load(); }
