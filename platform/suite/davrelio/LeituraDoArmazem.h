// A read of the configured store by the data connections: the store's
// failures (not configured, damaged, busy) come back as the read's answer.
// The store is one the process keeps open.
//
//   HRESULT hr = LeNoArmazemConfigurado([&](const SqliteDb& db) { ...; return S_OK; });
#pragma once

#include <string>

#include "servers/store/Armazem.h"
#include "servers/store/ArmazensAbertos.h"
#include "servers/store/FalhaArmazem.h"

template <class Leitura>
HRESULT LeNoArmazemConfigurado(Leitura&& leitura)
{
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return E_DADOS_NAO_CONFIGURADOS;
  const ArmazemAberto armazem = ArmazensAbertos::DoProcesso().Abre(caminho, ModoArmazem::Leitura);
  if (!armazem->Aberto())
    return armazem->Estado();
  try {
    return leitura(armazem->Db());
  } catch (const FalhaArmazem& falha) {
    return falha.Resultado();
  }
}
