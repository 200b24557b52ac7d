#include "servers/indices/ServidorIndices.h"

#include <algorithm>

#include "servers/ArgumentosServidor.h"

ServidorIndices::ServidorIndices() : sessao_(SERVIDOR_INDICES) {}

HRESULT ServidorIndices::SelecionaIndice(BSTR nome)
{
  periodo_.reset();
  if (!aberto_) {
    if (const HRESULT hr = sessao_.Inicializa(nullptr, ArgumentosChamada()); hr != S_OK)
      return hr;
    aberto_ = true;
  }
  return sessao_.Atende("SelecionaIndice", ArgumentosChamada(), [&]() -> HRESULT {
    nome_ = TextoCp1252(nome);
    periodo_ = ArmazemIndices(sessao_.Db()).LePeriodo(nome_);
    return periodo_ ? S_OK : S_FALSE;
  });
}

HRESULT ServidorIndices::BuscaPrimeiraData(WORD* data)
{
  return sessao_.Atende("BuscaPrimeiraData", ArgumentosChamada(), [&]() -> HRESULT {
    if (data == nullptr)
      return E_POINTER;
    if (!periodo_)
      return E_UNEXPECTED;
    *data = periodo_->primeira;
    return S_OK;
  });
}

HRESULT ServidorIndices::BuscaQuantidade(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    if (!periodo_)
      return E_UNEXPECTED;
    *quantidade = static_cast<LONG>(periodo_->ultima) - periodo_->primeira + 1;
    return S_OK;
  });
}

HRESULT ServidorIndices::BuscaCotacoes(WORD* primeira, WORD* ultima, CY* cotacoes)
{
  return sessao_.Atende("BuscaCotacoes", ArgumentosChamada(), [&]() -> HRESULT {
    if (primeira == nullptr || ultima == nullptr || cotacoes == nullptr)
      return E_POINTER;
    if (!periodo_)
      return E_UNEXPECTED;
    if (*primeira > *ultima)
      return E_INVALIDARG;
    const std::vector<CY> lidas = ArmazemIndices(sessao_.Db()).LeCotacoes(nome_, *primeira, *ultima);
    std::copy(lidas.begin(), lidas.end(), cotacoes);
    return S_OK;
  });
}
