#include "servers/store/RegistroCompacto.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using Registro = std::array<unsigned char, 600>;

// Records whose zero runs fall at the start, the end, between pieces and
// inside them, past the longest run one pair holds, or nowhere.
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
    EXPECT_EQ(compacto[tamanho], 0xAA) << caso.nome << ": written past its size";
    EXPECT_EQ(Expande<Registro>(compacto.data()), original) << caso.nome;
  }
}

// Runs that end inside a word and across words, bytes next to zeros that a
// test of eight bytes at once could take for zeros (0x01, 0x80, 0xFF), and
// a record whose size is no multiple of eight.
TEST(RegistroCompacto, CorridasDentroEEntrePalavras)
{
  using Impar = std::array<unsigned char, 611>;
  const std::function<unsigned char(std::size_t)> casos[] = {
      [](std::size_t i) { return static_cast<unsigned char>(i % 11 < 4 ? 0 : (i % 3 == 0 ? 0x80 : 0x01)); },
      [](std::size_t i) { return static_cast<unsigned char>(i % 9 == 0 ? 0 : 0xFF); },
      [](std::size_t i) { return static_cast<unsigned char>(i < 300 || i % 256 == 5 ? 0 : 0x01 + i % 2 * 0x7F); },
      [](std::size_t i) { return static_cast<unsigned char>((i * 2654435761u >> 7) % 5 == 0 ? 0 : i * 37); },
  };
  for (std::size_t caso = 0; caso < std::size(casos); ++caso) {
    Impar original{};
    for (std::size_t i = 0; i < original.size(); ++i)
      original[i] = casos[caso](i);
    std::array<unsigned char, MaximoCompacto<Impar>()> compacto;
    const std::size_t tamanho = Compacta(original, compacto.data());
    EXPECT_EQ(Expande<Impar>(compacto.data()), original) << "caso " << caso;
    // Each pair stops only where its run does, or at 255 bytes.
    std::size_t pares = 0;
    for (std::size_t i = 0; i < tamanho; i += 2 + compacto[i + 1])
      ++pares;
    std::size_t trocas = 1;
    for (std::size_t i = 1; i < original.size(); ++i)
      trocas += (original[i] == 0) != (original[i - 1] == 0);
    EXPECT_LE(pares, (trocas + 1) / 2 + original.size() / 255 + 1) << "caso " << caso;
  }
}

// The bytes kept: zeros then bytes as they are, a pair for each.
TEST(RegistroCompacto, OsParesSaoOsDoRegistro)
{
  const std::array<unsigned char, 20> registro{0, 0, 0, 0x80, 0x01, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0};
  std::array<unsigned char, MaximoCompacto<decltype(registro)>()> compacto{};
  const std::size_t tamanho = Compacta(registro, compacto.data());
  const std::vector<unsigned char> esperado{3, 2, 0x80, 0x01, 1, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 5, 0};
  EXPECT_EQ(std::vector<unsigned char>(compacto.begin(), compacto.begin() + tamanho), esperado);
}

TEST(RegistroCompacto, ZerosLongosNaoSaoGuardados)
{
  Registro registro{};
  constexpr std::string_view texto = "Comercial Andrade";
  std::copy(texto.begin(), texto.end(), registro.begin() + 85);
  std::array<unsigned char, MaximoCompacto<Registro>()> compacto;
  // A pair before the text, and one for each 255 zeros after it.
  EXPECT_LE(Compacta(registro, compacto.data()), 2 + texto.size() + 2 * 2);
}

}  // namespace
