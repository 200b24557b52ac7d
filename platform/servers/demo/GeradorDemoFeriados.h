// The demo company's holiday calendars: the national one (code 1, also the
// calendar of branch key 0), the state's (2) and the capital's (3), each
// with the fixed holidays of every year from `primeiroAno` to 2026 (the
// movable feasts are computed by the readers), and the calendar of each
// stored branch (the head office the capital's, the others the state's).
//
//   GeraDemo(caminho, TamanhoDemo::Demo);      // calls it with the demo's first year
//   GeraFeriadosDemo(caminho, EMPRESA_DEMO, 2023);
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraFeriadosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno);
