// Trimming, padding and filtering of texts, in place on C strings or on a
// copy for CString. "Blank" is the character 32 only.
//
// Functions that write into a caller's buffer take its size; an overload for
// arrays passes it by itself. A null text is left alone (and gives 0 or a null
// result where a result is asked).
//
//   char campo[11] = "123";
//   AjustaTamanho(campo, 10);                  // "123       "
//   CString limpo = SomenteDigitos(CString("12.345-6"));   // "123456"
#pragma once

#include <cstddef>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Removes the trailing blanks; answers the text.
char* RTrim(char* texto);
[[nodiscard]] CString RTrim(const CString& texto);

// Pads with blanks up to `largura` or cuts at `largura`; a width of 399 or
// more leaves a shorter text unchanged, and a negative one leaves any text
// unchanged. The buffer must hold `largura` + 1 bytes. Answers the text.
char* AjustaTamanho(char* texto, int largura);

// Fills the field with NUL bytes from the end of its text up to `largura`
// (the field need not be terminated).
char* CompletaComNulos(char* campo, int largura);

// Keep only some characters, in place; answer the text.
char* SomenteDigitos(char* texto);
char* SomenteDigitosPonto(char* texto);
char* SomenteDigitosVirgula(char* texto);
char* RetiraAspas(char* texto);
[[nodiscard]] CString SomenteDigitos(const CString& texto);

// Copies the digits of `origem` into `destino` (cut to its size) and answers
// how many were copied; a null argument gives 0.
int CopiaDigitos(const char* origem, char* destino, std::size_t tamanhoDestino);
template <std::size_t N>
int CopiaDigitos(const char* origem, char (&destino)[N]) {
  return CopiaDigitos(origem, destino, N);
}

// TRUE when every character is a digit, a blank, "-", "." or "/" (the empty
// text too).
BOOL EhNumeroFormatado(const char* texto);
