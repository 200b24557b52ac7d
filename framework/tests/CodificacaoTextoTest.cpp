/*
 * Compares the URL and quoted-printable escapes of the same texts, then gives CodificaTexto an
 * escape character and table of the test's own.
 */
#include "framework/CodificacaoTexto.h"

#include <gtest/gtest.h>

namespace {

TEST(CodificacaoTexto, URLEQuotedPrintable) {
  struct Caso {
    const char* texto;
    const char* url;
    const char* quotedPrintable;
  } const casos[] = {
      {"a b", "a%20b", "a b"},
      {"a&b", "a%26b", "a=26b"},
      {"AZaz09!'()*-._", "AZaz09!'()*-._", "AZaz09!'()*-._"},
      {"%=", "%25%3D", "=25=3D"},
      {"á", "%E1", "=E1"},  // CP1252 bytes
      {"\r\n", "%0D%0A", "=0D=0A"},
      {"", "", ""},
  };
  for (const Caso& caso : casos) {
    EXPECT_STREQ(caso.url, CodificaURL(caso.texto)) << caso.texto;
    EXPECT_STREQ(caso.quotedPrintable, CodificaQuotedPrintable(caso.texto)) << caso.texto;
  }
  EXPECT_STREQ("", CodificaURL(nullptr));
}

TEST(CodificacaoTexto, TabelaDoChamador) {
  // The table is indexed by byte value, and a nonzero entry marks a byte to escape. 0xFF checks
  // that bytes are taken as unsigned: as a signed char it would index -1.
  TabelaEscape escapa{};
  escapa['/'] = 1;
  escapa[0xFF] = 1;
  EXPECT_STREQ("a#2Fb#FF", CodificaTexto("a/b\xFF", '#', escapa));
}

}  // namespace
