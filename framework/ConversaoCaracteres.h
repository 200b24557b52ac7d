// Byte conversions of accented letters, in place: DOS (OEM) letters to their
// Windows-1252 form, and Windows-1252 accented letters to plain ones.
//
//   char nome[] = "S\xA0o";   OemParaAnsi(nome);    // "São" in CP1252
//   RetiraAcentos(nome);                             // "Sao"
#pragma once

#include "mfc/CString.h"

// Converts the accented letters of the DOS code page (850, with ã Á õ Õ at
// 0x84 0x8F 0x94 0x99); every other byte stays. Answers the text.
char* OemParaAnsi(char* texto);

// Replaces each accented Windows-1252 letter by its plain letter (Ç by C,
// ÿ by y...); every other byte stays. Answers the text.
char* RetiraAcentos(char* texto);
[[nodiscard]] CString RetiraAcentos(const CString& texto);
