/*
 * Checks the money, number, freight and message-number helpers against tables of inputs and
 * expected results. Amounts are expected with "." between thousands and "," before the decimals.
 * CyDe is given the raw CY integer, which counts ten-thousandths, so 12345678 stands for
 * 1.234,5678. The loops stream the input into the failure message, which tells the rows of a table
 * apart. The tests share nothing but two constants.
 */
#include "framework/Formatacao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

constexpr LONGLONG kMaximo = std::numeric_limits<LONGLONG>::max();
// Has no positive counterpart in a LONGLONG, so its row catches a formatter that simply negates
// the value before splitting it into digits.
constexpr LONGLONG kMinimo = std::numeric_limits<LONGLONG>::min();

// At least two decimals are shown and up to four when they are needed: 1200 gives 0,12, 1230 gives
// 0,123 and 1000000 gives 100,00.
TEST(FormatacaoTest, FormataValor)
{
  struct Caso {
    LONGLONG valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {12345675000, "1.234.567,50"},
      {12345678, "1.234,5678"},
      {-500, "-0,05"},
      {0, "0,00"},
      {-10000000, "-1.000,00"},
      {1234, "0,1234"},
      {1200, "0,12"},
      {1230, "0,123"},
      {1000000, "100,00"},
      {9999999990, "999.999,999"},
      {kMaximo, "922.337.203.685.477,5807"},
      {kMinimo, "-922.337.203.685.477,5808"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(FormataValor(CyDe(caso.valor)), caso.esperado) << caso.valor;
}

// Extra decimals are cut, so 1,9990 with two places stays 1,99 and does not become 2,00. A
// negative count acts as 0, and a count of 10 yields eight places.
TEST(FormatacaoTest, FormataValorDecimaisCortaSemArredondar)
{
  struct Caso {
    LONGLONG valor;
    int casas;
    const char* esperado;
  };
  const Caso casos[] = {
      {12345678, 2, "1.234,56"},
      {12345678, 0, "1.234"},
      {12345678, -1, "1.234"},
      {19990, 2, "1,99"},
      {15000, 6, "1,500000"},
      {15000, 10, "1,50000000"},
      {-12345000, 1, "-1.234,5"},
      {5000, 0, "0"},
      {0, 2, "0,00"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(FormataValorDecimais(CyDe(caso.valor), caso.casas), caso.esperado) << caso.valor << " " << caso.casas;
}

// The size counts the terminator: 9 just holds the eight characters of 1.234,56, 6 leaves room for
// 1.234, and 1 for the terminator alone.
TEST(FormatacaoTest, FormataValorTextoNaoPassaDoBuffer)
{
  struct Caso {
    int tamanho;
    const char* esperado;
  };
  const Caso casos[] = {{32, "1.234,56"}, {9, "1.234,56"}, {6, "1.234"}, {1, ""}};
  for (const Caso& caso : casos) {
    char area[40];
    // The fill makes a write past the stated size visible to the loop below.
    std::memset(area, 'X', sizeof area);
    FormataValorTexto(CyDe(12345678), 2, area, caso.tamanho);
    EXPECT_STREQ(area, caso.esperado) << caso.tamanho;
    for (std::size_t i = static_cast<std::size_t>(caso.tamanho); i < sizeof area; ++i)
      ASSERT_EQ(area[i], 'X') << caso.tamanho << " " << i;
  }
  // With size 0 not even a terminator may be written; a null destination must be tolerated as
  // well.
  char intocado[4] = {'X', 'X', 'X', 'X'};
  FormataValorTexto(CyDe(1), 2, intocado, 0);
  EXPECT_EQ(intocado[0], 'X');
  FormataValorTexto(CyDe(1), 2, nullptr, 10);
}

// Here the integer counts hundred-millionths: 123456789012 is 1234,56789012, cut to 1.234,56.
// Places above eight are held at eight, and a null pointer for either argument gives an empty
// text.
TEST(FormatacaoTest, FormataValorOitoCasas)
{
  struct Caso {
    INT64 valor;
    BYTE casas;
    const char* esperado;
  };
  const Caso casos[] = {
      {123456789012, 2, "1.234,56"},
      {-5, 8, "-0,00000005"},
      {100000000, 0, "1"},
      {99900000000, 3, "999,000"},
      {0, 2, "0,00"},
      {123456789, 12, "1,23456789"},
      {std::numeric_limits<INT64>::min(), 8, "-92.233.720.368,54775808"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(FormataValorOitoCasas(&caso.valor, &caso.casas), caso.esperado) << caso.valor;
  const INT64 valor = 1;
  const BYTE casas = 2;
  EXPECT_EQ(FormataValorOitoCasas(nullptr, &casas), "");
  EXPECT_EQ(FormataValorOitoCasas(&valor, nullptr), "");
}

// The first "." becomes the decimal comma and leading zeros go. Later dots are dropped when the
// integer part has two digits, as in 12.345.678, but stay when it has one.
TEST(FormatacaoTest, FormataTextoNumero)
{
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"1234567.89", "1.234.567,89"},
      {"-1234.5", "-1.234,5"},
      {"0012.5", "12,5"},
      {"1234567", "1.234.567"},
      {"1234,56", "1.234,56"},
      {"-0012", "-12"},
      {"000", "0"},
      {"12.345.678", "12,345678"},
      {"1.5", "1,5"},
      {"1.234.567", "1,234.567"},  // one-character integer part: only the first '.' changes
      {"5", "5"},
      {"", ""},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(FormataTextoNumero(caso.texto), caso.esperado) << caso.texto;
}

// Only the low byte of the code counts: 0x105 reads as 5 and 0x109 as 9, while -1 reads as 255 and
// has no name.
TEST(FormatacaoTest, TextosDeFreteEmCp1252)
{
  struct Caso {
    short codigo;
    const char* esperado;
  };
  const Caso modalidades[] = {
      {0, "Rodovi\xE1rio"}, {1, "Ferrovi\xE1rio"}, {2, "Rodo-Ferrovi\xE1rio"}, {3, "Aquavi\xE1rio"},
      {4, "Dutovi\xE1rio"}, {5, "A\xE9reo"},        {6, "Outras"},              {7, ""},
      {0x105, "A\xE9reo"},  {-1, ""},
  };
  for (const Caso& caso : modalidades)
    EXPECT_EQ(GetNomeModalidadeFrete(caso.codigo), caso.esperado) << caso.codigo;

  const Caso responsaveis[] = {
      {0, "Emitente"}, {1, "Destinat\xE1rio"}, {2, "Terceiro"}, {3, ""}, {9, "Sem frete"}, {0x109, "Sem frete"},
      {-1, ""},
  };
  for (const Caso& caso : responsaveis)
    EXPECT_EQ(GetNomeResponsavelFrete(caso.codigo), caso.esperado) << caso.codigo;
}

// The number is the low word of the HRESULT. The flag is 0 only for facility 4 with a code above
// 10000, whatever the severity bit, so 0x00042711 passes and 0x80042710 does not.
TEST(FormatacaoTest, GetNumeroMensagem)
{
  struct Caso {
    DWORD hr;
    WORD numero;
    BYTE generica;
  };
  const Caso casos[] = {
      {0x80042711, 10001, 0},  // the system's own message 10001
      {0x8004FFFF, 65535, 0},
      {0x00042711, 10001, 0},
      {0x80042710, 10000, 1},
      {0x800706BA, 1722, 1},   // RPC server unavailable
      {0x80004005, 0x4005, 1},
      {0x80142711, 10001, 1},  // another facility
  };
  for (const Caso& caso : casos) {
    // Starts at a value that is neither 0 nor 1, so a call that leaves the flag unwritten fails.
    BYTE generica = 77;
    EXPECT_EQ(GetNumeroMensagem(static_cast<HRESULT>(caso.hr), &generica), caso.numero) << std::hex << caso.hr;
    EXPECT_EQ(generica, caso.generica) << std::hex << caso.hr;
  }
  EXPECT_EQ(GetNumeroMensagem(static_cast<HRESULT>(0x80042711), nullptr), 10001);
}

}  // namespace
