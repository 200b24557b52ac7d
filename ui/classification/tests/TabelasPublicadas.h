// The published federal tables the withholding tests check against, kept
// apart from the code under test: the monthly progressive IRRF table in
// force in 2026 (with the deduction per dependant), the 2026 ceiling of the
// INSS contribution salary, and the legacy 2009 table's first bracket.
// Amounts in cents; rates in tenths of a percent.
#pragma once

#include <vector>

#include "servers/interfaces/RegistrosRetencoes.h"

struct FaixaPublicada {
  long long ateCentavos;        // upper bound of the bracket (last: none)
  int aliquotaDecimos;          // 75 = 7,5 %
  long long deduzirCentavos;
};

inline constexpr FaixaPublicada IRRF_2026[] = {
    {242880, 0, 0}, {282665, 75, 18216}, {375105, 150, 39416}, {466468, 225, 67549}, {-1, 275, 90873},
};
inline constexpr long long DEDUCAO_DEPENDENTE_2026 = 18959;
inline constexpr long long TETO_INSS_2026 = 847555;
inline constexpr long long MINIMO_IRRF = 1000;   // the DARF minimum

// The table as the store keeps it: valid from 01/01/2026, open-ended.
std::vector<REG_FAIXA_IRRF> TabelaIRRF2026();
CY Centavos(long long centavos);
