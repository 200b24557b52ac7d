// Amounts in words, in Brazilian Portuguese, for cheques, receipts and
// authorisations: "Um mil, duzentos e trinta e quatro reais e cinquenta e
// seis centavos".
//
// InsereTexto and ExtraiTexto answer a buffer of 256 bytes that the next call
// of the same routine on the same thread overwrites: they are not reentrant.
//
//   CY valor;  ConverteParaCY(CString("1234,56"), &valor);
//   CString texto = GetValorPorExtenso(valor);
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "mfc/CString.h"

// `texto` with `inserir` placed at `posicao` (at the end when beyond it),
// cut to 255 bytes.
const char* InsereTexto(const char* texto, int posicao, const char* inserir);
// `n` bytes of `texto` from `inicio` (fewer when the text ends first).
const char* ExtraiTexto(const char* texto, int inicio, int n);

// `texto`: an optional leading '-', then at most 18 integer digits and up to
// two decimals after ','. The words (lower case) go into destino, which holds
// `tamanho` bytes; the answer is destino, or null (destino empty) when the
// text is not accepted or the words do not fit.
char* ValorPorExtenso(const char* texto, char* destino, std::size_t tamanho);
// The same without the currency words: "um mil e cinquenta e dois".
char* NumeroPorExtenso(const char* texto, char* destino, std::size_t tamanho);

// The amount, truncated to the cent, in words with an upper-case first
// letter.
CString GetValorPorExtenso(CY valor);
CString GetNumeroPorExtenso(CY valor);
