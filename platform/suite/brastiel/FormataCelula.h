// How the report builder prints a value by its field kind: texts up to their
// NUL within the size, numbers in decimal, amounts as Brazilian amounts
// ("1.234,56"), compact dates as dd/mm/yy (dd/mm/yyyy with four-digit
// years). Leading style bytes 0xF0-0xFE of a text are not printed.
//
//   std::string texto = FormataCelula(celula, TIPO_MOEDA, false);   // "1.234,56"
//   std::string valor = FormataValorBrasileiro(12345678, 2);         // "1.234,57"
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ModeloRelatorio.h"
#include "win32/WinTypes.h"

// Field kinds.
constexpr WORD TIPO_TEXTO = 1;
constexpr WORD TIPO_INTEIRO16 = 2;
constexpr WORD TIPO_INTEIRO32 = 3;
constexpr WORD TIPO_MOEDA = 5;
constexpr WORD TIPO_DATA = 6;
constexpr WORD TIPO_TEXTO_LONGO = 7;
constexpr WORD TIPO_DATA_TEXTO = 8;
constexpr WORD TIPO_HISTORICO = 10;
constexpr WORD TIPO_MOEDA4 = 24;
constexpr WORD TIPO_NUMERO_TEXTO = 30;
constexpr WORD TIPO_VALOR_TEXTO = 32;

// True for the kinds printed right-aligned (numbers and amounts).
bool EhTipoNumerico(WORD tipo);

// A currency value (ten-thousandths) with `casas` decimals (2 or 4): for 2,
// rounded half away from zero; '.' between thousands, ',' before decimals.
std::string FormataValorBrasileiro(LONGLONG dezMilesimos, int casas);

// A compact date; empty for 0; the day number itself for a day outside the
// calendar's window.
std::string FormataDataCompacta(WORD data, bool quatroDigitos);

// The cell's text for its kind; a cell shorter than its kind's value prints
// empty. Style bytes, '|' and line breaks never reach the result.
std::string FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos);
// The same text into `destino` (replacing it), whose room is used again.
void FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos, std::string& destino);

// The most bytes FormataCelulaEm writes for `celula`.
std::size_t MaiorTextoDaCelula(const CelulaRelatorio& celula);
// The same text at `destino`, which has room for MaiorTextoDaCelula bytes;
// returns its end.
char* FormataCelulaEm(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos, char* destino);

// The value of a cell for a column total (kinds 2, 3 as units; 5, 24 as
// ten-thousandths; 32 read back from "1.234,56"); nothing for other kinds or
// an unreadable amount text.
std::optional<LONGLONG> ValorParaTotal(const CelulaRelatorio& celula, WORD tipo);

// A text of the report as printed: leading style bytes dropped, cut at its
// first NUL, '|' as '/', CR and LF as blanks.
std::string TextoImprimivel(std::string_view texto);
void TextoImprimivel(std::string_view texto, std::string& destino);
