/*
 * Hands out advances as a list block, either those one settlement used or those open for a person.
 * Both methods clear the caller's pointer, read the rows through an ArmazemTesouraria built for
 * the call, and pass them to EntregaLista. They share tabelasAdiantamento_, given to that store by
 * address.
 */
#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/AdiantamentosAbertos.h"
#include "servers/recpag/ServidorRecPag.h"

HRESULT ServidorRecPag::BuscaAdiantamentosBaixa(WORD mesAno, LONG numeroBaixa,
                                                BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco)
{
  // Done before the session takes the call, so it does not depend on the lambda being run.
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numeroBaixa", numeroBaixa);
  return sessao_.Atende("BuscaAdiantamentosBaixa", std::move(argumentos), [&]() -> HRESULT {
    std::vector<tagREG_ADIANTAMENTOSPS> usados =
        AdiantamentosDaBaixa(ArmazemTesouraria(sessao_.Db(), sessao_.Empresa(), &tabelasAdiantamento_), mesAno, numeroBaixa);
    return EntregaLista(usados, bloco);
  });
}

HRESULT ServidorRecPag::BuscaAdiantamentos(LONG pessoa, LONG codigoMensal, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("pessoa", pessoa, "codigoMensal", codigoMensal);
  return sessao_.Atende("BuscaAdiantamentos", std::move(argumentos), [&]() -> HRESULT {
    std::vector<tagREG_ADIANTAMENTOSPS> abertos =
        AdiantamentosAbertos(ArmazemTesouraria(sessao_.Db(), sessao_.Empresa(), &tabelasAdiantamento_), pessoa, codigoMensal);
    return EntregaLista(abertos, bloco);
  });
}
