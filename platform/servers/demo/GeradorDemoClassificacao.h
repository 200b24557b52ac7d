// The demo company's analytic expense accounts that payables and treasury
// entries are classified on (their payables and treasury characteristics
// set): office supplies, rent and maintenance under 4.1, bank fees under
// 4.2. Deterministic; added after every other account of the plan.
//
//   GeraClassificacaoDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

// Writes the accounts in one transaction. Throws std::runtime_error, with
// nothing written, when the store cannot be opened or refuses a write.
void GeraClassificacaoDemo(const std::string& caminho, std::string_view empresa);
