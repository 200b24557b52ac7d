// The treasury server's slot for a cheque the company issued, over the
// store (ArmazemChequesEmitidos). An unknown key, or a store made before
// issued cheques were kept, answers S_FALSE with a zeroed record and no
// texts.
#include <utility>

#include "servers/ArgumentosServidor.h"
#include "servers/tesouraria/ArmazemChequesEmitidos.h"
#include "servers/tesouraria/ServidorTesouraria.h"

HRESULT ServidorTesouraria::BuscaCheque(LONG referencia, REG_CHEQUE_EMPRESA* cheque, BSTR* textos)
{
  Anula(textos);
  return sessao_.Atende("BuscaCheque", ArgumentosChamada("referencia", referencia), [&]() -> HRESULT {
    if (cheque == nullptr || textos == nullptr)
      return E_POINTER;
    *cheque = REG_CHEQUE_EMPRESA{};
    if (!ArmazemChequesEmitidos::TemTabelas(sessao_.Db()))
      return S_FALSE;
    const std::optional<ArmazemChequesEmitidos::Cheque> lido =
        ArmazemChequesEmitidos(sessao_.Db(), sessao_.Empresa()).Le(referencia);
    if (!lido)
      return S_FALSE;
    *cheque = lido->registro;
    *textos = NovoBstr(lido->textos);
    return S_OK;
  });
}
