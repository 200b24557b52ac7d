/*
 * Writes the progressive table from the caller's array and reads it back as a block list, both
 * through ArmazemRecPag under a session request.
 */
#include "servers/recpag/ServidorRecPag.h"

#include <span>
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/ArmazemRecPag.h"

HRESULT ServidorRecPag::GravaTabelaProgressiva(WORD quantidade, const tagREG_TABELA_PROGRESSIVAPS* faixas)
{
  return sessao_.Atende("GravaTabelaProgressiva", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    // A quantity of 0 may come with a null pointer: the span is then empty, and the write still
    // runs and commits.
    if (quantidade > 0 && faixas == nullptr)
      return E_POINTER;
    SqliteTransaction gravacao(sessao_.Db(), SqliteTransaction::Tipo::Escrita);
    if (!gravacao.Started())
      return E_FAIL;
    const ArmazemRecPag armazem(sessao_.Db(), sessao_.Empresa());
    // The order matters: Commit is reached only when the write succeeded.
    if (!armazem.GravaTabelaProgressiva(std::span(faixas, quantidade)) || !gravacao.Commit())
      return E_FAIL;
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaTabelaProgressiva(BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaTabelaProgressiva", ArgumentosChamada(), [&]() -> HRESULT {
    std::vector<tagREG_TABELA_PROGRESSIVAPS> faixas = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeTabelaProgressiva();
    return EntregaLista(faixas, bloco);
  });
}
