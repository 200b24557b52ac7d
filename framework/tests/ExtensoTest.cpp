/*
 * Tests the writing of amounts in Portuguese words, from CY values and from typed text. The CY
 * functions return a capitalized string, while the text versions write lower case into the
 * caller's buffer and return that buffer, or null when the text is refused or the words do not
 * fit. The last test covers the two small string helpers, whose results are cut at 255 characters.
 */
#include "framework/Extenso.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

struct Caso {
  LONGLONG valor;  // in ten-thousandths
  const char* esperado;
};

TEST(Extenso, ValorPorExtensoDeCY)
{
  // Values carry four implied decimals: 12345600 is 1234,56. The rows fix details that are easy to
  // lose, such as "de" after round millions and the space that ends a plural amount made only of
  // cents. The largest value is 922337203685477,5807, whose last two decimals are dropped to give
  // 58 cents.
  const Caso casos[] = {
      {12345600, "Um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
      {10000, "Um real"},
      {20100, "Dois reais e um centavo"},
      {1000000, "Cem reais"},
      {1010000, "Cento e um reais"},
      {1151000, "Cento e quinze reais e dez centavos"},
      {0, "Zero"},
      {100, "Um centavo"},
      {5000, "Cinquenta centavos "},
      {1300, "Treze centavos "},
      {-50000, "Menos cinco reais"},
      {-5000, "Menos cinquenta centavos "},
      {33300, "Três reais e trinta e três centavos"},
      {10000000, "Um mil reais"},
      {13000000, "Um mil e trezentos reais"},
      {10250000, "Um mil e vinte e cinco reais"},
      {12500000, "Um mil, duzentos e cinquenta reais"},
      {1000000000, "Cem mil reais"},
      {10000000000, "Um milhão de reais"},
      {10002500000, "Um milhão e duzentos e cinquenta reais"},
      {10010000000, "Um milhão, um mil reais"},
      {20000050000000, "Dois bilhões, cinco mil reais"},
      {30000000000000000, "Três trilhões de reais"},
      {10000010000, "Um milhão e um reais"},
      {std::numeric_limits<LONGLONG>::max(),
       "Novecentos e vinte e dois trilhões, trezentos e trinta e sete bilhões, duzentos e três milhões, "
       "seiscentos e oitenta e cinco mil, quatrocentos e setenta e sete reais e cinquenta e oito centavos"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(GetValorPorExtenso(CyDe(caso.valor)), CString(caso.esperado)) << caso.valor;
}

// Amounts with three or four decimals gave no words at all; they are cut to
// the cent, as the amount in figures is.
TEST(Extenso, ValorComMaisDeDuasCasasVaiAoCentavo)
{
  // Digits past the cent are cut, not rounded: 12399 is 1,2399 and gives 23 cents. Once -50
  // (-0,0050) is cut to nothing it reads "Zero", with no "Menos".
  const Caso casos[] = {
      {12399, "Um real e vinte e três centavos"},
      {-12399, "Menos um real e vinte e três centavos"},
      {99, "Zero"},
      {-50, "Zero"},
      {5, "Zero"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(GetValorPorExtenso(CyDe(caso.valor)), CString(caso.esperado)) << caso.valor;
}

TEST(Extenso, NumeroPorExtensoSemPalavrasDeMoeda)
{
  // Without the currency words 15000 (1,50) is "Um e cinquenta", but an amount below one keeps
  // "centavos", and a round million keeps its "de".
  const Caso casos[] = {
      {10520000, "Um mil e cinquenta e dois"},
      {15000, "Um e cinquenta"},
      {10000, "Um"},
      {20100, "Dois e um"},
      {10000000, "Um mil"},
      {10000000000, "Um milhão de"},
      {5000, "Cinquenta centavos "},
      {0, "Zero"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(GetNumeroPorExtenso(CyDe(caso.valor)), CString(caso.esperado)) << caso.valor;
}

TEST(Extenso, TextoAceitoOuRecusado)
{
  struct CasoTexto {
    const char* texto;
    const char* esperado;  // null: refused
  };
  // Accepted text has up to 18 integer digits, at most two decimals and 21 characters in all. That
  // reaches quadrillions, beyond what a CY can hold.
  const CasoTexto casos[] = {
      {"12", "doze reais"},
      {"1,5", "um real e cinquenta centavos"},
      {"1,05", "um real e cinco centavos"},
      {"12,", "doze reais"},
      {",50", "cinquenta centavos "},
      {"-0,01", "menos um centavo"},
      {"000000000000000001,00", "um real"},
      {"999999999999999999", "novecentos e noventa e nove quatrilhões, novecentos e noventa e nove trilhões, "
                             "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, "
                             "novecentos e noventa e nove mil, novecentos e noventa e nove reais"},
      {"1000000000000000000", nullptr},  // 19 integer digits
      {"1234567890123456789,5", nullptr},
      {"12a", nullptr},
      {"1 000", nullptr},
      {"0000000000000000001,00", nullptr},  // 22 characters
      {"1,234", nullptr},
      {"--1", nullptr},
      // A second ',' fell among the integer digits and was read as one.
      {"1,2,3", nullptr},
  };
  for (const CasoTexto& caso : casos) {
    // Starts with other text so that a refusal is seen to empty the buffer, not merely to return
    // null.
    char destino[512] = "lixo";
    const char* const resultado = ValorPorExtenso(caso.texto, destino, sizeof destino);
    if (caso.esperado == nullptr) {
      EXPECT_EQ(resultado, nullptr) << caso.texto;
      EXPECT_STREQ(destino, "") << caso.texto;
    } else {
      EXPECT_EQ(resultado, destino) << caso.texto;
      EXPECT_EQ(std::string(destino), std::string(CString(caso.esperado))) << caso.texto;
    }
  }
}

// The words went into the caller's buffer with no limit.
TEST(Extenso, PalavrasQueNaoCabemNaoPassamDoDestino)
{
  // The guard lies directly after the 16-byte text, so a write past the end changes its '#' bytes.
  struct Destino {
    char texto[16];
    char guarda[16];
  } destino;
  std::memset(&destino, '#', sizeof destino);
  EXPECT_EQ(ValorPorExtenso("1234,56", destino.texto, sizeof destino.texto), nullptr);
  EXPECT_EQ(destino.texto[0], '\0');
  EXPECT_EQ(std::string(destino.guarda, sizeof destino.guarda), std::string(16, '#'));

  // "doze reais" has 10 characters and fits in 11 bytes with its terminator; "doze e cinquenta"
  // has 16 and is refused.
  char exato[11];
  EXPECT_EQ(NumeroPorExtenso("12,5", exato, sizeof exato), nullptr);  // "doze e cinquenta"
  EXPECT_EQ(ValorPorExtenso("12", exato, sizeof exato), exato);       // "doze reais"
  EXPECT_EQ(ValorPorExtenso("12", exato, 0), nullptr);
  EXPECT_EQ(ValorPorExtenso("12", nullptr, 10), nullptr);
}

TEST(Extenso, InsereEExtraiTextoFicamNoBuffer)
{
  // Positions count from 0, and one past the end, such as 9 in "12", appends the text.
  EXPECT_STREQ(InsereTexto("1234", 2, ","), "12,34");
  EXPECT_STREQ(InsereTexto("12", 0, "000"), "00012");
  EXPECT_STREQ(InsereTexto("12", 9, ",00"), "12,00");
  // Takes 3 characters from index 3. A count that runs past the end is shortened, and a start past
  // the end gives an empty string.
  EXPECT_STREQ(ExtraiTexto("000001234", 3, 3), "001");
  EXPECT_STREQ(ExtraiTexto("12", 1, 5), "2");
  EXPECT_STREQ(ExtraiTexto("12", 5, 2), "");

  const std::string longo(300, 'x');
  // 301 characters here and 280 below are both cut to 255.
  EXPECT_EQ(std::strlen(InsereTexto(longo.c_str(), 0, "y")), 255u);
  EXPECT_EQ(std::strlen(ExtraiTexto(longo.c_str(), 0, 280)), 255u);
}

}  // namespace
