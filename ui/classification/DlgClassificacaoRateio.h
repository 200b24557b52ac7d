// The two amounts of a classification line: its share of the document value
// (vValor) and its share of the invoice gross total (vValorNota). The user
// types one of them; the other is derived from the totals and the lines
// already held.
//
//   TotaisRateio totais{valorTitulo, totalNota, somaTitulos, somaNotas};
//   CalculaValorRateio(linha, totais);
#pragma once

#include "com/OleAuto.h"
#include "data/RegistrosClassificacao.h"

struct TotaisRateio {
  CY valorTitulo{};   // the document value
  CY totalNota{};     // the invoice gross total
  CY somaTitulo{};    // sum of vValor of the lines already held
  CY somaNota{};      // sum of vValorNota of the lines already held
};

// Derives the missing amount of `linha`: the line that completes the typed
// total takes the rest of the other total, any other line its proportional
// share rounded to the cent (0 when the typed total is 0). A line with both
// amounts, or with neither, is left alone.
void CalculaValorRateio(REG_ZR_CONTABIL& linha, const TotaisRateio& totais);
