// The field forms of the withholding return: fixed widths, zero-filled
// numbers, blank-filled texts, digits only, cents cut.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "reportserver/accounting/CamposDIRF.h"

namespace {

TEST(CamposDIRFTest, NumerosOcupamALarguraComZerosEPerdemADireita)
{
  const struct {
    LONGLONG valor;
    std::size_t largura;
    const char* esperado;
  } casos[] = {
      {42, 8, "00000042"},      {0, 4, "0000"},          {2010, 4, "2010"},
      {-5, 4, "-005"},          {123456, 4, "1234"},     {-123456, 4, "-123"},
      {std::numeric_limits<LONGLONG>::min(), 20, "-9223372036854775808"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.valor);
    EXPECT_EQ(CampoNumero(caso.valor, caso.largura), caso.esperado);
  }
}

TEST(CamposDIRFTest, TextosCompletadosComBrancosECortadosNaLargura)
{
  EXPECT_EQ(CampoTexto("DIRF", 6), "DIRF  ");
  EXPECT_EQ(CampoTexto("", 3), "   ");
  EXPECT_EQ(CampoTexto(std::string(70, 'x'), 60), std::string(60, 'x'));
}

TEST(CamposDIRFTest, SoOsDigitosContam)
{
  const struct {
    const char* texto;
    LONGLONG esperado;
  } casos[] = {
      {"12.345.678/0001-95", 12345678000195},
      {"(11) 3333-4444", 1133334444},
      {"", 0},
      {"sem numero", 0},
      // More digits than the number holds: the ones that fit, never a wrap.
      {"99999999999999999999999", 999999999999999999},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(ApenasDigitos(caso.texto), caso.esperado);
  }
}

TEST(CamposDIRFTest, ValoresEmCentavosTruncados)
{
  EXPECT_EQ(CampoCentavos(CY{.int64 = 1234567}), "000000000012345");  // 123,4567
  EXPECT_EQ(CampoCentavos(CY{.int64 = 99}), "000000000000000");       // below one cent
  EXPECT_EQ(CampoCentavos(CY{.int64 = 0}), "000000000000000");
}

}  // namespace
