// Formatting of a number given as decimal text with an explicit format:
// decimals, leading zero, digit grouping, separators and the place of the
// minus sign.
//
//   NUMBERFMTA formato{2, 1, 3, const_cast<char*>(","), const_cast<char*>("."), 1};
//   char saida[100];
//   GetNumberFormatA(0, 0, "1234.5", &formato, saida, sizeof saida);  // "1.234,50"
#pragma once

#include "win32/WinTypes.h"

struct NUMBERFMTA {
    UINT NumDigits;      // decimals shown, 0 to 9
    UINT LeadingZero;    // 1: "0,5"; 0: ",5"
    UINT Grouping;       // digits per group, 0 to 9 (0: no grouping)
    LPSTR lpDecimalSep;
    LPSTR lpThousandSep;
    UINT NegativeOrder;  // 0 "(1,1)", 1 "-1,1", 2 "- 1,1", 3 "1,1-", 4 "1,1 -"
};

// `valor` is plain decimal text: an optional leading '-', digits and at most
// one point ("-1234.5"). More decimals than NumDigits round half away from
// zero; fewer are padded with zeros; a value that rounds to zero loses its
// minus sign. Answers the bytes written with the terminator, or with
// tamanho 0 the bytes needed. Answers 0 with GetLastError set when the text
// is not such a number (an exponent, blanks, a '+'), when `formato` is null
// or out of range, when `flags` is not 0 (ERROR_INVALID_PARAMETER), or when
// the output is too small (ERROR_INSUFFICIENT_BUFFER, nothing written).
// `locale` is not used: the format says everything.
int GetNumberFormatA(LCID locale, DWORD flags, LPCSTR valor, const NUMBERFMTA* formato, LPSTR saida, int tamanho);
