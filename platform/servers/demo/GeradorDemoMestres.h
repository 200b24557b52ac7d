// The demo company's master data: the portadores its titles carry (the
// banks 1, 33, 104, 237 and 341, the company's own cash and the collection
// agency that holds the receivables a year overdue), collection
// types and payment forms, document types, the histories 1 to 20 its
// treasury entries use, due-date conditions, collection portfolios on its
// bank account 12, two vehicles, and two users: 1, with every branch of the
// company enabled, and 2, with the first branch only.
//
//   GeraMestresDemo(caminho, EMPRESA_DEMO, 3);     // a company of three branches
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

inline constexpr WORD PORTADOR_COBRANCA_DEMO = 900;

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraMestresDemo(const std::string& caminho, std::string_view empresa, WORD filiais);
