// The demo company's substitutions, compensations and customers' credits,
// from a random stream of their own (the other rows stay as they were):
// suppliers whose payables were replaced by two new instalments; suppliers
// that also bought from the company and had a payable and a receivable
// settled against each other; customers with credits from returns, each
// used to settle one or two new receivables. The titles and settlements of
// these operations get numbers from 100000001 on. The tiny size, which the
// tests' kept reports read, has none.
//
//   GeraOperacoesDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo, 2023, resumo);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"
#include "win32/WinTypes.h"

// Throws std::runtime_error when the store refuses a write.
void GeraOperacoesDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD primeiroAno,
                       const ResumoDemo& resumo);
