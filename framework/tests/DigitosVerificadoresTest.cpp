#include "framework/DigitosVerificadores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CasoDocumento {
  const char* base;  // the digits before the two check digits
  const char* digitos;
};

TEST(DigitosVerificadores, CNPJConhecidosTemSeusDoisDigitos) {
  const CasoDocumento casos[] = {{"112223330001", "81"}, {"114447770001", "61"}, {"000000000001", "91"}};
  for (const CasoDocumento& caso : casos) {
    const int primeiro = CalculaDigitoCNPJ(1, caso.base);
    const std::string comPrimeiro = std::string(caso.base) + static_cast<char>('0' + primeiro);
    const int segundo = CalculaDigitoCNPJ(2, comPrimeiro.c_str());
    EXPECT_EQ(caso.digitos[0] - '0', primeiro) << caso.base;
    EXPECT_EQ(caso.digitos[1] - '0', segundo) << caso.base;
  }
}

// Since July 2026 a CNPJ's base may hold upper-case letters, each weighing
// its character code minus 48; the check digits stay digits.
TEST(DigitosVerificadores, CNPJComLetrasNaBaseTemSeusDoisDigitos) {
  const CasoDocumento casos[] = {
      {"12ABC34501DE", "35"},  // the published example 12.ABC.345/01DE-35
      {"A00000000001", "13"},  // 'A' weighs 17: 17 x 5 + 1 x 2 = 87, 11 - 87 mod 11 = 1
      {"100000000001", "45"},  // the same places with '1': not the digits of 'A'
  };
  for (const CasoDocumento& caso : casos) {
    const int primeiro = CalculaDigitoCNPJ(1, caso.base);
    const std::string comPrimeiro = std::string(caso.base) + static_cast<char>('0' + primeiro);
    EXPECT_EQ(caso.digitos[0] - '0', primeiro) << caso.base;
    EXPECT_EQ(caso.digitos[1] - '0', CalculaDigitoCNPJ(2, comPrimeiro.c_str())) << caso.base;
  }
  // The whole document gives its own digits back.
  EXPECT_EQ(3, CalculaDigitoCNPJ(1, "12ABC34501DE35"));
  EXPECT_EQ(5, CalculaDigitoCNPJ(2, "12ABC34501DE35"));
}

TEST(DigitosVerificadores, CPFConhecidosTemSeusDoisDigitos) {
  const CasoDocumento casos[] = {{"123456789", "09"}, {"111444777", "35"}, {"000000001", "91"}};
  for (const CasoDocumento& caso : casos) {
    const int primeiro = CalculaDigitoCPF(1, caso.base);
    const std::string comPrimeiro = std::string(caso.base) + static_cast<char>('0' + primeiro);
    EXPECT_EQ(caso.digitos[0] - '0', primeiro) << caso.base;
    EXPECT_EQ(caso.digitos[1] - '0', CalculaDigitoCPF(2, comPrimeiro.c_str())) << caso.base;
  }
}

TEST(DigitosVerificadores, DigitoDeDocumentoUsaSoOsDigitosDaSuaPosicao) {
  // A full document (with its check digits) gives the same digits: the
  // first weighs only 12 (or 9) digits, the second 13 (or 10).
  EXPECT_EQ(8, CalculaDigitoCNPJ(1, "11222333000181"));
  EXPECT_EQ(1, CalculaDigitoCNPJ(2, "11222333000181"));
  EXPECT_EQ(0, CalculaDigitoCPF(1, "12345678909"));
  EXPECT_EQ(9, CalculaDigitoCPF(2, "12345678909"));
  // A wrong first digit changes the second.
  EXPECT_NE(1, CalculaDigitoCNPJ(2, "1122233300017"));
}

TEST(DigitosVerificadores, TextoNuloNaoQuebra) {
  EXPECT_EQ(0, CalculaDigitoCNPJ(1, nullptr));
  EXPECT_EQ(0, CalculaDigitoCPF(2, nullptr));
  EXPECT_STREQ("0", CalculaDigitoModulo10(nullptr));
}

TEST(DigitosVerificadores, Modulo10) {
  struct Caso {
    const char* digitos;
    const char* digito;
  } const casos[] = {
      {"0019050095", "9"},  // a product above 9 counts as its digit sum
      {"4014481606", "9"},
      {"0680935031", "4"},
      {"34191", "7"},
      {"123", "0"},  // 10 - 0 becomes 0
  };
  for (const Caso& caso : casos) EXPECT_STREQ(caso.digito, CalculaDigitoModulo10(caso.digitos)) << caso.digitos;
}

TEST(DigitosVerificadores, Modulo11NuncaDaZero) {
  struct Caso {
    const char* digitos;
    const char* digito;
  } const casos[] = {
      {"34191090080", "5"},
      {"00193373700000001000500940144816060680935031", "5"},
      {"1", "9"},
      {"14", "1"},  // sum 11, a multiple of 11: 11 becomes 1
      {"6", "1"},   // remainder 1: 10 becomes 1
  };
  for (const Caso& caso : casos) EXPECT_STREQ(caso.digito, CalculaDigitoModulo11(caso.digitos)) << caso.digitos;
}

TEST(DigitosVerificadores, CodigoDeQuatroDigitos) {
  struct Caso {
    WORD codigo;
    const char* esperado;
  } const casos[] = {
      {123, "1237"},      // padded to 0123
      {12345, "123457"},  // only the first four digits weigh
      {0, "01"},          // remainder 0: 11 becomes 1
      {18, "181"},
      {2, "20"},          // remainder 1: 10 becomes 0
      {65535, "655358"},
  };
  for (const Caso& caso : casos) {
    char saida[16];
    EXPECT_STREQ(caso.esperado, AcrescentaDigitoCodigo(caso.codigo, saida)) << caso.codigo;
  }
}

TEST(DigitosVerificadores, CodigoDeQuatroDigitosNaoPassaDoBuffer) {
  // The code and its digit are cut to the buffer, never written past it.
  char saida[8];
  std::memset(saida, 'x', sizeof saida);
  AcrescentaDigitoCodigo(12345, saida, 4);
  EXPECT_STREQ("123", saida);
  EXPECT_EQ('x', saida[4]);
}

TEST(DigitosVerificadores, DigitoMunicipioIBGE) {
  struct Caso {
    LONG codigo;
    int digito;
  } const casos[] = {
      {355030, 8},   // São Paulo 3550308
      {3550308, 8},  // seven digits are divided by 10 first
      {330455, 7},   // Rio de Janeiro 3304557
      {431490, 2},   // Porto Alegre 4314902
      {530010, 8},   // Brasília 5300108
      {310620, 0},   // Belo Horizonte 3106200
      {220191, 9},   // fixed digit (the rule gives 1)
      {220198, 8}, {220225, 1}, {261153, 3}, {311783, 6}, {315213, 1}, {430587, 1}, {520393, 9}, {520396, 2},
  };
  for (const Caso& caso : casos) EXPECT_EQ(caso.digito, DigitoMunicipioIBGE(caso.codigo)) << caso.codigo;
}

TEST(DigitosVerificadores, ValidaMunicipioIBGE) {
  struct Caso {
    LONG codigo;
    const char* uf;
    int valido;
    LONG erro;
  } const casos[] = {
      {3550308, "SP", 1, 0},
      {3550308, "35", 1, 0},
      {3550308, nullptr, 1, 0},
      {3550308, "RJ", 0, ERRO_MUNICIPIO_OUTRA_UF},
      {3550308, "XX", 0, ERRO_MUNICIPIO_OUTRA_UF},  // unknown state: number 0
      {3550308, "sp", 0, ERRO_MUNICIPIO_OUTRA_UF},  // abbreviations are upper case
      {3550309, "SP", 0, ERRO_MUNICIPIO_DIGITO},
      {2201919, "PI", 1, 0},
      {999999, nullptr, 0, ERRO_MUNICIPIO_FORA_DA_FAIXA},
      {10000000, nullptr, 0, ERRO_MUNICIPIO_FORA_DA_FAIXA},
      {-3550308, nullptr, 0, ERRO_MUNICIPIO_FORA_DA_FAIXA},
      {3500001, "RJ", 0, ERRO_MUNICIPIO_SEM_CODIGO},  // checked before the state and the digit
  };
  for (const Caso& caso : casos) {
    LONG erro = -1;
    EXPECT_EQ(caso.valido, ValidaMunicipioIBGE(caso.codigo, caso.uf, &erro)) << caso.codigo;
    EXPECT_EQ(caso.erro, erro) << caso.codigo;
  }
  EXPECT_EQ(0, ValidaMunicipioIBGE(3550309, "SP", nullptr));
}

TEST(DigitosVerificadores, ConverteUFNosDoisSentidos) {
  struct Caso {
    const char* sigla;
    const char* numero;
  } const casos[] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
                     {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
                     {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
                     {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
                     {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
  for (const Caso& caso : casos) {
    EXPECT_STREQ(caso.numero, ConverteUF(caso.sigla));
    EXPECT_STREQ(caso.sigla, ConverteUF(caso.numero));
  }
}

TEST(DigitosVerificadores, ConverteUFDesconhecidaDaVazio) {
  for (const char* texto : {"sp", "S", "SPX", "34", "035", "", "5"}) EXPECT_STREQ("", ConverteUF(texto)) << texto;
  EXPECT_STREQ("", ConverteUF(nullptr));
}

TEST(DigitosVerificadores, ValidaPaisBACEN) {
  struct Caso {
    LONG codigo;
    int valido;
    LONG erro;
  } const casos[] = {
      {1058, 1, 0},  // Brazil
      {2496, 1, 0},
      {1504, 1, 0},  // valid as it is, though its digit does not follow the rule
      {1508, 1, 0}, {3595, 1, 0}, {4525, 1, 0}, {4985, 1, 0}, {6781, 1, 0}, {7370, 1, 0},
      {1059, 0, ERRO_PAIS_DIGITO},
      {1505, 0, ERRO_PAIS_DIGITO},
      {9, 0, ERRO_PAIS_FORA_DA_FAIXA},
      {10000, 0, ERRO_PAIS_FORA_DA_FAIXA},
  };
  for (const Caso& caso : casos) {
    LONG erro = -1;
    EXPECT_EQ(caso.valido, ValidaPaisBACEN(caso.codigo, &erro)) << caso.codigo;
    EXPECT_EQ(caso.erro, erro) << caso.codigo;
  }
}

TEST(DigitosVerificadores, ValidaCSTIPI) {
  struct Caso {
    const char* codigo;
    char tipo;
    int valido;
    LONG erro;
  } const casos[] = {
      {"00", 'E', 1, 0}, {"05", 'E', 1, 0}, {"49", 'E', 1, 0}, {"50", 'S', 1, 0}, {"55", 'S', 1, 0},
      {"99", 'S', 1, 0},
      {"50", 'E', 0, ERRO_CST_IPI_ENTRADA},
      {"06", 'E', 0, ERRO_CST_IPI_ENTRADA},
      {"00", 'S', 0, ERRO_CST_IPI_SAIDA},
      {"", 'E', 0, ERRO_CST_IPI_ENTRADA_VAZIO},
      {"", 'S', 0, ERRO_CST_IPI_SAIDA_VAZIO},
      {"00", 'X', 0, 0},
      {"00", 'e', 0, 0},
  };
  for (const Caso& caso : casos) {
    LONG erro = -1;
    EXPECT_EQ(caso.valido, ValidaCSTIPI(CString(caso.codigo), caso.tipo, &erro)) << caso.codigo << caso.tipo;
    EXPECT_EQ(caso.erro, erro) << caso.codigo << caso.tipo;
  }
}

TEST(DigitosVerificadores, CodigosDeBarras) {
  using Validacao = BOOL (*)(const CString&);
  struct Caso {
    Validacao valida;
    const char* codigo;
    BOOL esperado;
  } const casos[] = {
      {ValidaEAN13, "4006381333931", TRUE},
      {ValidaEAN13, "7891000315507", TRUE},
      {ValidaEAN13, "9142120360013", TRUE},  // weighted sum 47, check digit 3
      {ValidaEAN13, "6501861442700", TRUE},  // weighted sum 80, check digit 0
      {ValidaEAN13, "4006381333932", FALSE},
      {ValidaEAN13, "4006381333913", FALSE},  // two digits swapped
      {ValidaEAN13, "40063813339A1", FALSE},  // not only digits
      {ValidaEAN13, "", FALSE},
      {ValidaEAN8, "96385074", TRUE},
      {ValidaEAN8, "73513537", TRUE},
      {ValidaEAN8, "96385075", FALSE},
      {ValidaEAN8, "69385074", FALSE},  // weights 3, 1 from the left: a swap shows
      {ValidaUPC, "036000291452", TRUE},
      {ValidaUPC, "036000291453", FALSE},
      {ValidaUPC, "306000291452", FALSE},
  };
  for (const Caso& caso : casos) EXPECT_EQ(caso.esperado, caso.valida(CString(caso.codigo))) << caso.codigo;
  // The same digits under the other weight order.
  EXPECT_FALSE(ValidaEAN8(CString("4006381333931")));
  EXPECT_FALSE(ValidaEAN13(CString("73513537")));
}

TEST(DigitosVerificadores, PecasDoCodigoDeBarras) {
  std::vector<LONG> digitos;
  EXPECT_TRUE(DigitosParaVetor("1234", digitos, TRUE));
  EXPECT_EQ((std::vector<LONG>{1, 2, 3, 4}), digitos);
  // The last digit never weighs; position 0 takes the even-position weight.
  EXPECT_EQ(1 * 5 + 2 * 7 + 3 * 5, SomaPonderada(digitos, 7, 5));
  EXPECT_FALSE(DigitosParaVetor("12a4", digitos, TRUE));
  EXPECT_TRUE(DigitosParaVetor("1a", digitos, FALSE));
  EXPECT_EQ(2u, digitos.size());
  EXPECT_EQ(0, SomaPonderada(std::vector<LONG>{}, 3, 1));

  EXPECT_TRUE(ConfereDigito(47, 3, 10));
  EXPECT_TRUE(ConfereDigito(80, 0, 10));
  EXPECT_FALSE(ConfereDigito(47, 4, 10));
  EXPECT_FALSE(ConfereDigito(47, 3, 0));  // no modulus: no division by zero
}

}  // namespace
