// Numbers as text: a money value as a string of digits, and the check that a
// text is a number in Brazilian notation ("1.234,56").
//
//   char digitos[24];
//   CurrencyParaDigitos(valor, digitos);        // 12,5 -> "125000"
//   if (!ValidaNumeroTexto(CString("1.23,4"))) ...
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The magnitude of the value in ten-thousandths as digits only (the sign and
// the decimal comma dropped): 12,5 and -12,5 give "125000", 0,5 "05000".
// Cut to the `tamanho` bytes of the buffer; empty when the value cannot be
// written. Answers `saida`.
char* CurrencyParaDigitos(CY valor, char* saida, std::size_t tamanho);
template <std::size_t N>
char* CurrencyParaDigitos(CY valor, char (&saida)[N]) {
  return CurrencyParaDigitos(valor, saida, N);
}

// TRUE when the text is empty after trimming, or an optional sign, an integer
// part with or without "." grouping in threes, and optionally a separator
// ("," or ".") followed by digits.
BOOL ValidaNumeroTexto(const CString& texto);
