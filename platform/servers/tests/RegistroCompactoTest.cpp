#include "servers/store/RegistroCompacto.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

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
