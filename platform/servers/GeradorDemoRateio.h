// The demo company's management apportionment: for each accounting account
// whose amounts are apportioned over the management plan (revenue 3.1,
// expenses 4.1 and 4.2, which have a relationship of factor 1 in every
// branch), the shares that split an amount over the analytic management
// accounts, as percentages adding up to 100 %. 4.1 splits 60/40 and 4.2 in
// three shares of 33.33, 33.33 and 33.34 %, so a classification shows both a
// plain split and one whose last line takes the odd cent. Deterministic.
//
// The shares live in the store's `rateio_gerencial` table, one row per share
// in order; LeRateiosGerenciais reads them back
// for whoever answers as the management-apportionment library.
//
//   GeraRateiosDemo(caminho, EMPRESA_DEMO);
//   for (const RateioConta& rateio : LeRateiosGerenciais(armazem.Db(), EMPRESA_DEMO))
//     for (const ParteRateio& parte : rateio.partes) ...   // parte.percentual: 60 % is 60.0000
#pragma once

#include <string>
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

// Writes (or rewrites) the demo's apportionment for the company in one
// transaction. Throws std::runtime_error, with nothing written, when the
// store cannot be opened or refuses a write.
void GeraRateiosDemo(const std::string& caminho, std::string_view empresa);

// The company's apportionments by account number, each with its shares in
// order; empty when it has none.
std::vector<RateioConta> LeRateiosGerenciais(const SqliteDb& db, std::string_view empresa);
