// The demo company's substitutions, compensations and customers' credits,
// from a random stream of their own (the other rows stay as they were):
// suppliers whose payables were replaced by two new instalments; the
// supplier that also buys from the company, with payables and receivables
// settled against each other, and some open, still to be compensated;
// customers with credits from returns, each used to settle one or two new
// receivables. Their titles take the next numbers of their months
// (`numeracao`), their settlements and documents the numbers after the
// company's others; every date is a working day of the head office. The
// tiny size, which the tests' kept reports read, has none.
//
//   GeraOperacoesDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo, 2023, resumo, numeracao, calendario);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoFeriados.h"
#include "servers/demo/NumeracaoTitulosDemo.h"
#include "win32/WinTypes.h"

// Throws std::runtime_error when the store refuses a write.
void GeraOperacoesDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD primeiroAno,
                       const ResumoDemo& resumo, NumeracaoTitulosDemo& numeracao, const CalendarioDemo& calendario);
