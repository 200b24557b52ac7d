// The demo company's management apportionment: for each accounting account
// whose amounts are apportioned over the management plan (revenue 3.1,
// expenses 4.1 and 4.2, which have a relationship of factor 1 in every
// branch), the shares that split an amount over the analytic management
// accounts, as percentages adding up to 100 %. 4.1 splits 60/40 and 4.2 in
// three shares of 33.33, 33.33 and 33.34 %, so a classification shows both a
// plain split and one whose last line takes the odd cent. Deterministic.
//
// The shares live in the store's `rateio_gerencial` table (ArmazemRateio.h).
//
//   GeraRateiosDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

// Writes (or rewrites) the demo's apportionment for the company in one
// transaction. Throws std::runtime_error, with nothing written, when the
// store cannot be opened or refuses a write.
void GeraRateiosDemo(const std::string& caminho, std::string_view empresa);

