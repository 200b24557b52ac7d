// The demo company's occurrences of titles, from a random stream of their
// own (the other rows stay as they were): on the receivable of each stored
// compensation, besides its compensation occurrence, due-date extensions
// and occurrences of every other kind a title gets (settlements by default,
// return or rebate, exchange variation, negative-credit registrations and
// their removal, collection returns, general notes), each with its text.
// The tiny size, which has no compensation, gets none.
//
//   GeraOcorrenciasDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"

// Throws std::runtime_error when the store refuses a write.
void GeraOcorrenciasDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho);
