// The selection of treasury entries: what the 132-byte entry filter and the
// two texts of a count ask for, and whether an entry answers it.
//
// Fields of the filter read here (all others are ignored):
//   28, 32  LONG  first and last entry number (0: no bound)
//   36      LONG  the entry's customer/supplier (0: anyone)
//   40      LONG  the customer/supplier of an advance query, matched as 36
//   64, 68  LONG  first and last date (compact dates; 0: no start, 0 or
//                 less: no end)
//   106     char  the date kind: 'D' availability, 'E' entry, 'V' due;
//                 anything else bounds the entry date
//   109     char  'N' entries not reconciled, 'S' reconciled ones only,
//                 else all; an entry is reconciled when a side it moves
//                 carries a reconciliation number (bytes 64 and 68)
//   112     char  'N' forecast entries left out, 'S' forecasts only, else all
// With a date kind ('D', 'E' or 'V') the period is the caller's to place
// entries in: the count answers every entry whose date of that kind is not
// after the last date, so that what lies before the first date reaches the
// caller (the balance brought forward of the bank balances, the callers'
// own date checks). Without one, or with a reconciliation asked for (a
// question about the period's own entries), both dates bound the date.
// The account list holds account numbers, each followed by a line feed: an
// entry answers when either of its accounts is listed. The transaction list
// holds transaction codes the same way. An empty line ends a list, as the
// system's own readers of these lists stop there; an empty list selects
// everything.
//
//   std::optional<CriteriosLancamentos> criterios = LeFiltroLancamentos(filtro, contas, transacoes);
//   if (!criterios) return E_INVALIDARG;
//   const bool entra = AtendeCriterios(*criterios, lancamento);
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "servers/interfaces/RegistrosTesouraria.h"

struct CriteriosLancamentos {
  LONG numeroInicial = 0;
  LONG numeroFinal = 0;
  LONG pessoa = 0;
  LONG pessoaAdiantamento = 0;
  LONG dataInicial = 0;
  LONG dataFinal = 0;
  char tipoData = '\0';
  char previsao = '\0';
  char conciliacao = '\0';
  std::vector<LONG> contas;
  std::vector<LONG> transacoes;
};

// nullopt when a list holds something other than decimal numbers.
std::optional<CriteriosLancamentos> LeFiltroLancamentos(const REG_FILTRO_TESOURARIA& filtro, std::string_view contas,
                                                        std::string_view transacoes);

bool AtendeCriterios(const CriteriosLancamentos& criterios, const tagREG_TESOURARIAPS& lancamento);

bool Conciliado(const tagREG_TESOURARIAPS& lancamento);
