// The receivables/payables server's substitutions and compensations: the
// two sides of an operation by its number, as blocks of keys (titles of a
// substitution, settlements of a compensation).
#include "servers/ArgumentosServidor.h"
#include "servers/EntregaBloco.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// Both blocks or neither: a failure leaves both outputs null.
HRESULT EntregaLados(const ArmazemRecPag& dados, TipoOperacao tipo, LONG numero,
                     BLOCO_LISTA<REG_PONTEIRO_PS>** primeiro, BLOCO_LISTA<REG_PONTEIRO_PS>** segundo)
{
  // Both pointers are tested before either read, so a null output costs no query and the second
  // delivery cannot fail for that reason after the first was made.
  if (primeiro == nullptr || segundo == nullptr)
    return E_POINTER;
  // Both sides are read before any block is made: a read that throws leaves nothing allocated
  // behind.
  const std::vector<REG_PONTEIRO_PS> chaves1 = dados.LeOperacao(tipo, numero, LadoOperacao::Primeiro);
  const std::vector<REG_PONTEIRO_PS> chaves2 = dados.LeOperacao(tipo, numero, LadoOperacao::Segundo);
  if (const HRESULT hr = EntregaBloco(std::span<const REG_PONTEIRO_PS>(chaves1), primeiro); FAILED(hr))
    return hr;
  if (const HRESULT hr = EntregaBloco(std::span<const REG_PONTEIRO_PS>(chaves2), segundo); FAILED(hr)) {
    // The items go first, since the pointer to them lives inside the list freed next; the output
    // is then nulled so that the caller does not hold a freed block.
    CoTaskMemFree((*primeiro)->itens.Solta());
    CoTaskMemFree(*primeiro);
    *primeiro = nullptr;
    return hr;
  }
  // One side with keys is enough for S_OK: 0 and 3 keys give S_OK, 0 and 0 give S_FALSE.
  return chaves1.empty() && chaves2.empty() ? S_FALSE : S_OK;
}

}  // namespace

HRESULT ServidorRecPag::BuscaSubstituicao(LONG referencia, BLOCO_LISTA<REG_PONTEIRO_PS>** substituidos,
                                          BLOCO_LISTA<REG_PONTEIRO_PS>** substitutos)
{
  // Cleared ahead of the request, because EntregaLados returns early without touching the outputs.
  Anula(substituidos);
  Anula(substitutos);
  return sessao_.Atende("BuscaSubstituicao", ArgumentosChamada("referencia", referencia), [&]() -> HRESULT {
    return EntregaLados(ArmazemRecPag(sessao_.Db(), sessao_.Empresa()), TipoOperacao::Substituicao, referencia,
                        substituidos, substitutos);
  });
}

HRESULT ServidorRecPag::BuscaCompensacao(LONG numero, BLOCO_LISTA<REG_PONTEIRO_PS>** primeira,
                                         BLOCO_LISTA<REG_PONTEIRO_PS>** segunda)
{
  Anula(primeira);
  Anula(segunda);
  return sessao_.Atende("BuscaCompensacao", ArgumentosChamada("numero", numero), [&]() -> HRESULT {
    // Same path as a substitution; only the operation type differs.
    return EntregaLados(ArmazemRecPag(sessao_.Db(), sessao_.Empresa()), TipoOperacao::Compensacao, numero, primeira,
                        segunda);
  });
}
