// The receivables/payables server's highlights: recording a new one.
#include <cstring>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"

HRESULT ServidorRecPag::GravaDestaque(tagREG_DESTAQUEPS destaque, LONG zero, WORD* codigo)
{
  return sessao_.Atende("GravaDestaque", ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    if (codigo == nullptr)
      return E_POINTER;
    // The description ends inside its field, whatever the caller left in it.
    destaque.nome[sizeof destaque.nome - 1] = '\0';
    const std::optional<WORD> novo = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).AcrescentaDestaque(destaque);
    if (!novo)
      return E_FAIL;
    *codigo = *novo;
    return S_OK;
  });
}
