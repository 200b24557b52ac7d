// The demo company's tax tables: the monthly progressive IRRF table in
// force in 2026 (brackets up to 2.428,80 exempt, then 7,5 %, 15 %, 22,5 %
// and 27,5 %, with their amounts to deduct and 189,59 per dependant), valid
// from 01/01/2026 with no end. A user changes it in the table editor.
//
//   GeraRetencoesDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/interfaces/RegistrosRetencoes.h"

// The brackets as the server keeps them.
std::vector<tagREG_TABELA_PROGRESSIVAPS> TabelaProgressivaDemo();

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraRetencoesDemo(const std::string& caminho, std::string_view empresa);
