// The amount handling the module's value lookup edits share (the advance,
// credit and cheque totals, withholdings, settlement charges): a number of
// decimals, the text of an amount cut (never rounded) to them, plain while
// the field has the focus and formatted otherwise, and the amount of a
// text (':' read as ',').
//
//   CString texto = TextoDoValorCampo(CyDe(12390), 2, false);   // "1,23"
//   CY valor = ValorDoTextoCampo("1:5", 2);                      // 1,5
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"

// The amount without the digits below `decimais` (1 to 3; others keep it),
// moved towards zero.
CY CortaDecimais(CY valor, int decimais);
// The text of the amount with exactly `decimais` decimals.
CString TextoDoValorCampo(CY valor, int decimais, bool comFoco);
// A typed text rewritten to exactly `decimais` decimals.
CString TextoComDecimais(CString texto, int decimais);
CY ValorDoTextoCampo(CString texto, int decimais);
// Whether a typed text is an amount: digits, separators, a sign and blanks.
bool TextoEhValor(const CString& texto);
