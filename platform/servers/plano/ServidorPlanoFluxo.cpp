// What the cash-flow reports ask of the plan server besides its reads.
#include <algorithm>
#include <cstring>
#include <string>

#include "servers/ArgumentosServidor.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/plano/ServidorPlano.h"

// Answers two questions about a single account from the store of the current plan, each inside
// sessao_.Atende. A classification counts as confirmed only when its account exists and is
// analytic; an unknown one gives 0 with S_OK, not S_FALSE.
HRESULT ServidorPlano::ConfirmaClassificacao(BSTR classificacao, LONG* confirmada)
{
  return sessao_.Atende("ConfirmaClassificacao", ArgumentosChamada(), [&]() -> HRESULT {
    if (confirmada == nullptr)
      return E_POINTER;
    const std::optional<_RegContaPS> conta = Plano().LeContaPorClassificacao(TextoCp1252(classificacao));
    *confirmada = conta && conta->tipo == CONTA_ANALITICA ? 1 : 0;
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaNomeAlternativo(LONG conta, char* nome)
{
  return sessao_.Atende("BuscaNomeAlternativo", ArgumentosChamada("conta", conta), [&]() -> HRESULT {
    if (nome == nullptr)
      return E_POINTER;
    // Cleared before the lookup, so an account that does not exist leaves an empty name beside
    // S_FALSE; the buffer must hold TAMANHO_NOME_ALTERNATIVO bytes.
    std::memset(nome, 0, TAMANHO_NOME_ALTERNATIVO);
    const ArmazemPlano plano = Plano();
    if (!plano.LeConta(conta))
      return S_FALSE;
    const std::string alternativo = plano.LeNomeAlternativo(conta);
    // The last byte stays zero.
    std::memcpy(nome, alternativo.data(), std::min(alternativo.size(), TAMANHO_NOME_ALTERNATIVO - 1));
    return S_OK;
  });
}
