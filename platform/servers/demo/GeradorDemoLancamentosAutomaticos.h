// The demo company's automatic-entry rules of its payables (kind 2), which
// name its withholdings: IRRF of legal persons (code 1708) and of natural
// persons (0588) with the 10,00 minimum of a DARF, the INSS of natural
// persons (2100) with the 2026 ceiling of the contribution salary,
// 8.475,55, and PIS/COFINS/CSLL together (5952), dispensed up to 5.000,00.
// The receivables (kind 4) have the legal persons' IRRF and the
// contributions. A user changes them where the suite keeps them.
//
//   GeraLancamentosAutomaticosDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/interfaces/RegistrosRetencoes.h"

// The rules of the kind as the server keeps them.
std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> LancamentosAutomaticosDemo(LONG tipo);

// Writes both kinds; throws std::runtime_error when the store refuses them.
void GeraLancamentosAutomaticosDemo(const std::string& caminho, std::string_view empresa);
