// Expansion of the suite's history templates: the standard texts of entries
// and documents, whose placeholders take lines of a complement text and four
// value texts.
//
// Placeholders (letters in either case): *N, *DMA, *MA and an asterisk
// followed by a blank, a comma or the end take the next line of the
// complement; *D the first value text, *C the second, *GD the third, *GC the
// fourth. A missing or empty value text leaves the placeholder as written.
//
//   char historico[512];
//   MontaHistorico("Pagto *N ref. *D", "NF 123\r\nobs", historico, sizeof historico,
//                  "01/2024", nullptr, nullptr, nullptr);   // "Pagto NF 123 ref. 01/2024"
#pragma once

#include <cstddef>

#include "mfc/CString.h"

// Only the first 500 characters of a template count. An empty template gives
// the complement whole.
[[nodiscard]] CString MontaHistorico(const char* modelo, const char* complemento, const char* valor1,
                                     const char* valor2, const char* valor3, const char* valor4);

// The same into a caller's buffer, cut to its `tamanhoSaida` bytes with the
// terminator. Answers `saida`.
char* MontaHistorico(const char* modelo, const char* complemento, char* saida, std::size_t tamanhoSaida,
                     const char* valor1, const char* valor2, const char* valor3, const char* valor4);
template <std::size_t N>
char* MontaHistorico(const char* modelo, const char* complemento, char (&saida)[N], const char* valor1,
                     const char* valor2, const char* valor3, const char* valor4) {
  return MontaHistorico(modelo, complemento, saida, N, valor1, valor2, valor3, valor4);
}

// Which value texts the template asks for: 1 the first (*D not followed by
// MA), 2 the second (*C), 4 the third (*GD), 8 the fourth (*GC); 0 for an
// empty template.
int CamposHistorico(const char* modelo);
