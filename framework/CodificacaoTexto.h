// Escaping of texts for URLs and quoted-printable mail bodies: a byte marked
// in a 256-entry table becomes the escape character and two upper-case
// hexadecimal digits.
//
//   CString url = CodificaURL("a b&c");                  // "a%20b%26c"
//   CString qp = CodificaQuotedPrintable("a b&c");       // "a b=26c"
#pragma once

#include <array>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// One flag per byte value: non-zero escapes the byte.
using TabelaEscape = std::array<BYTE, 256>;

[[nodiscard]] CString CodificaTexto(const char* texto, char escape, const TabelaEscape& escapa);

// "%": every byte but letters, digits and ! ' ( ) * - . _ is escaped.
[[nodiscard]] CString CodificaURL(const char* texto);
// "=": the same, except that the blank stays.
[[nodiscard]] CString CodificaQuotedPrintable(const char* texto);
