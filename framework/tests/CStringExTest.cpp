/*
 * Exercises the string helpers that CStringEx adds to CString: searching, splitting, prefix and
 * suffix tests, trimming, filtering, formatting and construction. Most of the trimming and
 * filtering helpers are checked by changing one object in place and comparing its text, while the
 * searches and the splitting run from tables that include empty and overlong input.
 */
#include "framework/CStringEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pecas = CArray<CStringEx, const CStringEx&>;

// Copying the pieces to a standard vector lets one comparison check their number, order and
// content, and print both lists on failure.
std::vector<std::string> Textos(const Pecas& pecas) {
  std::vector<std::string> textos;
  for (int i = 0; i < pecas.GetSize(); ++i) textos.push_back(pecas[i].Texto());
  return textos;
}

TEST(CStringEx, UltimaPosicaoEOcorrencias) {
  // Positions count from 0 and -1 means not found. In "aaaa" the text "aa" occurs at 0, 1 and 2,
  // so the last position is 2 and the count 3. An empty search text counts as not found, although
  // ComecaCom and TerminaCom accept one.
  struct Caso {
    const char* texto;
    const char* procurado;
    int ultima;
    int ocorrencias;
  } const casos[] = {
      {"a.b.c", ".", 3, 2},
      {"aaaa", "aa", 2, 3},  // overlapping hits count
      {"250 OK", "250", 0, 1},
      {"abc", "x", -1, 0},
      {"abc", "", -1, 0},
      {"", "a", -1, 0},
      {"ab", "abc", -1, 0},
  };
  for (const Caso& caso : casos) {
    const CStringEx texto(caso.texto);
    EXPECT_EQ(caso.ultima, texto.UltimaPosicao(caso.procurado)) << caso.texto << " " << caso.procurado;
    EXPECT_EQ(caso.ocorrencias, texto.ContaOcorrencias(caso.procurado)) << caso.texto << " " << caso.procurado;
  }
}

TEST(CStringEx, Separa) {
  // Each separator ends a piece, so ";a;" with two separators gives three. An empty text gives one
  // empty piece, or none at all when empty pieces are skipped.
  struct Caso {
    const char* texto;
    BOOL pulaVazios;
    std::vector<std::string> pecas;
  } const casos[] = {
      {"a;;b", FALSE, {"a", "", "b"}},
      {"a;;b", TRUE, {"a", "b"}},
      {"", FALSE, {""}},
      {"", TRUE, {}},
      {";a;", FALSE, {"", "a", ""}},
      {"abc", FALSE, {"abc"}},
  };
  for (const Caso& caso : casos) {
    Pecas pecas;
    // The old piece must disappear: Separa replaces the content of the array and does not append
    // to it.
    pecas.Add(CStringEx("antiga"));
    CStringEx(caso.texto).Separa(';', caso.pulaVazios, pecas);
    EXPECT_EQ(caso.pecas, Textos(pecas)) << caso.texto << caso.pulaVazios;
  }
}

TEST(CStringEx, ComecaETerminaCom) {
  struct Caso {
    const char* texto;
    const char* parte;
    bool comeca;
    bool termina;
  } const casos[] = {
      {"250-STARTTLS", "250", true, false},
      {"yz", "xyz", false, false},  // a longer text never matches
      {"abc", "abc", true, true},
      {"abc", "", true, true},
      {"334 VXNlcm5hbWU6", "VXNlcm5hbWU6", false, true},
      {"", "a", false, false},
  };
  for (const Caso& caso : casos) {
    const CStringEx texto(caso.texto);
    EXPECT_EQ(caso.comeca, texto.ComecaCom(caso.parte)) << caso.texto << " " << caso.parte;
    EXPECT_EQ(caso.termina, texto.TerminaCom(caso.parte)) << caso.texto << " " << caso.parte;
  }
}

TEST(CStringEx, TrimEFiltros) {
  CStringEx texto(" \t abc \r\n");
  texto.Trim();
  EXPECT_STREQ("abc", texto);
  texto = CString("xxabcxx");
  texto.Trim('x');
  EXPECT_STREQ("abc", texto);
  texto = CString("<[abc]>");
  // The argument is a set of characters, each removed from both ends in whatever order they come.
  texto.Trim("<>[]");
  EXPECT_STREQ("abc", texto);

  texto = CString("  abc \t  ");
  texto.SemBrancosFinais();  // blanks only
  // Cutting stops at the tab, which is not a blank here, and the leading blanks stay.
  EXPECT_STREQ("  abc \t", texto);
  texto = CString("(11) 3456-7890");
  texto.SomenteDigitos();
  EXPECT_STREQ("1134567890", texto);
  texto = CString("\"Sarvo\" <a@b>");
  // Quotes go wherever they stand in the text, while the angle brackets remain.
  texto.SemAspas();
  EXPECT_STREQ("Sarvo <a@b>", texto);
}

TEST(CStringEx, SetTamanho) {
  CStringEx texto("abcdef");
  texto.SetTamanho(3);
  EXPECT_STREQ("abc", texto);
  EXPECT_EQ(3, texto.GetLength());
  // A negative length is ignored, whereas 0 below empties the text.
  texto.SetTamanho(-1);
  EXPECT_STREQ("abc", texto);
  texto.SetTamanho(0);
  EXPECT_TRUE(texto.IsEmpty());
}

TEST(CStringEx, Formatos) {
  CStringEx texto("MAIL");
  texto.AcrescentaFormato(" From: <%s> %d", "a@b", 7);
  EXPECT_STREQ("MAIL From: <a@b> 7", texto);
  EXPECT_STREQ("RCPT TO: <x@y> 00042", CStringEx::Formata("RCPT TO: <%s> %05d", "x@y", 42));
}

TEST(CStringEx, Construtores) {
  EXPECT_STREQ("", CStringEx());
  EXPECT_STREQ("---", CStringEx('-', 3));
  EXPECT_STREQ("ab", CStringEx("abc", 2));
  // The wide text must arrive as the same bytes as the narrow literal, accent included.
  EXPECT_STREQ("São", CStringEx(u"São"));
  EXPECT_STREQ("xyz", CStringEx(CString("xyz")));
}

}  // namespace
