// Digits packed two to a byte (high nibble first), as the register and the
// payment documents store documents and bar codes.
//
//   BYTE codigo[2];
//   CompactaBCD("123", codigo, 2);             // 0x12 0x3A
//   char texto[5];
//   DescompactaBCD(texto, codigo, 2);          // "123"
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// Fills `n` bytes from the first 2n characters: a character gives its low
// four bits ("0"-"9" 0-9, "-" 13, "." 14, "/" 15), a blank 10, and every
// nibble from the end of the text on is 10. n of 0 or less writes nothing.
void CompactaBCD(const char* texto, BYTE* saida, int n);

// The inverse: nibbles 0-9 give "0"-"9", 10 NUL, 11 ";", 12 "<", 13 "-",
// 14 ".", 15 "/". The text is terminated after 2n characters (a NUL nibble
// ends it earlier) and cut to the `tamanhoSaida` bytes of the buffer.
char* DescompactaBCD(char* saida, std::size_t tamanhoSaida, const BYTE* bytes, int n);
template <std::size_t N>
char* DescompactaBCD(char (&saida)[N], const BYTE* bytes, int n) {
  return DescompactaBCD(saida, N, bytes, n);
}
