// A record kept compact: its runs of zero bytes as their length (a title
// or a settlement is mostly zeros). The bytes are pairs: a count of zero
// bytes, a count of the bytes that follow as they are, those bytes; until
// the record is covered.
//
//   std::array<unsigned char, MaximoCompacto<tagREG_RECPAGPS>()> compacto;
//   const std::size_t tamanho = Compacta(titulo, compacto.data());
//   ... const tagREG_RECPAGPS deNovo = Expande<tagREG_RECPAGPS>(compacto.data());
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

// Bytes a record takes compact at most: each pair covers at least one byte
// with at most three.
template <class Registro>
constexpr std::size_t MaximoCompacto()
{
  return 3 * sizeof(Registro);
}

// Writes the record compact at `destino` (MaximoCompacto bytes at least);
// the size used.
template <class Registro>
std::size_t Compacta(const Registro& registro, unsigned char* destino)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  constexpr std::size_t TAMANHO = sizeof(Registro);
  constexpr std::size_t MAXIMO_CORRIDA = 255;
  const auto* const origem = reinterpret_cast<const unsigned char*>(&registro);
  std::size_t lido = 0;
  std::size_t escrito = 0;
  while (lido < TAMANHO) {
    std::size_t zeros = 0;
    while (lido < TAMANHO && origem[lido] == 0 && zeros < MAXIMO_CORRIDA) {
      ++lido;
      ++zeros;
    }
    const std::size_t inicio = lido;
    while (lido < TAMANHO && origem[lido] != 0 && lido - inicio < MAXIMO_CORRIDA)
      ++lido;
    destino[escrito++] = static_cast<unsigned char>(zeros);
    destino[escrito++] = static_cast<unsigned char>(lido - inicio);
    std::memcpy(destino + escrito, origem + inicio, lido - inicio);
    escrito += lido - inicio;
  }
  return escrito;
}

// The record written by Compacta at `origem`.
template <class Registro>
Registro Expande(const unsigned char* origem)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  Registro registro;
  auto* const destino = reinterpret_cast<unsigned char*>(&registro);
  for (std::size_t escrito = 0; escrito < sizeof(Registro);) {
    const std::size_t zeros = *origem++;
    const std::size_t bytes = *origem++;
    std::memset(destino + escrito, 0, zeros);
    std::memcpy(destino + escrito + zeros, origem, bytes);
    origem += bytes;
    escrito += zeros + bytes;
  }
  return registro;
}
