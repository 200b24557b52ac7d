// The demo company's receivables/payables master record: the base currency
// "Real" (index 0) and the indices "Dolar" and "Euro" that the demo quotes,
// dates with two-digit years.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);      // calls it
//   GeraMestreRecPagDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraMestreRecPagDemo(const std::string& caminho, std::string_view empresa);
