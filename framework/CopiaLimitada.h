// Copy of a text into a caller's fixed buffer that never writes past it.
//
// The text is cut to `tamanho` - 1 bytes and terminated; a buffer of size 0
// (or null) receives nothing.
//
//   char historico[512];
//   CopiaLimitada(texto, historico, sizeof historico);
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

inline char* CopiaLimitada(std::string_view texto, char* destino, std::size_t tamanho) {
  if (destino == nullptr || tamanho == 0) return destino;
  const std::size_t copiados = texto.size() < tamanho ? texto.size() : tamanho - 1;
  if (copiados != 0) std::memcpy(destino, texto.data(), copiados);
  destino[copiados] = '\0';
  return destino;
}
