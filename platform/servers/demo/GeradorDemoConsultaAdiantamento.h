// Customers' advances of the demo company, for the advance query: two
// customers with two receivables settled in the last months each get an
// advance entered before those settlements, used in part on both of them,
// with part of it given back (a reversal entry) and a balance left. Its own
// fixed-seed stream, written after everything else; only the demo size.
//
//   GeraConsultaAdiantamentoDemo(caminho, "DEMO", TamanhoDemo::Demo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"
#include "win32/WinTypes.h"

// The first number of its entries, apart from the rest of the demo's.
inline constexpr LONG PRIMEIRO_LANCAMENTO_CONSULTA_ADIANTAMENTO_DEMO = 920001;
// The treasury transaction of a customer's advance.
inline constexpr BYTE TRANSACAO_ADIANTAMENTO_CLIENTE = 4;

// Throws std::runtime_error when the store refuses a write.
void GeraConsultaAdiantamentoDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho);
