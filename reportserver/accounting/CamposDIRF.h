// The field forms of the DIRF withholding return: every field has a fixed
// width, numbers right-aligned with leading zeros, texts left-aligned and
// padded with blanks; what does not fit loses its right-hand part.
//
//   CampoNumero(42, 8);            // "00000042"
//   CampoTexto("DIRF", 6);         // "DIRF  "
//   ApenasDigitos("12.345.678/0001-90");   // 12345678000190
//   CampoCentavos(CY{.int64 = 1234567});   // "000000000000123" (cents cut)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// `valor` in `largura` characters, zero-filled; a negative number keeps its
// minus sign in front of the zeros.
std::string CampoNumero(LONGLONG valor, std::size_t largura);
// `texto` in `largura` characters, blank-filled.
std::string CampoTexto(std::string_view texto, std::size_t largura);
// The digits of `texto` as a number (0 without digits). Digits that would
// overflow the number are left out, so a runaway text cannot wrap it.
LONGLONG ApenasDigitos(std::string_view texto);
// A currency amount as whole cents (truncated toward zero) in 15 digits.
std::string CampoCentavos(CY valor);
