/*
 * Checks the text helpers that trim, pad, cut and filter strings, mostly in place on a caller's
 * char buffer. The tests feed tables of input and expected text through a BufferVigiado, whose
 * untouched tail reveals writes beyond the allowed range. Null pointers, empty texts and the width
 * limits are covered beside the ordinary cases.
 */
#include "framework/Textos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A buffer with a guard after the bytes a function may write, so a write
// past its end shows.
struct BufferVigiado {
  static constexpr char guarda = '#';
  char bytes[64];

  // The fill must come before the copy, so that the bytes after the terminator keep the guard
  // character. The text and its terminator must fit in the 64 bytes.
  explicit BufferVigiado(const char* texto) {
    std::memset(bytes, guarda, sizeof bytes);
    std::strcpy(bytes, texto);
  }
  bool GuardaIntacta(std::size_t aPartirDe) const {
    for (std::size_t i = aPartirDe; i < sizeof bytes; ++i)
      if (bytes[i] != guarda) return false;
    return true;
  }
};

// Only blanks at the end go: leading ones stay, and a tab stops the trimming, so "abc\t " keeps
// its tab.
TEST(Textos, RTrimTiraSoBrancosFinais) {
  struct Caso {
    const char* texto;
    const char* esperado;
  } const casos[] = {{"abc  ", "abc"}, {"  abc", "  abc"}, {"abc\t ", "abc\t"}, {"   ", ""}, {"", ""}};
  for (const Caso& caso : casos) {
    BufferVigiado buffer(caso.texto);
    EXPECT_STREQ(caso.esperado, RTrim(buffer.bytes));
    EXPECT_STREQ(caso.esperado, RTrim(CString(caso.texto)));
  }
  EXPECT_EQ(nullptr, RTrim(static_cast<char*>(nullptr)));
}

TEST(Textos, AjustaTamanho) {
  struct Caso {
    const char* texto;
    int largura;
    const char* esperado;
  } const casos[] = {
      {"abc", 5, "abc  "},  // padded with blanks
      {"abcdef", 3, "abc"},  // cut
      {"abc", 3, "abc"},
      {"abc", 0, ""},
      {"abc", -1, "abc"},
  };
  for (const Caso& caso : casos) {
    BufferVigiado buffer(caso.texto);
    EXPECT_STREQ(caso.esperado, AjustaTamanho(buffer.bytes, caso.largura)) << caso.texto << caso.largura;
    // The first byte that must be untouched depends on the longer of input and result. "abcdef"
    // takes bytes 0 to 6, so the guard starts at 7; the others need at most five characters and a
    // terminator, so it starts at 6.
    EXPECT_TRUE(buffer.GuardaIntacta(std::strlen(caso.texto) > 5 ? std::strlen(caso.texto) + 1 : 6));
  }
}

TEST(Textos, AjustaTamanhoLargoNaoPreenche) {
  // From width 399 on a shorter text stays as it is; a longer one is still cut.
  char curto[8] = "abc";
  // The array has 8 bytes, so padding to 399 here would run far past its end.
  EXPECT_STREQ("abc", AjustaTamanho(curto, 399));
  std::string longo(500, 'x');
  AjustaTamanho(longo.data(), 399);
  EXPECT_EQ(399u, std::strlen(longo.c_str()));
  // 398 is the widest width that still pads: the 400 bytes leave room for 398 characters and the
  // terminator.
  std::string quase(400, '\0');
  std::memcpy(quase.data(), "abc", 3);
  AjustaTamanho(quase.data(), 398);
  EXPECT_EQ(398u, std::strlen(quase.c_str()));
}

TEST(Textos, CompletaComNulosAteALargura) {
  char campo[8];
  std::memset(campo, 'x', sizeof campo);
  // Three bytes bring the terminator along, which marks where the filling with nulls begins.
  std::memcpy(campo, "ab", 3);
  CompletaComNulos(campo, 6);
  // Bytes 2 to 5 are null up to the width of 6, and the last two keep their x. The width is that
  // of the whole field, with no terminator added after it.
  EXPECT_EQ(0, std::memcmp("ab\0\0\0\0xx", campo, 8));

  // A full field without terminator is read only within its width.
  char cheio[4] = {'a', 'b', 'c', 'd'};
  CompletaComNulos(cheio, 4);
  EXPECT_EQ(0, std::memcmp("abcd", cheio, 4));
}

TEST(Textos, Filtros) {
  using Filtro = char* (*)(char*);
  // The member's type picks the char* overload of each filter, which lets one loop run them all.
  struct Caso {
    Filtro filtro;
    const char* texto;
    const char* esperado;
  } const casos[] = {
      {SomenteDigitos, "12.345,67-8 a", "12345678"},
      {SomenteDigitosPonto, "12.345,67-8", "12.345678"},
      {SomenteDigitosVirgula, "12.345,67-8", "12345,678"},
      {RetiraAspas, "\"Sarvo\" \"x\"", "Sarvo x"},
      {SomenteDigitos, "", ""},
      {SomenteDigitos, "abc", ""},
  };
  for (const Caso& caso : casos) {
    BufferVigiado buffer(caso.texto);
    EXPECT_STREQ(caso.esperado, caso.filtro(buffer.bytes)) << caso.texto;
  }
  EXPECT_STREQ("12345678", SomenteDigitos(CString("12.345,67-8 á")));
  EXPECT_EQ(nullptr, SomenteDigitos(static_cast<char*>(nullptr)));
}

TEST(Textos, CopiaDigitos) {
  char destino[16] = "zzz";
  EXPECT_EQ(6, CopiaDigitos("12.345-6", destino));
  EXPECT_STREQ("123456", destino);
  EXPECT_EQ(0, CopiaDigitos("", destino));
  EXPECT_STREQ("", destino);
  EXPECT_EQ(0, CopiaDigitos(nullptr, destino));
  // A null destination is refused with 0 even when a size is given and there are digits to copy.
  EXPECT_EQ(0, CopiaDigitos("123", nullptr, 4));
}

TEST(Textos, CopiaDigitosNaoPassaDoDestino) {
  // More digits than the destination holds: cut and terminated, nothing
  // written past it.
  BufferVigiado buffer("");
  // Five bytes hold four digits and the terminator; the return value counts the digits written,
  // not the seven found.
  EXPECT_EQ(4, CopiaDigitos("1-2-3-4-5-6-7", buffer.bytes, 5));
  EXPECT_STREQ("1234", buffer.bytes);
  EXPECT_TRUE(buffer.GuardaIntacta(5));
}

// Digits, dots, slashes, hyphens and blanks pass, and so does an empty text; a comma, a letter or
// a plus sign does not.
TEST(Textos, EhNumeroFormatado) {
  struct Caso {
    const char* texto;
    BOOL esperado;
  } const casos[] = {{"12.345.678/0001-90", TRUE}, {"123 456", TRUE}, {"", TRUE},
                     {"12,5", FALSE},             {"12a", FALSE},     {"+1", FALSE}};
  for (const Caso& caso : casos) EXPECT_EQ(caso.esperado, EhNumeroFormatado(caso.texto)) << caso.texto;
}

}  // namespace
