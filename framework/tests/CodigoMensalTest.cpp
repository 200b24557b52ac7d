/*
 * Checks the monthly code, a DWORD with a number in the upper 20 bits and a month-year in the
 * lower 12. The tests cover packing, the "MMYY-number" text, ordering and storage in REG_ORIGEM.
 * FormataCodigoMensal and LeCodigoMensal must undo each other. Reading reports refused text as 0,
 * which no valid text can give because number 0 is refused too.
 */
#include "framework/CodigoMensal.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Datas.h"

namespace {

TEST(CodigoMensalTest, PartesDoCodigo)
{
  struct Caso {
    WORD mesano;
    DWORD numero;
    DWORD codigo;
  };
  // Number 1 with month-year 949 is 4096 + 949 = 5045.
  const Caso casos[] = {
      {949, 1, 1u << 12 | 949},
      {2148, 0xFFFFF, 0xFFFFFu << 12 | 2148},
      {0, 0, 0},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(MontaCodigoMensal(caso.mesano, caso.numero), caso.codigo);
    EXPECT_EQ(GetMesAnoCodigoMensal(caso.codigo), caso.mesano);
    EXPECT_EQ(GetNumeroCodigoMensal(caso.codigo), caso.numero);
    // Starting at 1 makes the row of zeros prove that both outputs are really written.
    WORD mesano = 1;
    DWORD numero = 1;
    DesmontaCodigoMensal(caso.codigo, &mesano, &numero);
    EXPECT_EQ(mesano, caso.mesano);
    EXPECT_EQ(numero, caso.numero);
  }
  EXPECT_EQ(MontaCodigoMensalTexto("03/24", 15), MontaCodigoMensal(MontaMesAno(3, 2024), 15));
  DesmontaCodigoMensal(1, nullptr, nullptr);
}

TEST(CodigoMensalTest, Textos)
{
  struct Caso {
    WORD mes, ano;
    DWORD numero;
    const char* texto;
    const char* mesano;
  };
  // The number is padded to six digits but never cut, so the largest one, 1048575, prints seven.
  // The year has two digits, and the rows show where the century turns: 26 is read as 2026 and 27
  // as 1927.
  const Caso casos[] = {
      {3, 2024, 15, "0324-000015", "03/24"},
      {12, 2026, 1, "1226-000001", "12/26"},
      {1, 1927, 999999, "0127-999999", "01/27"},
      {1, 1927, 1048575, "0127-1048575", "01/27"},
  };
  for (const Caso& caso : casos) {
    const DWORD codigo = MontaCodigoMensal(MontaMesAno(caso.mes, caso.ano), caso.numero);
    EXPECT_EQ(FormataCodigoMensal(codigo), caso.texto);
    EXPECT_EQ(LeCodigoMensal(caso.texto), codigo) << caso.texto;
    char texto[TAMANHO_TEXTO_DATA];
    DWORD numero = 0;
    MesAnoCodigoMensalParaString(codigo, texto, &numero);
    EXPECT_STREQ(texto, caso.mesano);
    EXPECT_EQ(numero, caso.numero);
  }
}

TEST(CodigoMensalTest, CadaMesDaJanelaIdaEVolta)
{
  // The month-year doubles as the number, so both parts change at each step. A two-digit year that
  // stood for two years of the window would read back as another code and fail here.
  for (WORD mesano = GetMesAnoMinimo(); mesano <= GetMesAnoMaximo(); ++mesano) {
    const DWORD codigo = MontaCodigoMensal(mesano, mesano);
    ASSERT_EQ(LeCodigoMensal(FormataCodigoMensal(codigo)), codigo) << FormataCodigoMensal(codigo).Texto();
  }
}

TEST(CodigoMensalTest, LeituraRecusada)
{
  const char* const textos[] = {
      "1324-5",  // month 13
      "0024-5",  // month 0
      "0324-0",  // number 0
      "0324",    // no number
      "0324-",   // no number
      "03/24-5", // more than four characters before the '-'
      "ab24-5",
      "",
      nullptr,
  };
  for (const char* texto : textos)
    EXPECT_EQ(LeCodigoMensal(texto), 0u) << (texto ? texto : "(null)");
  // Leading blanks are skipped, and the number needs no zeros in front.
  EXPECT_EQ(LeCodigoMensal("  0324-15"), MontaCodigoMensal(MontaMesAno(3, 2024), 15));
}

// The number sits in the high bits, so comparing whole codes would sort by number first. In the
// first row the codes are 6244 and 9141, yet the first is greater because its month-year, 2148, is
// later than 949. The number decides between codes of one month.
TEST(CodigoMensalTest, ComparaPeloMesAnoAntes)
{
  struct Caso {
    WORD mesanoA;
    DWORD numeroA;
    WORD mesanoB;
    DWORD numeroB;
    int esperado;
  };
  const Caso casos[] = {
      {2148, 1, 949, 2, 1},  // the whole codes order the other way
      {949, 2, 2148, 1, -1},
      {1500, 7, 1500, 9, -1},
      {1500, 9, 1500, 7, 1},
      {1500, 7, 1500, 7, 0},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(ComparaCodigoMensal(MontaCodigoMensal(caso.mesanoA, caso.numeroA),
                                  MontaCodigoMensal(caso.mesanoB, caso.numeroB)),
              caso.esperado);
    // The overload that takes the parts separately must give the same order.
    EXPECT_EQ(ComparaCodigoMensal(caso.mesanoA, caso.numeroA, caso.mesanoB, caso.numeroB), caso.esperado);
  }
}

// Here palavra holds the whole monthly code, month-year included, which leaves the mesano field
// free for another value. 0xBEEF shows that it is carried through as it is.
TEST(CodigoMensalTest, FormaDeOrigem)
{
  REG_ORIGEM origem{};
  MontaOrigemCodigoMensal(&origem, 2114, 321, 0xBEEF);
  EXPECT_EQ(origem.palavra, MontaCodigoMensal(2114, 321));
  EXPECT_EQ(origem.mesano, 0xBEEF);
  WORD mesano = 0;
  DWORD numero = 0;
  WORD valor = 0;
  DesmontaOrigemCodigoMensal(origem.palavra, origem.mesano, &mesano, &numero, &valor);
  EXPECT_EQ(mesano, 2114);
  EXPECT_EQ(numero, 321u);
  EXPECT_EQ(valor, 0xBEEF);
  // Null is accepted for the destination, and below for each of the outputs.
  MontaOrigemCodigoMensal(nullptr, 1, 1, 1);
  DesmontaOrigemCodigoMensal(origem.palavra, origem.mesano, nullptr, nullptr, nullptr);
}

}  // namespace
