// A record kept compact: the mask of its nonzero 4-byte words, then those
// words in order (a title or a person is mostly zeros, its other bytes in
// a few fields). The mask is made sixteen words at a time, then each
// nonzero word is copied; undoing it takes one step per word kept. A
// record whose size is no multiple of four ends in a word of its last
// bytes and zeros.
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sets in `mascara` (zeroed) the bit of each nonzero whole word of the
// record at `origem` (a short last word apart).
template <class Registro>
void MarcaPalavrasNaoZero(const unsigned char* origem, std::uint64_t* mascara)
{
  using F = Forma<Registro>;
  std::size_t palavra = 0;
#if defined(__SSE2__)
  // Sixteen words at a time, then four: each compared with zero, the
  // results packed to a byte each (their order kept) and their top bits
  // taken.
  constexpr std::size_t POR_VEZ = 16;
  static_assert(64 % POR_VEZ == 0);  // a group never straddles two parts of the mask
  const __m128i zero = _mm_setzero_si128();
  const auto zeros = [&](std::size_t primeira) {
    const auto* const bloco = reinterpret_cast<const __m128i*>(origem + BYTES_PALAVRA * primeira);
    return _mm_cmpeq_epi32(_mm_loadu_si128(bloco), zero);
  };
  for (; palavra + POR_VEZ <= F::INTEIRAS; palavra += POR_VEZ) {
    const __m128i primeiras = _mm_packs_epi32(zeros(palavra), zeros(palavra + 4));
    const __m128i ultimas = _mm_packs_epi32(zeros(palavra + 8), zeros(palavra + 12));
    const auto bits = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(primeiras, ultimas)));
    mascara[palavra / 64] |= (~bits & 0xFFFF) << (palavra % 64);
  }
  for (; palavra + 4 <= F::INTEIRAS; palavra += 4) {
    const auto bits = static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(zeros(palavra))));
    mascara[palavra / 64] |= (~bits & 0xF) << (palavra % 64);
  }
#endif
  for (; palavra < F::INTEIRAS; ++palavra) {
    std::uint32_t valor;
    std::memcpy(&valor, origem + BYTES_PALAVRA * palavra, sizeof valor);
    mascara[palavra / 64] |= std::uint64_t{valor != 0} << (palavra % 64);
  }
}

}  // namespace registro_compacto

// Bytes a record takes compact at most: its mask and every word.
template <class Registro>
constexpr std::size_t MaximoCompacto()
{
  using F = registro_compacto::Forma<Registro>;
  return F::BYTES_MASCARA + F::PALAVRAS * registro_compacto::BYTES_PALAVRA;
}

// Writes the record compact at `destino` (MaximoCompacto bytes at least);
// the size used.
template <class Registro>
std::size_t Compacta(const Registro& registro, unsigned char* destino)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  using F = registro_compacto::Forma<Registro>;
  using registro_compacto::BYTES_PALAVRA;
  const auto* const origem = reinterpret_cast<const unsigned char*>(&registro);
  std::uint64_t mascara[F::PARTES_MASCARA] = {};
  registro_compacto::MarcaPalavrasNaoZero<Registro>(origem, mascara);
  unsigned char* saida = destino + F::BYTES_MASCARA;
  for (std::size_t parte = 0; parte < F::PARTES_MASCARA; ++parte)
    for (std::uint64_t bits = mascara[parte]; bits != 0; bits &= bits - 1) {
      const std::size_t palavra = parte * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      std::memcpy(saida, origem + BYTES_PALAVRA * palavra, BYTES_PALAVRA);
      saida += BYTES_PALAVRA;
    }
  if constexpr (F::BYTES_ULTIMA != 0) {
    std::uint32_t curta = 0;
    std::memcpy(&curta, origem + BYTES_PALAVRA * F::INTEIRAS, F::BYTES_ULTIMA);
    if (curta != 0) {
      mascara[F::INTEIRAS / 64] |= std::uint64_t{1} << (F::INTEIRAS % 64);
      std::memcpy(saida, &curta, sizeof curta);
      saida += sizeof curta;
    }
  }
  std::memcpy(destino, mascara, F::BYTES_MASCARA);
  return static_cast<std::size_t>(saida - destino);
}

// Writes into `registro`, all zeros already, the nonzero words of the
// record written by Compacta at `origem`.
template <class Registro>
void ExpandeSobreZeros(const unsigned char* origem, Registro& registro)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  using F = registro_compacto::Forma<Registro>;
  using registro_compacto::BYTES_PALAVRA;
  auto* const destino = reinterpret_cast<unsigned char*>(&registro);
  std::uint64_t mascara[F::PARTES_MASCARA] = {};
  std::memcpy(mascara, origem, F::BYTES_MASCARA);
  const unsigned char* palavra = origem + F::BYTES_MASCARA;
  for (std::size_t parte = 0; parte < F::PARTES_MASCARA; ++parte)
    for (std::uint64_t bits = mascara[parte]; bits != 0; bits &= bits - 1) {
      const std::size_t indice = parte * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      if constexpr (F::BYTES_ULTIMA != 0)
        if (indice == F::INTEIRAS) {
          std::memcpy(destino + BYTES_PALAVRA * indice, palavra, F::BYTES_ULTIMA);
          break;
        }
      std::memcpy(destino + BYTES_PALAVRA * indice, palavra, BYTES_PALAVRA);
      palavra += BYTES_PALAVRA;
    }
}

// Writes over `registro` the record written by Compacta at `origem`.
template <class Registro>
void ExpandeEm(const unsigned char* origem, Registro& registro)
{
  std::memset(static_cast<void*>(&registro), 0, sizeof(Registro));
  ExpandeSobreZeros(origem, registro);
}

// The record written by Compacta at `origem`.
template <class Registro>
Registro Expande(const unsigned char* origem)
{
  Registro registro;
  ExpandeEm(origem, registro);
  return registro;
}
