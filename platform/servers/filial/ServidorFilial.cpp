#include "servers/filial/ServidorFilial.h"

#include "servers/filial/ArmazemFilial.h"

ServidorFilial::ServidorFilial() : sessao_(SERVIDOR_FILIAL) {}

HRESULT ServidorFilial::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorFilial::BuscaQuantidadeFiliais(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidadeFiliais", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = static_cast<LONG>(ArmazemFilial(sessao_.Db(), sessao_.Empresa()).Codigos().size());
    return S_OK;
  });
}

HRESULT ServidorFilial::Le(WORD filial, REG_FILIAL* registro)
{
  return sessao_.Atende("Le", ArgumentosChamada("filial", filial), [&]() -> HRESULT {
    if (registro == nullptr)
      return E_POINTER;
    const std::optional<REG_FILIAL> lido = ArmazemFilial(sessao_.Db(), sessao_.Empresa()).LeFilial(filial);
    *registro = lido.value_or(REG_FILIAL{});
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorFilial::BuscaPeriodo(REG_PERIODO_FILIAL* periodo)
{
  return sessao_.Atende("BuscaPeriodo", ArgumentosChamada(), [&]() -> HRESULT {
    if (periodo == nullptr)
      return E_POINTER;
    const std::optional<REG_PERIODO_FILIAL> lido = ArmazemFilial(sessao_.Db(), sessao_.Empresa()).LePeriodo();
    *periodo = lido.value_or(REG_PERIODO_FILIAL{});
    return lido ? S_OK : S_FALSE;
  });
}
