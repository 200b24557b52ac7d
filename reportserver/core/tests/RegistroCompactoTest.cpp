/*
 * Checks the compact form of a fixed-size record: what Compacta packs, Expande has to give back
 * byte for byte, and long runs of zeros must take no room. The first test runs the round trip over
 * several zero patterns, the second bounds the packed size.
 */
#include "reportserver/core/RegistroCompacto.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

using Registro = std::array<unsigned char, 300>;

// Records whose zero runs fall at the start, the end, between pieces and
// inside them (shorter than a run worth leaving out), or nowhere.
TEST(RegistroCompacto, CadaRegistroVoltaComOsMesmosBytes)
{
  const struct {
    const char* nome;
    std::function<unsigned char(std::size_t)> byte;
  } casos[] = {
      {"zeros", [](std::size_t) { return 0; }},
      {"sem zeros", [](std::size_t i) { return static_cast<unsigned char>(1 + i % 200); }},
      {"texto no meio", [](std::size_t i) { return i >= 85 && i < 100 ? 'A' : 0; }},
      {"primeiro e ultimo", [](std::size_t i) { return i == 0 || i == 299 ? 0xFF : 0; }},
      {"zeros curtos", [](std::size_t i) { return i % 7 < 3 ? 0 : 'x'; }},
      {"zeros longos e curtos", [](std::size_t i) { return i % 40 < 9 || i % 5 == 0 ? 0 : 'y'; }},
  };
  for (const auto& caso : casos) {
    Registro original{};
    for (std::size_t i = 0; i < original.size(); ++i)
      original[i] = caso.byte(i);
    Registro lido;
    // With zeros here, a zero run that Expande failed to write would go unnoticed; 0xAA makes it
    // show as a difference.
    lido.fill(0xAA);
    RegistroCompacto::Expande(RegistroCompacto::Compacta(original), &lido);
    EXPECT_EQ(lido, original) << caso.nome;
  }
}

TEST(RegistroCompacto, ZerosLongosNaoSaoGuardados)
{
  Registro registro{};
  std::memcpy(registro.data() + 85, "Comercial Andrade", 17);
  // The text is 17 bytes without its terminator, leaving at most 4 bytes of bookkeeping for a
  // 300-byte record.
  EXPECT_LE(RegistroCompacto::Compacta(registro).size(), 4u + 17u);
}

}  // namespace
