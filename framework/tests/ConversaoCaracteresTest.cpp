#include "framework/ConversaoCaracteres.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string UmByte(unsigned valor) { return std::string(1, static_cast<char>(valor)); }

TEST(ConversaoCaracteres, OemParaAnsiDasLetrasAcentuadas) {
  // DOS byte and its Windows-1252 letter (the literals are CP1252 bytes).
  struct Caso {
    unsigned oem;
    const char* ansi;
  } const casos[] = {
      {0x80, "Ç"}, {0x81, "ü"}, {0x82, "é"}, {0x83, "â"}, {0x84, "ã"}, {0x85, "à"}, {0x87, "ç"}, {0x88, "ê"},
      {0x89, "ë"}, {0x8A, "è"}, {0x8B, "ï"}, {0x8C, "î"}, {0x8D, "ì"}, {0x8E, "Ä"}, {0x8F, "Á"}, {0x90, "É"},
      {0x93, "ô"}, {0x94, "õ"}, {0x95, "ò"}, {0x96, "û"}, {0x97, "ù"}, {0x99, "Õ"}, {0x9A, "Ü"}, {0xA0, "á"},
      {0xA1, "í"}, {0xA2, "ó"}, {0xA3, "ú"}, {0xA4, "ñ"}, {0xA5, "Ñ"},
  };
  for (const Caso& caso : casos) {
    std::string texto = UmByte(caso.oem);
    EXPECT_EQ(std::string(caso.ansi), OemParaAnsi(texto.data())) << std::hex << caso.oem;
  }
}

TEST(ConversaoCaracteres, OemParaAnsiDeixaOsOutrosBytes) {
  // Bytes not in the table stay, 0x86 (å in DOS) and 0x91 (æ) among them.
  for (const unsigned byte : {0x41u, 0x7Fu, 0x86u, 0x91u, 0x92u, 0x98u, 0x9Bu, 0xA6u, 0xE1u, 0xFFu}) {
    std::string texto = UmByte(byte);
    EXPECT_EQ(UmByte(byte), OemParaAnsi(texto.data())) << std::hex << byte;
  }
  char frase[] = "S\x84o Jo\x84o, A\x87\x84o, \xA0gua";
  EXPECT_STREQ("São João, Ação, água", OemParaAnsi(frase));
}

TEST(ConversaoCaracteres, RetiraAcentos) {
  char maiusculas[] = "ÀÁÂÃÄÅ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ Ý";
  EXPECT_STREQ("AAAAAA C EEEE IIII N OOOOO UUUU Y", RetiraAcentos(maiusculas));
  char minusculas[] = "àáâãäå ç èéêë ìíîï ñ òóôõö ùúûü ý ÿ";
  EXPECT_STREQ("aaaaaa c eeee iiii n ooooo uuuu y y", RetiraAcentos(minusculas));
}

TEST(ConversaoCaracteres, RetiraAcentosDeixaOsOutrosBytes) {
  // Æ, Ð, ×, Ø, ß, æ, ð, ÷, ø, þ and the symbols are not accented letters.
  char outros[] = "ÆÐ×ØÞßæð÷øþ€ªº°abcXYZ";
  EXPECT_STREQ("ÆÐ×ØÞßæð÷øþ€ªº°abcXYZ", RetiraAcentos(outros));
}

TEST(ConversaoCaracteres, RetiraAcentosDeCStringDevolveCopia) {
  const CString original("Crédito Vencidos");
  EXPECT_STREQ("Credito Vencidos", RetiraAcentos(original));
  EXPECT_STREQ("Crédito Vencidos", original);
  EXPECT_EQ(nullptr, RetiraAcentos(static_cast<char*>(nullptr)));
}

}  // namespace
