// The demo company's customers' receivables settled in a window of days
// before the demo's today, by customer, in the store's order: what the
// credit and advance generators pay part of.
//
//   const auto baixas = BaixasClientesDemo(armazem, empresa, 240, 20);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "servers/store/Armazem.h"
#include "win32/WinTypes.h"

struct BaixaDoCliente {
  WORD mesAno;
  LONG numeroBaixa;
  WORD data;
  LONGLONG valor;
};

// Settlements from `diasAntesMaisAntiga` to `diasAntesMaisRecente` days
// before today, with a positive principal.
std::map<LONG, std::vector<BaixaDoCliente>> BaixasClientesDemo(const Armazem& armazem, const std::string& empresa,
                                                               WORD diasAntesMaisAntiga, WORD diasAntesMaisRecente);
