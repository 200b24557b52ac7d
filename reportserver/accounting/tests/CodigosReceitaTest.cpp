// Revenue codes and bases supplied where the invoice or entry lacks them.
#include <gtest/gtest.h>

#include "reportserver/accounting/CodigosReceita.h"

namespace {

// Amounts are CY integers in ten-thousandths of a real, so 6,50 is written 65000 and 150 * REAIS
// is 1500000.
constexpr LONGLONG REAIS = 10000;

TEST(CodigosReceitaTest, CodigoDeQuatroDigitos)
{
  EXPECT_TRUE(CodigoOK("1708"));
  EXPECT_TRUE(CodigoOK("0588"));
  // The last three are four characters long, so a length check alone would let them through: a
  // letter, a leading blank and a sign inside.
  for (const char* invalido : {"", "170", "17080", "17a8", " 170", "17-8"}) {
    SCOPED_TRACE(invalido);
    EXPECT_FALSE(CodigoOK(invalido));
  }
}

TEST(CodigosReceitaTest, IrrfSemCodigoPeloTipoDoBeneficiario)
{
  // A blank person type takes the individual's code, 0588, as 'F' does.
  for (const auto& [tipoPessoa, codigo] : {std::pair{'J', "1708"}, std::pair{'F', "0588"}, std::pair{' ', "0588"}}) {
    SCOPED_TRACE(tipoPessoa);
    ImpostosRetidos impostos{};
    impostos[IMPOSTO_IRRF].valor.int64 = 150 * REAIS;
    CorrigeCodigosBases(impostos, tipoPessoa, CY{.int64 = 10000 * REAIS});
    EXPECT_EQ(impostos[IMPOSTO_IRRF].codigo, codigo);
    EXPECT_EQ(impostos[IMPOSTO_IRRF].base.int64, 10000 * REAIS) << "the gross value as the base";
  }
}

TEST(CodigosReceitaTest, BaseSemValorCalculadaPelaAliquota)
{
  const struct {
    ImpostoRetido imposto;
    LONGLONG valor;
    const char* codigo;
    LONGLONG base;
  } casos[] = {
      {IMPOSTO_PIS, 65000, "5979", 1000 * REAIS},     // 6,50 at 0,65 %
      {IMPOSTO_COFINS, 300000, "5960", 1000 * REAIS}, // 30,00 at 3 %
      {IMPOSTO_CSLL, 100000, "5987", 1000 * REAIS},   // 10,00 at 1 %
      {IMPOSTO_PCC, 465000, "5952", 1000 * REAIS},    // 46,50 at 4,65 %
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    ImpostosRetidos impostos{};
    impostos[caso.imposto].valor.int64 = caso.valor;
    // The gross value passed is zero, so the expected base can come only from the tax and its
    // rate: 65000 / 0,0065 = 10000000, which is 1000 reais.
    CorrigeCodigosBases(impostos, 'J', CY{});
    EXPECT_EQ(impostos[caso.imposto].codigo, caso.codigo);
    EXPECT_EQ(impostos[caso.imposto].base.int64, caso.base);
  }
}

TEST(CodigosReceitaTest, OQueVeioCertoFicaEOQueNaoFoiRetidoNaoMuda)
{
  ImpostosRetidos impostos{};
  impostos[IMPOSTO_IRRF] = {"3208", CY{.int64 = 15 * REAIS}, CY{.int64 = 200 * REAIS}};
  impostos[IMPOSTO_PIS] = {"", CY{}, CY{}};
  // The gross of 999 differs from the base of 200 already there, so an overwritten base would
  // show. The PIS line has no value withheld and must gain neither code nor base.
  CorrigeCodigosBases(impostos, 'J', CY{.int64 = 999 * REAIS});
  EXPECT_EQ(impostos[IMPOSTO_IRRF].codigo, "3208");
  EXPECT_EQ(impostos[IMPOSTO_IRRF].base.int64, 200 * REAIS);
  EXPECT_EQ(impostos[IMPOSTO_PIS].codigo, "");
  EXPECT_EQ(impostos[IMPOSTO_PIS].base.int64, 0);
}

}  // namespace
