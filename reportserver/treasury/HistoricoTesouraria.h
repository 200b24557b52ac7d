// HistoricoTesouraria: the account marks of a treasury entry's history
// template. "*D" stands for the debited account and "*C" for the credited
// one, each written as its code followed by its check digit.
//
//   std::string modelo = SubstituiContasNoHistorico("Transf. *D p/ *C", 12, 5);
//   // "Transf. 121 p/ 55"
#pragma once

#include <string>

#include "win32/WinTypes.h"

// Every "*D" becomes the debited account's code, unless the first "*D" of
// the template begins "*DMA" (then the template is left for MontaHistorico);
// then every "*C" becomes the credited account's code. A code text that
// reads as zero is cut to its first character.
std::string SubstituiContasNoHistorico(std::string modelo, WORD contaDebitada, WORD contaCreditada);
