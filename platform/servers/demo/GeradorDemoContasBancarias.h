// The demo company's bank accounts: the cash account and the two bank
// accounts of the accounting plan (11, 12 and 13, the accounts its treasury
// entries move), each with its bank data and its opening balance on the
// first day of the demo's first year, from which the entries count.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);      // calls it with the demo's first year
//   GeraContasBancariasDemo(caminho, EMPRESA_DEMO, 2023);
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraContasBancariasDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno);
