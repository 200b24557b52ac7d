// A record kept compact: its runs of zero bytes as their length (a title
// or a settlement is mostly zeros). The bytes are pairs: a count of zero
// bytes, a count of the bytes that follow as they are, those bytes; until
// the record is covered.
//
//   std::array<unsigned char, MaximoCompacto<tagREG_RECPAGPS>()> compacto;
//   const std::size_t tamanho = Compacta(titulo, compacto.data());
//   ... const tagREG_RECPAGPS deNovo = Expande<tagREG_RECPAGPS>(compacto.data());
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Bytes a record takes compact at most: each pair covers at least one byte
// with at most three.
template <class Registro>
constexpr std::size_t MaximoCompacto()
{
  return 3 * sizeof(Registro);
}

namespace registro_compacto {

inline std::uint64_t Palavra(const unsigned char* bytes)
{
  std::uint64_t palavra;
  std::memcpy(&palavra, bytes, sizeof palavra);
  return palavra;
}

// Words are read as this machine lays them out: the first byte lowest.
static_assert(std::endian::native == std::endian::little);

// The place of the first nonzero byte of `palavra` (8 when none).
inline std::size_t PrimeiroNaoZero(std::uint64_t palavra)
{
  return static_cast<std::size_t>(std::countr_zero(palavra)) / 8;
}

// The place of the first zero byte of `palavra` (8 when none): of the
// bytes marked, the lowest is always a zero one.
inline std::size_t PrimeiroZero(std::uint64_t palavra)
{
  constexpr std::uint64_t UNS = 0x0101010101010101;
  constexpr std::uint64_t ALTOS = 0x8080808080808080;
  return PrimeiroNaoZero((palavra - UNS) & ~palavra & ALTOS);
}

// How far the run of bytes at `origem` goes, `maximo` at most, while each
// is zero (`deZeros`) or each is not; eight at a time.
inline std::size_t Corrida(const unsigned char* origem, std::size_t maximo, bool deZeros)
{
  std::size_t lido = 0;
  for (; lido + 8 <= maximo; lido += 8) {
    const std::uint64_t palavra = Palavra(origem + lido);
    const std::size_t fim = deZeros ? PrimeiroNaoZero(palavra) : PrimeiroZero(palavra);
    if (fim < 8)
      return lido + fim;
  }
  while (lido < maximo && (origem[lido] == 0) == deZeros)
    ++lido;
  return lido;
}

}  // namespace registro_compacto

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
    const std::size_t zeros =
        registro_compacto::Corrida(origem + lido, std::min(MAXIMO_CORRIDA, TAMANHO - lido), true);
    lido += zeros;
    const std::size_t bytes =
        registro_compacto::Corrida(origem + lido, std::min(MAXIMO_CORRIDA, TAMANHO - lido), false);
    destino[escrito++] = static_cast<unsigned char>(zeros);
    destino[escrito++] = static_cast<unsigned char>(bytes);
    std::memcpy(destino + escrito, origem + lido, bytes);
    escrito += bytes;
    lido += bytes;
  }
  return escrito;
}

// Writes over `registro` the record written by Compacta at `origem`.
template <class Registro>
void ExpandeEm(const unsigned char* origem, Registro& registro)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  auto* const destino = reinterpret_cast<unsigned char*>(&registro);
  std::memset(destino, 0, sizeof(Registro));
  for (std::size_t escrito = 0; escrito < sizeof(Registro);) {
    const std::size_t zeros = *origem++;
    const std::size_t bytes = *origem++;
    std::memcpy(destino + escrito + zeros, origem, bytes);
    origem += bytes;
    escrito += zeros + bytes;
  }
}

// The record written by Compacta at `origem`.
template <class Registro>
Registro Expande(const unsigned char* origem)
{
  Registro registro;
  ExpandeEm(origem, registro);
  return registro;
}
