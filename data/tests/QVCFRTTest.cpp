/*
 * Checks the routines that format tax numbers, postal codes and telephones in place, inside a
 * character buffer whose size the caller passes. Each test gives ConfereCasos a list of inputs
 * with the expected texts and a lambda that fixes the mode. Inputs whose length fits no mask, and
 * masks that do not fit the buffer, must come back unchanged.
 */
#include "servers/interfaces/QVCFRT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/FormatacaoCFRT.h"

namespace {

struct CasoTexto {
  const char* entrada;
  const char* esperado;
};

// The size told to the routine may be smaller than the real 32 bytes, so a write past the stated
// end shows up as a wrong text and stays inside the array.
template <class Formata>
void ConfereCasos(std::initializer_list<CasoTexto> casos, std::size_t tamanho, Formata formata)
{
  for (const CasoTexto& caso : casos) {
    char texto[32] = {};
    std::strncpy(texto, caso.entrada, sizeof texto - 1);
    formata(texto, tamanho);
    EXPECT_STREQ(texto, caso.esperado) << "entrada \"" << caso.entrada << "\"";
  }
}

TEST(FormataDocumento, ComMascara)
{
  // The length picks the mask: 11 characters make a CPF, 14 a CNPJ, and 12 match neither.
  ConfereCasos({{"12345678909", "123.456.789-09"},
                {"11222333000181", "11.222.333/0001-81"},
                {"112223330001", "112223330001"},
                {"", ""}},
               32, [](char* t, std::size_t n) { FormataDocumento(t, n, true); });
}

TEST(FormataDocumento, SomenteDigitos)
{
  ConfereCasos({{"11.222.333/0001-81", "112223330001"},   // masked CNPJ: check digits dropped
                {"123.456.789-09", "12345678909"},        // masked CPF
                {"12.3-4", "1234"},
                {"11222333000181", "11222333000"}},       // 14 characters: cut as a CPF
               32, [](char* t, std::size_t n) { FormataDocumento(t, n, false); });
}

// A CNPJ whose base holds letters keeps them, masked or not, and gets its
// check digits.
TEST(FormataDocumento, CNPJComLetrasMantemAsLetras)
{
  ConfereCasos({{"12ABC34501DE35", "12.ABC.345/01DE-35"}}, 32,
               [](char* t, std::size_t n) { FormataDocumento(t, n, true); });
  ConfereCasos({{"12.ABC.345/01DE-35", "12ABC34501DE"}, {"AB.CDE.FGH/IJKL-80", "ABCDEFGHIJKL"}}, 32,
               [](char* t, std::size_t n) { FormataDocumento(t, n, false); });
  // Letters count as their character code less 48, so A is 17. The first weighted sum, 459, leaves
  // 8 modulo 11 and gives 11 - 8 = 3; the second, 424, leaves 6 and gives 5.
  ConfereCasos({{"12ABC34501DE", "12ABC34501DE35"}}, 32, [](char* t, std::size_t n) { CompletaDigitos(t, n); });
}

TEST(FormataDocumento, SoOsPrimeiros19Caracteres)
{
  ConfereCasos({{"1234567890123456789012", "1234567890123456789"}}, 32,
               [](char* t, std::size_t n) { FormataDocumento(t, n, false); });
}

// A mask longer than the caller's field must not be written past its end.
TEST(FormataDocumento, MascaraQueNaoCabeDeixaOTexto)
{
  // The 14 digits and their terminator fill the 15 bytes exactly, while the masked text would need
  // 19.
  ConfereCasos({{"11222333000181", "11222333000181"}}, 15,
               [](char* t, std::size_t n) { FormataDocumento(t, n, true); });
}

TEST(CompletaDigitos, CPFECNPJ)
{
  // Nine characters are completed as a CPF and twelve as a CNPJ. For 123456789 the sums are 210,
  // whose remainder of 1 gives digit 0, and 255, whose remainder of 2 gives 9.
  ConfereCasos({{"123456789", "12345678909"}, {"112223330001", "11222333000181"}}, 32,
               [](char* t, std::size_t n) { CompletaDigitos(t, n); });
}

TEST(FormataCEP, NacionalEEstrangeiro)
{
  const auto nacional = [](char* t, std::size_t n) { FormataCEP(t, n, 'S'); };
  const auto estrangeiro = [](char* t, std::size_t n) { FormataCEP(t, n, 'N'); };
  // Seven digits first gain a leading zero, for foreign addresses too; only the national form then
  // adds the mask. Six digits are left alone.
  ConfereCasos({{"1310100", "01.310-100"}, {"88015200", "88.015-200"}, {"123456", "123456"}}, 32, nacional);
  ConfereCasos({{"1310100", "01310100"}, {"123456", "123456"}}, 32, estrangeiro);
}

TEST(FormataTelefone, Nacional)
{
  // Digits are grouped by length alone, counting from the right: four after the hyphen, then three
  // or four before it, and the rest in parentheses. Ten digits thus split 3-3-4 and eleven 3-4-4;
  // 4 and 13 digits get no mask.
  ConfereCasos({{"1132223344", "(113)222-3344"},
                {"32223344", "3222-3344"},
                {"12345", "1-2345"},
                {"011322233", "(01)132-2233"},
                {"01132223344", "(011)3222-3344"},
                {"011322233445", "(0113)2223-3445"},
                {"1234", "1234"},
                {"0113222334455", "0113222334455"}},
               32, [](char* t, std::size_t n) { FormataTelefone(t, n, 'S'); });
}

TEST(FormataTelefone, EstrangeiroFicaComoEsta)
{
  ConfereCasos({{"1132223344", "1132223344"}}, 32, [](char* t, std::size_t n) { FormataTelefone(t, n, 'N'); });
}

// The record's phone field holds 10 characters: the 13 of the mask must not
// run into the next field.
TEST(FormataTelefone, MascaraQueNaoCabeNoCampoDeixaOTexto)
{
  QVCFRT pessoa{};
  std::strcpy(pessoa.telefone1, "1132223344");
  // A marker in the neighbouring field, which an overrun of telefone1 would alter.
  std::strcpy(pessoa.telefone2, "99");
  FormataTelefone(pessoa.telefone1, sizeof pessoa.telefone1, 'S');
  EXPECT_STREQ(pessoa.telefone1, "1132223344");
  EXPECT_STREQ(pessoa.telefone2, "99");
}

}  // namespace
