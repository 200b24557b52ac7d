// The demo company's sales representatives and their commissions: three
// representatives in the register (two legal persons, one of them exempt
// from PIS/COFINS/CSLL, and a natural person; each with its address and
// income-tax rate), commission entries on about half of the receivable
// titles (on invoicing or on receipt, at 2 % to 6 % of the title value,
// some with the percentage stored), and for the titles of 2026 with a
// commission on invoicing the commercial invoice behind the title, related
// to the order it came from. Drawn from a fixed-seed stream of its own, so
// the other rows of the demo stay as they are (the titles given commissions
// are marked as having them).
//
//   GeraComissoesDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// The representatives' codes (accounts of the plan and persons of the register).
inline constexpr LONG PRIMEIRO_REPRESENTANTE_DEMO = 60001;
inline constexpr LONG REPRESENTANTES_DEMO = 3;

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraComissoesDemo(const std::string& caminho, std::string_view empresa);
