// What the origin page reads before it opens the charges of an invoice: the
// company's automatic-entry rules of a kind and the progressive income-tax
// table, through the receivables/payables server of the store.
//
//   const auto regras = RegrasDoArmazem(empresa, 2);
//   const CY teto = TetoINSS(regras);
#pragma once

#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRetencoes.h"

// Empty when the server fails (the failure is printed).
std::vector<REG_REGRA_RETENCAO> RegrasDoArmazem(const std::string& empresa, LONG tipo);
std::vector<REG_FAIXA_IRRF> TabelaDoArmazem(const std::string& empresa);
