// The store's management apportionments: per accounting account, the
// shares that split its amounts over management accounts, in order, each a
// percentage (60 % = 600000 in currency units). The stand-in of the
// apportionment library answers from them.
//
//   for (const RateioConta& rateio : LeRateiosGerenciais(armazem.Db(), "DEMO"))
//     for (const ParteRateio& parte : rateio.partes) ...
#pragma once

#include <string_view>
#include <vector>

#include "com/OleAuto.h"
#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

// One management account's share of an account's amount; the percentage
// is a currency value (60 % = 600000).
struct ParteRateio {
  WORD contaGerencial = 0;
  CY percentual{};
};

// The apportionment of one accounting account, shares in their order.
struct RateioConta {
  WORD conta = 0;
  std::vector<ParteRateio> partes;
};

// The company's apportionments by account number, each with its shares in
// order; empty when it has none.
std::vector<RateioConta> LeRateiosGerenciais(const SqliteDb& db, std::string_view empresa);
