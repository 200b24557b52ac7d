// The pieces of the classification exchange text that CContaFin reads and
// writes (the reader and writer themselves are CContaFin::LeTexto and
// CContaFin::MontaTexto): taking one line off a text, reading an integer
// field and writing an amount field.
//
// Lines end with LF; the last line of a text and a complement end with CR.
//
//   CString texto("2\n150,00\r");
//   CString tipo = ExtraiLinha(texto);        // "2"; texto is "150,00\r"
//   LONG valor = LeInteiroTexto("-12abc");    // -12
//   CString campo = TextoCurrency(cy);        // "1234,50"
#pragma once

#include <string_view>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Removes the first line from `texto` and returns it without its end: the
// first LF ends it or, when there is none, the first CR. With neither left,
// the result is empty and `texto` stays as it is.
CString ExtraiLinha(CString& texto);
std::string_view ExtraiLinha(std::string_view& texto);

// The value of the leading decimal digits after an optional sign; 0 when
// there are none; held at the LONG limits when it does not fit.
LONG LeInteiroTexto(std::string_view texto);

// An amount as written in the text: "-", the integer digits, "," and two to
// four decimals ("1234,50", "0,125", "10,00").
CString TextoCurrency(CY valor);
