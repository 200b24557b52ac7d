/*
 * Answers the account-link calls by running the work of each inside the session's Atende, along
 * with the call's name and arguments. The reading calls build a short-lived ArmazemVinculos over
 * the session's database and company, so Inicializa has to come first to give the session its
 * company. Lists are gathered in a vector and handed to the caller through EntregaBloco.
 */
#include "servers/vinculos/ServidorVinculos.h"

#include <cstring>
#include <span>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/EntregaBloco.h"
#include "servers/vinculos/ArmazemVinculos.h"

ServidorVinculos::ServidorVinculos() : sessao_(SERVIDOR_VINCULOS) {}

HRESULT ServidorVinculos::Inicializa(REG_INICIALIZA_VINCULOS sessao)
{
  // The length stops at the field's end, so a company name that fills the whole field with no
  // closing zero is still read within bounds.
  const std::string empresa(sessao.empresa, strnlen(sessao.empresa, sizeof sessao.empresa));
  const BstrPtr texto(NovoBstr(empresa));
  return sessao_.Inicializa(texto.get(), ArgumentosChamada("usuario", sessao.usuario, "sessao", sessao.sessao));
}

HRESULT ServidorVinculos::SetOpcao(LONG opcao)
{
  return sessao_.Atende("SetOpcao", ArgumentosChamada("opcao", opcao), [&]() -> HRESULT {
    opcao_ = opcao;
    return S_OK;
  });
}

HRESULT ServidorVinculos::LeConta(LONG numero, REG_CONTA_VINCULADA* registro)
{
  return sessao_.Atende("LeConta", ArgumentosChamada("numero", numero), [&]() -> HRESULT {
    if (registro == nullptr)
      return E_POINTER;
    const std::optional<REG_CONTA_VINCULADA> lido = ArmazemVinculos(sessao_.Db(), sessao_.Empresa()).LeItem(numero);
    *registro = lido.value_or(REG_CONTA_VINCULADA{});
    // An unknown number is not an error: the caller gets S_FALSE and a zeroed record.
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorVinculos::BuscaLista(BSTR tipo, LONG, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco)
{
  // Stands before Atende, so it does not depend on the body below being run.
  Anula(bloco);
  const char letra = PrimeiroCaractere(tipo);
  return sessao_.Atende("BuscaLista", ArgumentosChamada("tipo", letra), [&]() -> HRESULT {
    std::vector<REG_ITEM_VINCULO> itens;
    for (const LONG numero : ArmazemVinculos(sessao_.Db(), sessao_.Empresa()).LeItens(letra)) {
      REG_ITEM_VINCULO item{};
      // Only the number is filled in; `valor` stays zero in this list. The mask is the one
      // LeVinculos applies to account numbers.
      item.chave = static_cast<DWORD>(numero) & MASCARA_NUMERO_VINCULO;
      itens.push_back(item);
    }
    return EntregaBloco(std::span<const REG_ITEM_VINCULO>(itens), bloco);
  });
}

HRESULT ServidorVinculos::BuscaVinculadas(LONG numero, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaVinculadas", ArgumentosChamada("numero", numero), [&]() -> HRESULT {
    const std::vector<REG_ITEM_VINCULO> vinculos = ArmazemVinculos(sessao_.Db(), sessao_.Empresa()).LeVinculos(numero);
    return EntregaBloco(std::span<const REG_ITEM_VINCULO>(vinculos), bloco);
  });
}
