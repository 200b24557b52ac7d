#include "framework/DigitosCompactados.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(DigitosCompactados, CompactaBCD) {
  struct Caso {
    const char* texto;
    std::vector<BYTE> esperado;
  } const casos[] = {
      {"123", {0x12, 0x3A}},  // past the end of the text every nibble is 10
      {"12-./ 9", {0x12, 0xDE, 0xFA, 0x9A}},  // low four bits; a blank gives 10
      {"12345678", {0x12, 0x34}},  // only the first 2n characters
      {"", {0xAA, 0xAA}},
  };
  for (const Caso& caso : casos) {
    std::vector<BYTE> saida(caso.esperado.size() + 1, 0x55);
    CompactaBCD(caso.texto, saida.data(), static_cast<int>(caso.esperado.size()));
    EXPECT_EQ(caso.esperado, std::vector<BYTE>(saida.begin(), saida.end() - 1)) << caso.texto;
    EXPECT_EQ(0x55, saida.back()) << caso.texto;
  }
}

TEST(DigitosCompactados, CompactaBCDSemBytesNaoEscreve) {
  BYTE saida[2] = {0x55, 0x55};
  CompactaBCD("12", saida, 0);
  CompactaBCD("12", saida, -3);
  EXPECT_EQ(0x55, saida[0]);
  CompactaBCD(nullptr, saida, 1);
  EXPECT_EQ(0xAA, saida[0]);
}

TEST(DigitosCompactados, DescompactaBCD) {
  struct Caso {
    std::vector<BYTE> bytes;
    const char* esperado;
  } const casos[] = {
      {{0x12, 0x3A}, "123"},
      {{0xBC, 0xDE, 0xF0}, ";<-./0"},
      {{0x12, 0x34, 0x56, 0x78, 0x90, 0x12}, "123456789012"},
      {{0xAA}, ""},
  };
  for (const Caso& caso : casos) {
    char texto[16];
    EXPECT_STREQ(caso.esperado, DescompactaBCD(texto, caso.bytes.data(), static_cast<int>(caso.bytes.size())));
  }
}

TEST(DigitosCompactados, DescompactaBCDIdaEVolta) {
  BYTE compactado[6];
  CompactaBCD("98765432100", compactado, 6);
  char texto[13];
  EXPECT_STREQ("98765432100", DescompactaBCD(texto, compactado, 6));
}

TEST(DigitosCompactados, DescompactaBCDNuloNoMeioTerminaOTexto) {
  // Nibble 10 writes a NUL; the characters after it are still written and the
  // text is terminated after 2n characters.
  const BYTE bytes[] = {0x1A, 0x23};
  char texto[8];
  std::memset(texto, '#', sizeof texto);
  DescompactaBCD(texto, bytes, 2);
  EXPECT_EQ(0, std::memcmp("1\0" "23\0###", texto, 8));
}

TEST(DigitosCompactados, DescompactaBCDNaoPassaDoBuffer) {
  // 6 bytes give 12 characters; a buffer of 5 takes 4 and the terminator.
  const BYTE bytes[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12};
  char texto[8];
  std::memset(texto, '#', sizeof texto);
  EXPECT_STREQ("1234", DescompactaBCD(texto, 5, bytes, 6));
  EXPECT_EQ(0, std::memcmp("1234\0###", texto, 8));
}

}  // namespace
