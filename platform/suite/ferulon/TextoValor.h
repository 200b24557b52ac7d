// Amounts as text in the Brazilian form, the one reading and writing of
// them that the suite's value edit and the framework's conversions share:
// ',' before the decimals, '.' between the thousands when formatted.
//
//   CY valor;
//   if (LeValorDoTexto("1.234,56", &valor) == S_OK) ...   // 1234.56
//   TextoSimplesDoValor(valor);                           // "1234,56"
//   TextoFormatadoDoValor(valor);                         // "1.234,56"
#pragma once

#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "mfc/CString.h"

// An optional '-' anywhere, at most 25 characters, the last ',' (or else
// the first '.') as decimal separator, other characters ignored, decimals
// beyond the fourth cut (not rounded). S_OK; S_FALSE when the text holds no
// digit (the amount is 0); DISP_E_OVERFLOW, with the amount left as it was,
// when the digits do not fit in a CY.
HRESULT LeValorDoTexto(const CString& texto, CY* valor);

// Digits, ',' and two to four decimals (trailing zeros beyond the second
// dropped); no thousands separators: 1234.5 is "1234,50".
CString TextoSimplesDoValor(CY valor);
// The same with '.' between the thousands: "1.234,50".
CString TextoFormatadoDoValor(CY valor);

// A '.' between the groups of three digits, counted from the right.
std::string AgrupaMilhares(std::string_view inteiro);

// The value fields' rules (the suite's value edit and the module's own
// value fields follow them alike).

// The text rewritten to exactly `casas` decimals: every ':' becomes ','; with
// 0 decimals the text is cut before its first ','; otherwise a ',' is
// appended when there is none and the decimals are padded with "0" or cut
// (not rounded) to `casas`.
CString TextoComCasas(const CString& texto, int casas);
// The value without the digits below `casas` decimals (1 to 3): the
// remainder keeps the value's sign, so the value moves towards zero. With 0
// or 4 and more decimals the value is not changed.
CY CortaCasas(CY valor, int casas);
// The text a value field shows: the value cut to `casas` decimals, plain
// ("1234,50") while the field has the focus, formatted ("1.234,50")
// otherwise, with exactly `casas` decimals.
CString TextoDoCampoValor(CY valor, int casas, bool comFoco);
// What a value field holds: its text (",00" appended when `casas` is 0,
// ':' read as ',') read as an amount.
CY ValorDoCampo(const CString& texto, int casas);
