// The text of a fixed text field of a record, and writing a text into one:
// up to its first zero byte or its width; the rest of the field zero.
//
//   PoeTexto(conta.nome, "Comercial Andrade");
//   const std::string_view nome = TextoDoCampo(conta.nome);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

template <std::size_t N>
std::string_view TextoDoCampo(const char (&campo)[N])
{
  return std::string_view(campo, std::find(campo, campo + N, '\0') - campo);
}

// Cut to the field's width (a text as wide as the field keeps no zero byte).
template <std::size_t N>
void PoeTexto(char (&campo)[N], std::string_view texto)
{
  const std::size_t tamanho = std::min(N, texto.size());
  std::memcpy(campo, texto.data(), tamanho);
  std::memset(campo + tamanho, 0, N - tamanho);
}
