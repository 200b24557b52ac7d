#include "servers/store/RegistroCompacto.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosRecPag.h"

namespace {

using Registro = std::array<unsigned char, 600>;

// The nonzero 4-byte words of a record, its last one maybe short.
template <std::size_t N>
std::size_t PalavrasNaoZero(const std::array<unsigned char, N>& registro)
{
  std::size_t palavras = 0;
  for (std::size_t i = 0; i < N; i += 4) {
    bool naoZero = false;
    for (std::size_t j = i; j < i + 4 && j < N; ++j)
      naoZero = naoZero || registro[j] != 0;
    palavras += naoZero;
  }
  return palavras;
}

// Records whose zero runs fall at the start, the end, between pieces and
// inside them, or nowhere.
TEST(RegistroCompacto, CadaRegistroVoltaComOsMesmosBytes)
{
  const struct {
    const char* nome;
    std::function<unsigned char(std::size_t)> byte;
  } casos[] = {
      {"zeros", [](std::size_t) { return 0; }},
      {"sem zeros", [](std::size_t i) { return static_cast<unsigned char>(1 + i % 200); }},
      {"texto no meio", [](std::size_t i) { return i >= 85 && i < 100 ? 'A' : 0; }},
      {"primeiro e ultimo", [](std::size_t i) { return i == 0 || i == 599 ? 0xFF : 0; }},
      {"zeros curtos", [](std::size_t i) { return i % 7 < 3 ? 0 : 'x'; }},
      {"zeros longos e curtos", [](std::size_t i) { return i % 40 < 9 || i % 5 == 0 ? 0 : 'y'; }},
      {"alternados", [](std::size_t i) { return i % 2 == 0 ? 0 : 'z'; }},
  };
  for (const auto& caso : casos) {
    Registro original{};
    for (std::size_t i = 0; i < original.size(); ++i)
      original[i] = caso.byte(i);
    std::array<unsigned char, MaximoCompacto<Registro>() + 1> compacto;
    compacto.fill(0xAA);
    const std::size_t tamanho = Compacta(original, compacto.data());
    ASSERT_LE(tamanho, MaximoCompacto<Registro>()) << caso.nome;
    EXPECT_EQ(compacto[MaximoCompacto<Registro>()], 0xAA) << caso.nome << ": written past the most it takes";
    EXPECT_EQ(Expande<Registro>(compacto.data()), original) << caso.nome;
  }
}

// Bytes next to zeros that a test of eight bytes at once could take for
// zeros (0x01, 0x80, 0xFF), in a record whose size is no multiple of four:
// the mask and each nonzero word are kept, nothing else.
TEST(RegistroCompacto, GuardaAMascaraEAsPalavrasNaoZero)
{
  using Impar = std::array<unsigned char, 611>;
  const std::function<unsigned char(std::size_t)> casos[] = {
      [](std::size_t i) { return static_cast<unsigned char>(i % 11 < 4 ? 0 : (i % 3 == 0 ? 0x80 : 0x01)); },
      [](std::size_t i) { return static_cast<unsigned char>(i % 9 == 0 ? 0 : 0xFF); },
      [](std::size_t i) { return static_cast<unsigned char>(i < 300 || i % 256 == 5 ? 0 : 0x01 + i % 2 * 0x7F); },
      [](std::size_t i) { return static_cast<unsigned char>((i * 2654435761u >> 7) % 5 == 0 ? 0 : i * 37); },
      [](std::size_t i) { return static_cast<unsigned char>(i % 16 == 0 ? 0x80 : 0); },
  };
  constexpr std::size_t BYTES_MASCARA = (611 / 4 + 1 + 7) / 8;
  for (std::size_t caso = 0; caso < std::size(casos); ++caso) {
    Impar original{};
    for (std::size_t i = 0; i < original.size(); ++i)
      original[i] = casos[caso](i);
    std::array<unsigned char, MaximoCompacto<Impar>()> compacto;
    const std::size_t tamanho = Compacta(original, compacto.data());
    EXPECT_EQ(Expande<Impar>(compacto.data()), original) << "caso " << caso;
    EXPECT_EQ(tamanho, BYTES_MASCARA + 4 * PalavrasNaoZero(original)) << "caso " << caso;
  }
}

// The bytes kept: the mask, its first word first, then the words.
TEST(RegistroCompacto, AMascaraEAsPalavrasSaoAsDoRegistro)
{
  const std::array<unsigned char, 22> registro{0, 0, 0, 0, 0x80, 0x01, 0, 0, 0, 0, 0,
                                               0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0x01};
  std::array<unsigned char, MaximoCompacto<decltype(registro)>()> compacto{};
  const std::size_t tamanho = Compacta(registro, compacto.data());
  // Words 1, 3 and the short last one (5).
  const std::vector<unsigned char> esperado{0b101010, 0x80, 0x01, 0, 0, 0xFF, 0, 0, 0, 0x7F, 0x01, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(compacto.begin(), compacto.begin() + tamanho), esperado);
}

TEST(RegistroCompacto, ZerosLongosNaoSaoGuardados)
{
  Registro registro{};
  constexpr std::string_view texto = "Comercial Andrade";
  std::copy(texto.begin(), texto.end(), registro.begin() + 85);
  std::array<unsigned char, MaximoCompacto<Registro>()> compacto;
  // The mask, and the five words the text touches (bytes 84 to 103).
  EXPECT_EQ(Compacta(registro, compacto.data()), (600 / 4 + 7) / 8 + 5 * 4);
}

// One nonzero byte at each place of a word, at the edges of the mask's
// parts (words 63/64 and 127/128) and in the last word, and runs that
// cross those edges, come back as given: in a title, a person, and
// records whose last word is short.
template <class Registro>
void ConfereBordas(const char* nome)
{
  constexpr std::size_t TAMANHO = sizeof(Registro);
  const struct {
    std::size_t inicio;
    std::size_t bytes;
  } casos[] = {
      {0, 1},   {1, 1},   {2, 1},   {3, 1},   {4, 1},   {251, 1}, {252, 1}, {255, 1}, {256, 1},       {259, 1},
      {508, 1}, {511, 1}, {512, 1}, {515, 1}, {TAMANHO - 4, 1},     {TAMANHO - 1, 1}, {250, 10}, {505, 12},
      {TAMANHO - 9, 9},   {0, TAMANHO},
  };
  for (const auto& caso : casos) {
    Registro registro;
    std::memset(&registro, 0, TAMANHO);
    auto* const bytes = reinterpret_cast<unsigned char*>(&registro);
    for (std::size_t i = caso.inicio; i < caso.inicio + caso.bytes; ++i)
      bytes[i] = static_cast<unsigned char>(0x80 | (i % 127));
    std::vector<unsigned char> compacto(MaximoCompacto<Registro>() + 1, 0xAA);
    const std::size_t tamanho = Compacta(registro, compacto.data());
    ASSERT_LE(tamanho, MaximoCompacto<Registro>()) << nome << " " << caso.inicio;
    EXPECT_EQ(compacto[MaximoCompacto<Registro>()], 0xAA)
        << nome << " " << caso.inicio << ": written past the most it takes";
    Registro deNovo;
    std::memset(&deNovo, 0x5A, TAMANHO);  // every byte is replaced
    ExpandeEm(compacto.data(), deNovo);
    EXPECT_EQ(std::memcmp(&deNovo, &registro, TAMANHO), 0) << nome << " " << caso.inicio << "+" << caso.bytes;
  }
}

TEST(RegistroCompacto, BytesNasBordasDasPalavrasVoltamComoForam)
{
  ConfereBordas<tagREG_RECPAGPS>("titulo");
  ConfereBordas<QVCFRT>("pessoa");
  ConfereBordas<std::array<unsigned char, 517>>("517");
  ConfereBordas<std::array<unsigned char, 518>>("518");
  ConfereBordas<std::array<unsigned char, 519>>("519");
}

// The mask is made several words at a time: each word alone, at every
// place of a title and of records whose last word is short, is found and
// comes back in its place, over a record of zeros as over any other.
template <class Registro>
void ConferePalavraSozinha(const char* nome)
{
  constexpr std::size_t TAMANHO = sizeof(Registro);
  constexpr std::size_t BYTES_MASCARA = ((TAMANHO + 3) / 4 + 7) / 8;
  for (std::size_t byte = 0; byte < TAMANHO; ++byte) {
    Registro registro;
    std::memset(&registro, 0, TAMANHO);
    reinterpret_cast<unsigned char*>(&registro)[byte] = static_cast<unsigned char>(0x80 | (byte % 127));
    std::array<unsigned char, MaximoCompacto<Registro>()> compacto;
    ASSERT_EQ(Compacta(registro, compacto.data()), BYTES_MASCARA + 4) << nome << " byte " << byte;
    Registro sobreZeros;
    std::memset(&sobreZeros, 0, TAMANHO);
    ExpandeSobreZeros(compacto.data(), sobreZeros);
    EXPECT_EQ(std::memcmp(&sobreZeros, &registro, TAMANHO), 0) << nome << " byte " << byte;
    Registro sobreOutro;
    std::memset(&sobreOutro, 0x5A, TAMANHO);
    ExpandeEm(compacto.data(), sobreOutro);
    EXPECT_EQ(std::memcmp(&sobreOutro, &registro, TAMANHO), 0) << nome << " byte " << byte;
  }
}

TEST(RegistroCompacto, CadaPalavraSozinhaVoltaNoLugar)
{
  ConferePalavraSozinha<tagREG_RECPAGPS>("titulo");
  ConferePalavraSozinha<QVCFRT>("pessoa");
  ConferePalavraSozinha<std::array<unsigned char, 63>>("63");
  ConferePalavraSozinha<std::array<unsigned char, 519>>("519");
}

}  // namespace
