// The receivables/payables server's reads of one title and one settlement:
// the title with its history complement, the complement alone, the number of
// its settlements, and a settlement by its month/year and settlement number.
// An unknown key answers S_FALSE and leaves the outputs empty.
#include "servers/ArgumentosServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"

HRESULT ServidorRecPag::BuscaTitulo(LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo, BSTR* complemento)
{
  if (complemento != nullptr)
    *complemento = nullptr;
  return sessao_.Atende("BuscaTitulo", ArgumentosChamada("numero", numero, "mesAno", mesAno), [&]() -> HRESULT {
    if (titulo == nullptr)
      return E_POINTER;
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    const std::optional<tagREG_RECPAGPS> lido = dados.LeTitulo(mesAno, numero);
    if (!lido)
      return S_FALSE;
    *titulo = *lido;
    if (complemento != nullptr)
      *complemento = NovoBstr(dados.LeComplemento(mesAno, numero).value_or(std::string()));
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaQuantidadeBaixas(WORD mesAno, LONG numero, WORD* quantidade, CY* valorBaixado)
{
  return sessao_.Atende("BuscaQuantidadeBaixas", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = 0;
    if (valorBaixado != nullptr)
      *valorBaixado = CY{};
    // A title of a large count, unchanged since: its settlements were read with the others'.
    if (const std::optional<std::size_t> daSelecao = baixasDaSelecao_.Quantidade(sessao_, {mesAno, numero})) {
      *quantidade = static_cast<WORD>(*daSelecao);
      return S_OK;
    }
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    if (!dados.LeTitulo(mesAno, numero))
      return S_FALSE;
    *quantidade = static_cast<WORD>(dados.LeBaixas(mesAno, numero).size());
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaComplemento(WORD mesAno, LONG numero, BSTR* complemento)
{
  if (complemento != nullptr)
    *complemento = nullptr;
  return sessao_.Atende("BuscaComplemento", ArgumentosChamada("mesAno", mesAno, "numero", numero), [&]() -> HRESULT {
    if (complemento == nullptr)
      return E_POINTER;
    const std::optional<std::string> texto = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeComplemento(mesAno, numero);
    if (!texto)
      return S_FALSE;
    *complemento = NovoBstr(*texto);
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaBaixa(WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa)
{
  return sessao_.Atende("BuscaBaixa", ArgumentosChamada("mesAno", mesAno, "numeroBaixa", numeroBaixa), [&]() -> HRESULT {
    if (baixa == nullptr)
      return E_POINTER;
    const std::optional<tagREG_BAIXAPS> lida = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeBaixa(mesAno, numeroBaixa);
    if (!lida)
      return S_FALSE;
    *baixa = *lida;
    return S_OK;
  });
}
