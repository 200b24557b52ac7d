// A title selection by issue date cut into months, for reports that read
// every title up to a day: the receivables/payables server keeps and hands
// one month's titles at a time, and the months, read in ascending order,
// give the titles in the key order of one whole selection (a title's
// month/year key is its issue date's).
//
//   for (const FaixaDeEmissao& faixa : FaixasDeEmissao(dataFinal, false))
//     recPag.BuscaQuantidade(tipo, faixa.primeiroDia, faixa.ultimoDia, 0, 0, letraL, &quantidade) ...
#pragma once

#include <cstddef>
#include <vector>

#include "win32/WinTypes.h"

// Issue dates [primeiroDia, ultimoDia] of one selection; 0: no bound.
struct FaixaDeEmissao {
  WORD primeiroDia;
  WORD ultimoDia;

  bool operator==(const FaixaDeEmissao&) const = default;
};

// Months cut apart, counted back from the last one.
constexpr std::size_t MESES_DE_EMISSAO_APARTE = 120;

// Ascending and together every issue date up to `ateODia` (every date at
// all with `ultimaAberta`): all before the last MESES_DE_EMISSAO_APARTE
// months, then each of those months whole, the last one ending at
// `ateODia` (open with `ultimaAberta`). One range open at both ends when
// `ateODia` is 0.
std::vector<FaixaDeEmissao> FaixasDeEmissao(WORD ateODia, bool ultimaAberta);
