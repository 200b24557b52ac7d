/*
 * Answers the automatic entries of one type as a block list, read from the store inside a session
 * request; a type other than 2 or 4 is refused before the store is read.
 */
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"

HRESULT ServidorRecPag::BuscaLancamentosAutomaticos(LONG tipo, BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaLancamentosAutomaticos", ArgumentosChamada("tipo", tipo), [&]() -> HRESULT {
    if (tipo != 2 && tipo != 4)
      return E_INVALIDARG;
    std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> regras =
        ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeLancamentosAutomaticos(tipo);
    return EntregaLista(regras, bloco);
  });
}
