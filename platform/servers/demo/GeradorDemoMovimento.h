// The classification of every title of the demo company: a receivable's
// value on the revenue account 3.1 apportioned to the management account
// "Comercial", a payable's on the expense account 4.1 apportioned to
// "Administrativo", in the title's branch, with the title's history; and
// every title marked as having a chart-of-accounts code for its party
// (which the demo's party codes are), so the movement report names the
// customer or supplier whatever the period or kind. Written for the demo
// and benchmark sizes, after the operations; the small stores of the tests
// keep their data.
//
//   GeraMovimentoDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraMovimentoDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho);
