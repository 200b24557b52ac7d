/*
 * Checks a string class that holds one byte per character in code page 1252: construction,
 * slicing, searching, editing, comparison, formatting, raw buffer access and conversion to and
 * from BSTR. Tables of named cases drive much of it, each case giving a callable or a computed
 * result beside the expected bytes, and a loop reports failures by case name. The BSTR tests also
 * compare the count of live strings before and after, so a leaked or wrongly kept allocation shows
 * up as a difference.
 */
#include "mfc/CString.h"

#include "com/BstrPtr.h"
#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

// One case whose text comes from a callable, so construction happens inside the loop that checks
// it. Callables that capture a local by reference must run while that local is alive, as they do
// here.
struct CasoTexto {
  const char* nome;
  std::function<CString()> constroi;
  // Holds code page 1252 bytes. Literals such as "S\xE1" "bado" are split because a hex escape
  // takes in all hex digits that follow, and b, a and d are hex digits.
  std::string esperado;
};

TEST(CString, ConstroiComoAsBibliotecasOriginais)
{
  // A length limit is an upper bound: 3 cuts "abcdef" to "abc", 10 on "ab" stops at the
  // terminator, and a negative limit gives an empty text. A UTF-16 character with no place in code
  // page 1252 becomes a single question mark, so the length still counts one byte for it.
  const CasoTexto casos[] = {
      {"literal acentuado em CP1252", [] { return CString("Sábado"); }, "S\xE1" "bado"},
      {"ponteiro nulo", [] { return CString(static_cast<const char*>(nullptr)); }, ""},
      {"limite menor que o texto", [] { return CString("abcdef", 3); }, "abc"},
      {"limite maior que o texto para no terminador", [] { return CString("ab", 10); }, "ab"},
      {"limite negativo", [] { return CString("abc", -1); }, ""},
      {"caractere repetido", [] { return CString('x', 3); }, "xxx"},
      {"repeticao zero", [] { return CString('x', 0); }, ""},
      {"UTF-16 acentuado", [] { return CString(u"Sábado"); }, "S\xE1" "bado"},
      {"euro vai ao byte 0x80", [] { return CString(u"\u20AC"); }, "\x80"},
      {"fora de 1252 vira interrogacao", [] { return CString(u"a\u4E2Db"); }, "a?b"},
      {"UTF-16 nulo", [] { return CString(static_cast<const OLECHAR*>(nullptr)); }, ""},
  };
  for (const auto& caso : casos) {
    const CString texto = caso.constroi();
    EXPECT_EQ(texto.Texto(), caso.esperado) << caso.nome;
    EXPECT_EQ(texto.GetLength(), static_cast<int>(caso.esperado.size())) << caso.nome;
  }
}

TEST(CString, SabadoOcupaSeisBytesComAAgudoEm0xE1)
{
  const CString sabado("Sábado");
  // The length counts bytes, and á takes one byte in code page 1252. In UTF-8 it would take two
  // and the length would be 7.
  EXPECT_EQ(sabado.GetLength(), 6);
  EXPECT_EQ(static_cast<unsigned char>(sabado[1]), 0xE1);
}

TEST(CString, RecortesLimitamPosicoesEContagens)
{
  const CString texto("abcdef");
  // Positions and counts outside the text are clamped, not refused. A negative start becomes 0
  // before the count applies, so Mid(-3, 2) gives "ab" and not an empty text. With a count of
  // INT_MAX, start plus count would overflow an int, so the count has to be limited against what
  // remains. The Span members take a prefix: SpanExcluding("dc") stops at the c and gives "ab".
  const CasoTexto casos[] = {
      {"Left negativo", [&] { return texto.Left(-1); }, ""},
      {"Left dentro", [&] { return texto.Left(3); }, "abc"},
      {"Left alem do fim", [&] { return texto.Left(99); }, "abcdef"},
      {"Right negativo", [&] { return texto.Right(-5); }, ""},
      {"Right dentro", [&] { return texto.Right(2); }, "ef"},
      {"Right alem do inicio", [&] { return texto.Right(99); }, "abcdef"},
      {"Mid inicio negativo", [&] { return texto.Mid(-2); }, "abcdef"},
      {"Mid ate o fim", [&] { return texto.Mid(4); }, "ef"},
      {"Mid no fim", [&] { return texto.Mid(6); }, ""},
      {"Mid alem do fim", [&] { return texto.Mid(99); }, ""},
      {"Mid com contagem", [&] { return texto.Mid(2, 2); }, "cd"},
      {"Mid contagem negativa", [&] { return texto.Mid(2, -1); }, ""},
      {"Mid contagem alem do fim", [&] { return texto.Mid(4, 99); }, "ef"},
      {"Mid inicio negativo com contagem", [&] { return texto.Mid(-3, 2); }, "ab"},
      {"Mid contagem maxima nao transborda", [&] { return texto.Mid(2, INT_MAX); }, "cdef"},
      {"SpanIncluding", [&] { return texto.SpanIncluding("bac"); }, "abc"},
      {"SpanExcluding", [&] { return texto.SpanExcluding("dc"); }, "ab"},
      {"SpanIncluding conjunto nulo", [&] { return texto.SpanIncluding(nullptr); }, ""},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.constroi().Texto(), caso.esperado) << caso.nome;
}

TEST(CString, BuscasRespondemMenosUmForaDoTexto)
{
  // The text repeats itself so that a start offset changes the answer: 'a' is at 0, but searching
  // from 1 finds 3.
  const CString texto("abcabc");
  // Unlike Mid, Find does not clamp a negative start and answers -1. An empty text is found at
  // position 6, the end, while a character has nothing to match there. FindOneOf("cb") answers 1
  // because the earliest position in the text counts, not the order of the set.
  const struct {
    const char* nome;
    int obtido;
    int esperado;
  } casos[] = {
      {"Find caractere", texto.Find('c'), 2},
      {"Find caractere ausente", texto.Find('z'), -1},
      {"Find caractere a partir de", texto.Find('a', 1), 3},
      {"Find caractere inicio negativo", texto.Find('a', -1), -1},
      {"Find caractere inicio no fim", texto.Find('a', 6), -1},
      {"Find texto", texto.Find("bc"), 1},
      {"Find texto a partir de", texto.Find("bc", 2), 4},
      {"Find texto vazio no fim", texto.Find("", 6), 6},
      {"Find texto inicio alem do fim", texto.Find("a", 7), -1},
      {"Find texto nulo", texto.Find(static_cast<const char*>(nullptr)), -1},
      {"ReverseFind", texto.ReverseFind('b'), 4},
      {"ReverseFind ausente", texto.ReverseFind('z'), -1},
      {"FindOneOf", texto.FindOneOf("cb"), 1},
      {"FindOneOf conjunto vazio", texto.FindOneOf(""), -1},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.obtido, caso.esperado) << caso.nome;
}

// One in-place edit: the starting text, the edit, the text it must leave and the number it must
// return. Members whose return value is not under test use lambdas that answer 0, so both checks
// apply to each row.
struct CasoAlteracao {
  const char* nome;
  const char* inicial;
  std::function<int(CString&)> altera;  // answers the member's result, or 0
  std::string esperado;
  int resultado;
};

TEST(CString, AlteracoesNoLugar)
{
  // Replace resumes after the text it has just put in, so "-" to "--" ends after one replacement,
  // and "ababa" yields two matches of "ab". Insert and Delete answer the new length, not the
  // number of characters moved. A negative Delete start becomes 0 with the count unchanged:
  // Delete(-1, 2) on "abcdef" leaves "cdef" and answers 4. Accented letters keep their case in
  // MakeUpper and MakeLower.
  const CasoAlteracao casos[] = {
      {"TrimLeft brancos", " \t\r\n\v\fx y \n", [](CString& s) { s.TrimLeft(); return 0; }, "x y \n", 0},
      {"TrimRight brancos", " x y \t\r\n", [](CString& s) { s.TrimRight(); return 0; }, " x y", 0},
      {"TrimRight so brancos", " \t ", [](CString& s) { s.TrimRight(); return 0; }, "", 0},
      {"TrimLeft mantem espaco rigido 0xA0", "\xA0x", [](CString& s) { s.TrimLeft(); return 0; }, "\xA0x", 0},
      {"TrimLeft caractere", "xxaxx", [](CString& s) { s.TrimLeft('x'); return 0; }, "axx", 0},
      {"TrimRight caractere", "xxaxx", [](CString& s) { s.TrimRight('x'); return 0; }, "xxa", 0},
      {"TrimLeft conjunto", "abbacab", [](CString& s) { s.TrimLeft("ab"); return 0; }, "cab", 0},
      {"TrimRight conjunto", "abcabba", [](CString& s) { s.TrimRight("ab"); return 0; }, "abc", 0},
      {"TrimLeft conjunto nulo", "ab", [](CString& s) { s.TrimLeft(static_cast<const char*>(nullptr)); return 0; }, "ab", 0},
      {"MakeUpper so ASCII", "ação abc", [](CString& s) { s.MakeUpper(); return 0; }, "A\xE7\xE3O ABC", 0},
      {"MakeLower so ASCII", "ÁBC", [](CString& s) { s.MakeLower(); return 0; }, "\xC1" "bc", 0},
      {"MakeReverse", "abc", [](CString& s) { s.MakeReverse(); return 0; }, "cba", 0},
      {"Replace caractere", "banana", [](CString& s) { return s.Replace('a', 'o'); }, "bonono", 3},
      {"Replace texto sem sobreposicao", "ababa", [](CString& s) { return s.Replace("ab", "x"); }, "xxa", 2},
      {"Replace texto por maior", "a-b", [](CString& s) { return s.Replace("-", "--"); }, "a--b", 1},
      {"Replace procurado vazio", "abc", [](CString& s) { return s.Replace("", "x"); }, "abc", 0},
      {"Replace por nulo apaga", "abca", [](CString& s) { return s.Replace("a", nullptr); }, "bc", 2},
      {"Remove", "a.b.c", [](CString& s) { return s.Remove('.'); }, "abc", 2},
      {"Insert antes do inicio", "bc", [](CString& s) { return s.Insert(-5, 'a'); }, "abc", 3},
      {"Insert alem do fim", "ab", [](CString& s) { return s.Insert(99, "yz"); }, "abyz", 4},
      {"Delete no meio", "abcdef", [](CString& s) { return s.Delete(1, 2); }, "adef", 4},
      {"Delete alem do fim", "abcdef", [](CString& s) { return s.Delete(4, 99); }, "abcd", 4},
      {"Delete inicio negativo", "abcdef", [](CString& s) { return s.Delete(-1, 2); }, "cdef", 4},
      {"Delete inicio alem do fim", "abc", [](CString& s) { return s.Delete(99); }, "abc", 3},
  };
  for (const auto& caso : casos) {
    CString texto(caso.inicial);
    const int resultado = caso.altera(texto);
    EXPECT_EQ(texto.Texto(), caso.esperado) << caso.nome;
    EXPECT_EQ(resultado, caso.resultado) << caso.nome;
  }
}

TEST(CString, ComparaBytesSemSinal)
{
  // Results are exactly -1, 0 or 1. Byte 0xE1 must sort above "b", which a signed char comparison
  // would reverse. CompareNoCase folds to lower case: "A" (0x41) is below "_" (0x5F), but folded
  // to "a" (0x61) it is above, so the two results differ in sign.
  const struct {
    const char* nome;
    const char* texto;
    const char* outro;
    int compare;
    int compareNoCase;
  } casos[] = {
      {"iguais", "abc", "abc", 0, 0},
      {"menor", "abc", "abd", -1, -1},
      {"prefixo", "ab", "abc", -1, -1},
      {"byte acima de 0x7F e maior", "\xE1", "b", 1, 1},
      {"caixa ASCII", "abc", "ABC", 1, 0},
      {"acento nao muda de caixa", "\xE1" "BC", "\xC1" "bc", 1, 1},
      {"sublinhado depois das letras minusculas", "A", "_", -1, 1},
      {"nulo como vazio", "", nullptr, 0, 0},
  };
  for (const auto& caso : casos) {
    const CString texto(caso.texto);
    EXPECT_EQ(texto.Compare(caso.outro), caso.compare) << caso.nome;
    EXPECT_EQ(texto.CompareNoCase(caso.outro), caso.compareNoCase) << caso.nome;
  }
}

TEST(CString, OperadoresComparamConteudoNuncaPonteiros)
{
  // Array elements lie in address order, opposite to their text order: a
  // comparison of the converted pointers would answer the other way.
  const CString textos[2] = {CString("b"), CString("a")};
  // References rather than copies keep the operands at their array addresses, on which this test
  // depends.
  const CString& b = textos[0];
  const CString& a = textos[1];
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(b >= a);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a == CString("a"));
  // From here on one side is a plain literal, which exercises the overloads for either operand
  // order.
  EXPECT_TRUE(a == "a");
  EXPECT_TRUE("a" == a);
  EXPECT_TRUE(a != "b");
  EXPECT_TRUE("b" != a);
  EXPECT_TRUE(a < "b");
  EXPECT_TRUE("b" > a);
  EXPECT_TRUE(b >= "b");
}

TEST(CString, Concatena)
{
  const CString a("ab");
  EXPECT_EQ((a + "c").Texto(), "abc");
  EXPECT_EQ(("c" + a).Texto(), "cab");
  EXPECT_EQ((a + 'c').Texto(), "abc");
  EXPECT_EQ(('c' + a).Texto(), "cab");
  EXPECT_EQ((a + a).Texto(), "abab");
  // The cast makes the null a const char*; appending it adds nothing.
  EXPECT_EQ((a + static_cast<const char*>(nullptr)).Texto(), "ab");
  CString b(a);
  // The source is the same text that is growing, so its content must survive the growth.
  b += b;
  EXPECT_EQ(b.Texto(), "abab");
}

TEST(CString, LeituraForaDoTextoDaZeroEEscritaLanca)
{
  CString texto("ab");
  // Index 2 is the length itself, one past the last character. Reading there gives zero, but
  // writing there throws, as does a negative index.
  EXPECT_EQ(texto.GetAt(2), '\0');
  EXPECT_EQ(texto.GetAt(-1), '\0');
  EXPECT_EQ(CString()[0], '\0');
  EXPECT_THROW(texto.SetAt(2, 'x'), std::out_of_range);
  EXPECT_THROW(texto.SetAt(-1, 'x'), std::out_of_range);
  texto.SetAt(1, 'c');
  EXPECT_EQ(texto.Texto(), "ac");
}

// Gives FormatV a real va_list, which can only be made inside a variadic function.
void FormataComLista(CString& destino, const char* formato, ...)
{
  va_list argumentos;
  va_start(argumentos, formato);
  // The callee may consume argumentos, so nothing but va_end may touch it afterwards.
  destino.FormatV(formato, argumentos);
  va_end(argumentos);
}

TEST(CString, FormatSegueORuntimeDoWindows)
{
  // 0.125 and -2.5 are exact in binary and therefore true ties; they must round away from zero to
  // 0.13 and -3, where rounding to even would give 0.12 and -2. 2.675 is stored slightly below the
  // tie, so 2.67 is right. In the last case the arguments point into the string being formatted,
  // so the old text must stay readable until the output is complete.
  const CasoTexto casos[] = {
      {"I64u maximo", [] { CString s; s.Format("%I64u", UINT64_MAX); return s; }, "18446744073709551615"},
      {"I64u com zeros", [] { CString s; s.Format("%020I64u", UINT64{12345}); return s; }, "00000000000000012345"},
      {"I64d negativo", [] { CString s; s.Format("%I64d", INT64{-5}); return s; }, "-5"},
      {"empate .2f para cima", [] { CString s; s.Format("%.2f", 0.125); return s; }, "0.13"},
      {"2.675 binario abaixo do empate", [] { CString s; s.Format("%.2f", 2.675); return s; }, "2.67"},
      {"empate .0f para longe do zero", [] { CString s; s.Format("%.0f", -2.5); return s; }, "-3"},
      {"texto CP1252", [] { CString s; s.Format("%s-%02d", "Sábado", 7); return s; }, "S\xE1" "bado-07"},
      {"FormatV", [] { CString s; FormataComLista(s, "%d|%s", 42, "x"); return s; }, "42|x"},
      {"formato nulo", [] { CString s("x"); s.Format(nullptr); return s; }, ""},
      {"argumento e o proprio texto", [] { CString s("ab"); s.Format("%s%s", static_cast<const char*>(s), static_cast<const char*>(s)); return s; }, "abab"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.constroi().Texto(), caso.esperado) << caso.nome;
}

TEST(CString, GetBufferReleaseBuffer)
{
  CString escrito;
  std::strcpy(escrito.GetBuffer(10), "hello");
  // Without an argument the length is found from the terminator that strcpy wrote.
  escrito.ReleaseBuffer();
  EXPECT_EQ(escrito.Texto(), "hello");

  CString existente("abc");
  // Asking for less room than the text already uses must not shorten it.
  char* buffer = existente.GetBuffer(1);
  EXPECT_STREQ(buffer, "abc");
  existente.ReleaseBuffer(2);
  EXPECT_EQ(existente.Texto(), "ab");

  CString semTerminador;
  std::memcpy(semTerminador.GetBuffer(4), "abcd", 4);
  // No terminator was written, so the length has to be given.
  semTerminador.ReleaseBuffer(4);
  EXPECT_EQ(semTerminador.Texto(), "abcd");

  CString tamanhoFixo;
  // GetBufferSetLength fixes the length at once, so the text is read with no ReleaseBuffer.
  std::memset(tamanhoFixo.GetBufferSetLength(3), 'z', 3);
  EXPECT_EQ(tamanhoFixo.Texto(), "zzz");
}

TEST(CString, ReleaseBufferNaoPassaDoBuffer)
{
  // A length beyond the buffer handed out would read past it.
  CString texto;
  std::memcpy(texto.GetBuffer(3), "abc", 3);
  texto.ReleaseBuffer(99);
  EXPECT_EQ(texto.Texto(), "abc");
}

TEST(CString, BstrIdaEVoltaDeTodosOsBytes)
{
  std::string bytes;
  // Zero is left out because the way back reads a plain UTF-16 pointer, which ends at the first
  // zero. The range includes the bytes that code page 1252 leaves undefined, and these must
  // survive the round trip too.
  for (int c = 1; c < 256; ++c)
    bytes += static_cast<char>(c);
  // Braces are needed: with parentheses this line would declare a function taking a parameter
  // named bytes.
  const CString original{std::string_view(bytes)};
  const LONG vivosAntes = BstrsVivos();
  {
    // The inner scope ends the life of largo before the live count is compared.
    const BstrPtr largo(original.AllocSysString());
    ASSERT_EQ(SysStringLen(largo.get()), 255u);
    EXPECT_EQ(CString(largo.get()).Texto(), bytes);
  }
  EXPECT_EQ(BstrsVivos(), vivosAntes);
}

TEST(CString, AllocSysStringConverteDe1252)
{
  const BstrPtr largo(CString("Sábado €").AllocSysString());
  EXPECT_EQ(std::u16string(largo.get(), SysStringLen(largo.get())), u"Sábado \u20AC");
}

TEST(CString, SetSysStringLiberaOAnterior)
{
  const LONG vivosAntes = BstrsVivos();
  BSTR destino = SysAllocString(u"antigo");
  // The count was taken before "antigo" was allocated. Afterwards it is higher by one only, so the
  // old string was freed and replaced. The returned BSTR is the same one as destino, so it is
  // freed once, through destino.
  const BSTR devolvido = CString("novo").SetSysString(&destino);
  EXPECT_EQ(devolvido, destino);
  EXPECT_EQ(std::u16string(destino), u"novo");
  EXPECT_EQ(BstrsVivos(), vivosAntes + 1);
  SysFreeString(destino);
  EXPECT_EQ(CString("x").SetSysString(nullptr), nullptr);
  EXPECT_EQ(BstrsVivos(), vivosAntes);
}

}  // namespace
