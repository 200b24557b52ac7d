// Which withholdings of an invoice exclude each other: one row per kind,
// the three contributions together (16) or apart (7, 8, 10) but not both,
// and one income-tax row whatever its kind (4, 21, 22, 23). The row being
// altered (same key) does not count against itself, except that a combined
// and a separate contribution always exclude each other.
//
//   if (!ValidaRetencao(grade.Registros(), nova)) QVMensagem(2217 or 2218);
#pragma once

#include <span>

#include "data/RegistrosNotaFiscal.h"
#include "mfc/CString.h"

bool ValidaRetencao(std::span<const REG_ZR_RETENCAO> linhas, const REG_ZR_RETENCAO& nova);

// The text of a kind in the "Tipo" column; kind 4 reads "IRRF PJ" in process
// kinds 2 and 3 and "IRRF" otherwise; kinds without a text give none.
CString TextoTipoRetencao(BYTE tipo, WORD processo);
