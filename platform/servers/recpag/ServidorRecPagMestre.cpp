#include "servers/recpag/ServidorRecPag.h"

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/ArmazemRecPag.h"

HRESULT ServidorRecPag::BuscaParametros(REG_MESTRE_RECPAGPS* mestre)
{
  return sessao_.Atende("BuscaParametros", ArgumentosChamada(), [&]() -> HRESULT {
    if (mestre == nullptr)
      return E_POINTER;
    const std::optional<REG_MESTRE_RECPAGPS> lido = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeMestre();
    *mestre = lido.value_or(REG_MESTRE_RECPAGPS{});
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorRecPag::BuscaAssinaturas(WORD mesAno, LONG numero, LONG tipo, BLOCO_LISTA<tagREG_ASSINATURAPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "tipo", tipo);
  return sessao_.Atende("BuscaAssinaturas", std::move(argumentos), [&]() -> HRESULT {
    std::vector<tagREG_ASSINATURAPS> assinaturas =
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeAssinaturas(mesAno, numero, tipo);
    return EntregaLista(assinaturas, bloco);
  });
}
