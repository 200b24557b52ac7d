// What the cash-flow reports ask of the plan server besides its reads.
#include "servers/ArgumentosServidor.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/plano/ServidorPlano.h"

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
