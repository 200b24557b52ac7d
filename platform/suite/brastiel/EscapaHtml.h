// EscapaHtml: CP1252 text as escaped UTF-8 for an HTML page: the five marks
// of HTML as entities, the bytes from 0x80 up as UTF-8, the rest as it is.
//
//   Escapa("Relat\xF3rio <b>", saida);   // "Relatório &lt;b&gt;"
//   char* fim = EscapaEm(celula, destino);  // room for MAIOR_TROCA bytes a byte
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "SaidaTexto.h"

// The most bytes one byte becomes ("&quot;").
constexpr std::size_t MAIOR_TROCA = 6;

// Whether a byte is written otherwise than as it is.
constexpr std::array<bool, 256> ESPECIAIS_HTML = [] {
  std::array<bool, 256> especiais{};
  for (const unsigned char byte : {'&', '<', '>', '"', '\''}) especiais[byte] = true;
  for (std::size_t byte = 0x80; byte < especiais.size(); ++byte) especiais[byte] = true;
  return especiais;
}();

void Escapa(std::string_view cp1252, SaidaTexto& saida);

// Escapa into `destino`, which has room for MAIOR_TROCA bytes per byte;
// returns the end of what was written.
char* EscapaEm(std::string_view cp1252, char* destino);

// `bytes` into `destino`; returns the end of what was written.
inline char* Copia(std::string_view bytes, char* destino) { return std::copy(bytes.begin(), bytes.end(), destino); }
