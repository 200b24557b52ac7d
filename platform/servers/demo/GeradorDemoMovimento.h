// The classification of the demo company's receivables issued in its last
// year (2026): each title's value on the revenue account 3.1, apportioned
// to the management account "Comercial" as the demo's apportionment says,
// in the title's branch, with the title's history; and each of those titles
// marked as having a chart-of-accounts code for its party (which the demo's
// party codes are), so the movement report names the customer. Written for
// the demo size only, so the small stores of the tests keep their data.
//
//   GeraMovimentoDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraMovimentoDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho);
