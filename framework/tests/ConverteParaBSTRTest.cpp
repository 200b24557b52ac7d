/*
 * Checks the conversion of CP1252 text to a BSTR: characters, length, terminator, null results and
 * release of the strings. A length of -1 means the text ends at its terminator; zero or more is an
 * exact byte count.
 */
#include "framework/ConverteParaBSTR.h"

#include <gtest/gtest.h>

#include <string>

#include "com/BstrPtr.h"

namespace {

// Uses the stored length, so a wrong length shows even when the characters before the terminator
// match.
std::u16string Largo(BSTR texto) { return std::u16string(texto, SysStringLen(texto)); }

TEST(ConverteParaBSTR, Textos) {
  struct Caso {
    const char* texto;
    std::u16string esperado;
  } const casos[] = {
      {"Conta", u"Conta"},
      {"", u""},                        // an empty string, not null
      {"Sábado ação", u"Sábado ação"},  // CP1252 letters become UTF-16
      {"\x80\x93\x94", u"\u20AC\u201C\u201D"},
  };
  const LONG vivosAntes = BstrsVivos();
  for (const Caso& caso : casos) {
    const BstrPtr convertido(ConverteParaBSTR(caso.texto, -1));
    ASSERT_NE(nullptr, convertido) << caso.texto;
    EXPECT_EQ(caso.esperado, Largo(convertido.get())) << caso.texto;
    // The terminator lies just past the counted characters, so Largo cannot see it.
    EXPECT_EQ(u'\0', convertido.get()[caso.esperado.size()]);
  }
  EXPECT_EQ(vivosAntes, BstrsVivos());
}

TEST(ConverteParaBSTR, ComprimentoDadoConverteTodosOsBytes) {
  // An explicit length counts no terminator: all its bytes are converted,
  // and nothing after them is read.
  const char texto[] = {'C', 'o', 'n', 't', 'a', 'X'};
  const BstrPtr convertido(ConverteParaBSTR(texto, 5));
  ASSERT_NE(nullptr, convertido);
  EXPECT_EQ(u"Conta", Largo(convertido.get()));
  const BstrPtr vazio(ConverteParaBSTR(texto, 0));
  // SysStringLen also gives 0 for a null BSTR, so the length alone would not prove an empty
  // string.
  ASSERT_NE(nullptr, vazio);
  EXPECT_EQ(0u, SysStringLen(vazio.get()));
}

TEST(ConverteParaBSTR, TextoNuloDaNulo) {
  EXPECT_EQ(nullptr, ConverteParaBSTR(nullptr, -1));
  EXPECT_EQ(nullptr, ConverteParaBSTR("abc", -2));
}

}  // namespace
