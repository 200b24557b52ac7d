// The list load of CRecPagTes: once a server has counted its selection, the
// items' positions are read into a buffer of `quantidade` 6-byte positions,
// then their records into a buffer of `quantidade` records, and the list
// becomes exactly those records, each with a zeroed cache state. Both
// buffers start zeroed, so a failed read leaves records of zeros, never
// uninitialised bytes.
//
//   std::vector<tagREG_TESOURARIAPS> lancamentos = LeItensSelecao<tagREG_TESOURARIAPS>(
//       m_pTimer, m_strEmpresa, tesouraria, quantidade, kBuscaPonteiros, kBuscaRegistros);
//   PreencheLista(m_aLancamentos, &REG_LANCAMENTO::lancamento, lancamentos);
#pragma once

#include <cstddef>
#include <vector>

#include "data/ChamadaRecPagTes.h"
#include "mfc/CArray.h"
#include "servers/interfaces/BlocosLista.h"

// `falha`, when given, receives the first call's result other than 0 (0
// when both succeeded).
template <class Registro, class Servidor>
std::vector<Registro> LeItensSelecao(CTimer* timer, const CString& empresa, Servidor* servidor, LONG quantidade,
                                     const LOCAL_CHAMADA& chamadaPonteiros, const LOCAL_CHAMADA& chamadaRegistros,
                                     HRESULT* falha = nullptr)
{
  const std::size_t tamanho = quantidade > 0 ? static_cast<std::size_t>(quantidade) : 0;
  std::vector<REG_PONTEIRO_PS> ponteiros(tamanho);
  const HRESULT lidosPonteiros = ChamaServidor(timer, empresa, servidor, chamadaPonteiros,
                [&](Servidor* s) { return s->BuscaPonteiros(quantidade, ponteiros.data()); });
  std::vector<Registro> registros(tamanho);
  const HRESULT lidosRegistros = ChamaServidor(timer, empresa, servidor, chamadaRegistros,
                [&](Servidor* s) { return s->BuscaRegistros(quantidade, ponteiros.data(), registros.data()); });
  if (falha != nullptr)
    *falha = lidosPonteiros != S_OK ? lidosPonteiros : lidosRegistros;
  return registros;
}

// The list becomes exactly `registros`, element i = record i with a zeroed
// cache state.
template <class Elemento, class Registro>
void PreencheLista(CArray<Elemento>& lista, Registro Elemento::*campo, const std::vector<Registro>& registros)
{
  lista.RemoveAll();
  lista.SetSize(static_cast<int>(registros.size()));
  for (std::size_t i = 0; i < registros.size(); ++i)
    lista[static_cast<int>(i)].*campo = registros[i];
}
