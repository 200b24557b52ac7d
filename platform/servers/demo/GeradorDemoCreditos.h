// The demo company's customers with credits from returns still partly
// open, from a random stream of their own (the other rows stay as they
// were): for a few customers with receivables settled in the months
// before "today", a credit dated some days before one of those
// settlements and used on it for part of its value, and a later credit not
// used yet. Credit numbers follow the credits already filed, each with its
// monthly code. The tiny size, which the tests' kept reports read, has
// none.
//
//   GeraCreditosDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"

// Throws std::runtime_error when the store refuses a write.
void GeraCreditosDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho);
