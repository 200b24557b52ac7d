// A receivables server whose filter lets every title pass, and the keys of
// its count of the receivables, in the count's order: the selection a
// report's records calls read.
//
//   std::vector<REG_PONTEIRO_PS> chaves = SelecionaTodosOsReceber(*servidor);
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "com/BstrPtr.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/FiltroTitulos.h"

inline std::vector<REG_PONTEIRO_PS> SelecionaTodosOsReceber(IQVZR_RecPag& servidor)
{
  REG_FILTRO_RECPAGPS filtro{};
  PoeNoFiltro<char>(filtro, FILTRO_SEM_PREVISAO, 'S');  // every title passes
  EXPECT_EQ(servidor.SetFiltro(filtro), S_OK);
  const BstrPtr tipo(SysAllocString(u"R"));
  LONG quantidade = 0;
  EXPECT_EQ(servidor.BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  std::vector<REG_PONTEIRO_PS> chaves(static_cast<std::size_t>(quantidade));
  EXPECT_EQ(servidor.BuscaPonteiros(quantidade, chaves.data()), S_OK);
  return chaves;
}
