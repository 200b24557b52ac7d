// Revenue codes and bases of the withheld taxes: a code must be four
// digits; a missing one is supplied from the tax (and for income tax from
// the kind of beneficiary), and a missing base is worked back from the tax
// withheld at the tax's rate.
//
//   ImpostosRetidos impostos = ...;
//   CorrigeCodigosBases(impostos, 'J', valorBruto);   // IRRF "1708", PIS base = value / 0,65 %
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// Exactly four characters, all digits.
bool CodigoOK(std::string_view codigo);

// The taxes of an invoice or of a treasury entry, in one order.
enum ImpostoRetido { IMPOSTO_IRRF, IMPOSTO_PIS, IMPOSTO_COFINS, IMPOSTO_CSLL, IMPOSTO_PCC, QTDE_IMPOSTOS };

struct ImpostoDaNota {
  std::string codigo;
  CY valor{};  // tax withheld
  CY base{};
};
using ImpostosRetidos = std::array<ImpostoDaNota, QTDE_IMPOSTOS>;

// The bit of each tax in the retention flags of titles and entries.
BYTE BitDoImposto(ImpostoRetido imposto);

// Repairs the codes and bases of the taxes withheld (value non-zero): IRRF
// "1708" for a legal entity ('J'), otherwise "0588", its missing base the
// gross value; PIS/COFINS/CSLL and the combined retention their own codes
// and base = value ÷ rate (0,65 %, 3 %, 1 %, 4,65 %).
void CorrigeCodigosBases(ImpostosRetidos& impostos, char tipoPessoa, CY baseIrrf);
