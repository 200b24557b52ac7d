// The brackets of the progressive income-tax table: which bracket applies to
// a base on a date, to a date alone or to a base alone (all take the first
// in table order), the display order of the editor, and the checks a typed
// bracket passes before it joins the table.
//
// Two brackets overlap when their periods of validity share a day (an end
// of 0 is open) and their value ranges share a value (bounds included);
// either may contain the other.
//
//   const REG_FAIXA_IRRF* faixa = BuscaFaixa(tabela, base, data);
//   if (const ProblemaFaixa p = ConsisteFaixa(nova, tabela, -1); p != ProblemaFaixa::Nenhum) ...
#pragma once

#include <span>
#include <vector>

#include "servers/interfaces/RegistrosRetencoes.h"

using TabelaIRRF = std::span<const REG_FAIXA_IRRF>;

// The bracket whose value range holds `base` and whose validity holds `data`.
const REG_FAIXA_IRRF* BuscaFaixa(TabelaIRRF tabela, CY base, WORD data);
// The bracket whose validity holds `data`, whatever its values.
const REG_FAIXA_IRRF* BuscaFaixaPorData(TabelaIRRF tabela, WORD data);
// The bracket whose value range holds `base`, whatever its dates.
const REG_FAIXA_IRRF* BuscaFaixaPorValor(TabelaIRRF tabela, CY base);

// Start of validity, then value from, ascending; equal brackets keep their order.
void OrdenaFaixas(std::vector<REG_FAIXA_IRRF>& faixas);

// True when the periods [inicio, fim] of the two share a day (fim 0: open).
bool PeriodosSobrepostos(const REG_FAIXA_IRRF& a, const REG_FAIXA_IRRF& b);

// Why a typed bracket is refused, in the order the checks run. The numbered
// ones are the module's messages.
enum class ProblemaFaixa {
  Nenhum = 0,
  ValorNegativo = -1,        // an amount or the rate below 0
  ValorFinalMenor = 1054,    // value to below value from
  FimAntesDoInicio = 1056,   // end of validity before the start (and not 0)
  AliquotaAcimaDe100 = 2263, // rate above 100,00
  Sobreposta = 2264,         // shares values and days with another bracket
};

// Checks `nova` against the table; `alterada` is the index of the bracket
// being altered (left out of the overlap test), or -1 when adding.
ProblemaFaixa ConsisteFaixa(const REG_FAIXA_IRRF& nova, TabelaIRRF tabela, int alterada);
// The problems a whole table read from elsewhere has, bracket by bracket
// against the ones before it: the first problem found, or Nenhum.
ProblemaFaixa ConsisteTabela(TabelaIRRF tabela);
