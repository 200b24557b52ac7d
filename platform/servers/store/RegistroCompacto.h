// A record kept compact: the mask of its nonzero 4-byte words, then those
// words in order (a title or a person is mostly zeros, its other bytes in
// a few fields). Making it takes a few steps per word, undoing it one per
// word kept. A record whose size is no multiple of four ends in a word
// of its last bytes and zeros.
//
//   std::array<unsigned char, MaximoCompacto<tagREG_RECPAGPS>()> compacto;
//   const std::size_t tamanho = Compacta(titulo, compacto.data());
//   ... const tagREG_RECPAGPS deNovo = Expande<tagREG_RECPAGPS>(compacto.data());
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace registro_compacto {

// Words are read as this machine lays them out: the first byte lowest.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t BYTES_PALAVRA = 4;

// The words of a record, its last one maybe short, and the mask's parts and bytes.
template <class Registro>
struct Forma {
  static constexpr std::size_t PALAVRAS = (sizeof(Registro) + BYTES_PALAVRA - 1) / BYTES_PALAVRA;
  static constexpr std::size_t INTEIRAS = sizeof(Registro) / BYTES_PALAVRA;
  static constexpr std::size_t BYTES_ULTIMA = sizeof(Registro) - INTEIRAS * BYTES_PALAVRA;  // 0: none short
  static constexpr std::size_t PARTES_MASCARA = (PALAVRAS + 63) / 64;
  static constexpr std::size_t BYTES_MASCARA = (PALAVRAS + 7) / 8;
};

// Marks word `palavra` as kept when nonzero and writes it at `saida`;
// where the next one goes.
inline unsigned char* PoePalavra(std::uint32_t valor, std::size_t palavra, std::uint64_t* mascara,
                                 unsigned char* saida)
{
  std::memcpy(saida, &valor, sizeof valor);
  const bool mantida = valor != 0;
  mascara[palavra / 64] |= std::uint64_t{mantida} << (palavra % 64);
  return saida + (mantida ? sizeof valor : 0);
}

}  // namespace registro_compacto

// Bytes a record takes compact at most: its mask and every word.
template <class Registro>
constexpr std::size_t MaximoCompacto()
{
  using F = registro_compacto::Forma<Registro>;
  return F::BYTES_MASCARA + F::PALAVRAS * registro_compacto::BYTES_PALAVRA;
}

// Writes the record compact at `destino` (MaximoCompacto bytes at least:
// it may write past the size used, within them); the size used.
template <class Registro>
std::size_t Compacta(const Registro& registro, unsigned char* destino)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  using F = registro_compacto::Forma<Registro>;
  using registro_compacto::PoePalavra;
  const auto* const origem = reinterpret_cast<const unsigned char*>(&registro);
  std::uint64_t mascara[F::PARTES_MASCARA] = {};
  unsigned char* saida = destino + F::BYTES_MASCARA;
  // Two words at a time: most pairs are zero.
  std::size_t palavra = 0;
  for (; palavra + 2 <= F::INTEIRAS; palavra += 2) {
    std::uint64_t par;
    std::memcpy(&par, origem + 4 * palavra, sizeof par);
    if (par == 0)
      continue;
    saida = PoePalavra(static_cast<std::uint32_t>(par), palavra, mascara, saida);
    saida = PoePalavra(static_cast<std::uint32_t>(par >> 32), palavra + 1, mascara, saida);
  }
  if constexpr (F::INTEIRAS % 2 != 0) {
    std::uint32_t ultima;
    std::memcpy(&ultima, origem + 4 * palavra, sizeof ultima);
    saida = PoePalavra(ultima, palavra++, mascara, saida);
  }
  if constexpr (F::BYTES_ULTIMA != 0) {
    std::uint32_t curta = 0;
    std::memcpy(&curta, origem + 4 * palavra, F::BYTES_ULTIMA);
    saida = PoePalavra(curta, palavra, mascara, saida);
  }
  std::memcpy(destino, mascara, F::BYTES_MASCARA);
  return static_cast<std::size_t>(saida - destino);
}

// Writes over `registro` the record written by Compacta at `origem`.
template <class Registro>
void ExpandeEm(const unsigned char* origem, Registro& registro)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  using F = registro_compacto::Forma<Registro>;
  auto* const destino = reinterpret_cast<unsigned char*>(&registro);
  std::memset(destino, 0, sizeof(Registro));
  std::uint64_t mascara[F::PARTES_MASCARA] = {};
  std::memcpy(mascara, origem, F::BYTES_MASCARA);
  const unsigned char* palavra = origem + F::BYTES_MASCARA;
  for (std::size_t parte = 0; parte < F::PARTES_MASCARA; ++parte)
    for (std::uint64_t bits = mascara[parte]; bits != 0; bits &= bits - 1) {
      const std::size_t indice = parte * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      if constexpr (F::BYTES_ULTIMA != 0)
        if (indice == F::INTEIRAS) {
          std::memcpy(destino + 4 * indice, palavra, F::BYTES_ULTIMA);
          break;
        }
      std::memcpy(destino + 4 * indice, palavra, 4);
      palavra += 4;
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
