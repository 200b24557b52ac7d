/*
 * Checks CalculaINSS from two sides: fixed cases compare each step and the text that explains it,
 * then a second formula in whole centavos recomputes the withheld value under the 2026 ceiling.
 * Amounts are written in centavos and pass through Centavos before they are compared, so 1100
 * stands for the 11.00 % rate.
 */
#include "ui/classification/CalculoINSS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TabelasPublicadas.h"

namespace {

// The rule as the social security states it for an individual contributor:
// 11 % of what the payment adds to the month's contribution salary, which
// the ceiling bounds together with what other companies and this one paid
// before. Half a cent rounds up.
long long INSSIndependente(long long teto, long long outras, long long retido, long long bruto)
{
  // Works back from the tax withheld to the pay it was taken on: 11000 gives 100000. The division
  // truncates, so the cases use withheld amounts that are multiples of 11.
  const long long pagoAntes = retido * 100 / 11;
  // Other companies' pay can exceed the ceiling together with this one's; the clamp keeps the
  // remaining base from going negative.
  const long long saldo = std::max(0LL, teto - outras - pagoAntes);
  const long long baseAgora = std::min(saldo, bruto);
  // Adding 50 before dividing by 100 rounds half a cent up: a base of 123457 gives 1358027, then
  // 13580 centavos.
  return (baseAgora * 11 + 50) / 100;
}

// The inputs come first, then the expected steps in centavos, then the expected text of each step.
struct CasoINSS {
  const char* nome;
  long long teto, outras, retido, bruto;
  long long pagoNoMes, saldo, valor;
  const char* dicaPago;
  const char* dicaSaldo;
  const char* dicaValor;
};

TEST(CalculoINSS, PassosEDicasDoCalculoDentroDoTeto)
{
  // With 3,000.00 as ceiling, 1,000.00 paid elsewhere and 110.00 withheld, 1,000.00 is left, so a
  // gross of 1,500.00 still withholds 110.00. When others paid 2,500.00, the same 110.00 would
  // mean 1,000.00 paid here, but the month's payment is cut to the 500.00 that remained and its
  // text becomes that subtraction.
  const CasoINSS casos[] = {
      {"bruto abaixo do saldo", 300000, 100000, 11000, 80000, 100000, 100000, 8800, "110,00 / (11,00 / 100)",
       "3.000,00 - (1.000,00 + 1.000,00)", "800,00 * 11,00"},
      {"bruto acima do saldo", 300000, 100000, 11000, 150000, 100000, 100000, 11000, "110,00 / (11,00 / 100)",
       "3.000,00 - (1.000,00 + 1.000,00)", "1.000,00 * 11,00"},
      {"bruto igual ao saldo", 300000, 100000, 11000, 100000, 100000, 100000, 11000, "110,00 / (11,00 / 100)",
       "3.000,00 - (1.000,00 + 1.000,00)", "1.000,00 * 11,00"},
      {"outras empresas ja no teto", 300000, 300000, 0, 100000, 0, 0, 0, "0,00", "0,00", "0,00"},
      {"pago no mes passa do que resta", 300000, 250000, 11000, 100000, 50000, 0, 0, "3.000,00 - 2.500,00", "0,00",
       "0,00"},
      {"nada retido no mes", 300000, 0, 0, 120000, 0, 300000, 13200, "0,00", "3.000,00 - (0,00 + 0,00)",
       "1.200,00 * 11,00"},
  };
  for (const CasoINSS& caso : casos) {
    const DadosINSS dados{Centavos(caso.teto), Centavos(caso.outras), Centavos(caso.retido), Centavos(1100),
                          Centavos(caso.bruto)};
    const CalculoINSS calculo = CalculaINSS(dados, CY{});
    EXPECT_EQ(calculo.pagoNoMes.valor.int64, Centavos(caso.pagoNoMes).int64) << caso.nome;
    EXPECT_EQ(calculo.saldo.valor.int64, Centavos(caso.saldo).int64) << caso.nome;
    EXPECT_EQ(calculo.valorReter.valor.int64, Centavos(caso.valor).int64) << caso.nome;
    EXPECT_STREQ(calculo.pagoNoMes.dica, caso.dicaPago) << caso.nome;
    EXPECT_STREQ(calculo.saldo.dica, caso.dicaSaldo) << caso.nome;
    EXPECT_STREQ(calculo.valorReter.dica, caso.dicaValor) << caso.nome;
    EXPECT_STREQ(calculo.teto.dica, std::string(TextoValor(Centavos(caso.teto))).c_str()) << caso.nome;
  }
}

TEST(CalculoINSS, TetoDe2026ConfereComOCalculoIndependente)
{
  // Gross amounts sit at the ceiling and one centavo above it. With other companies one centavo
  // short of it, the base left is 1 centavo, whose 11 % rounds to zero.
  struct Caso {
    long long outras, retido, bruto;
  } const casos[] = {
      {0, 0, 100000},        {0, 0, TETO_INSS_2026},     {0, 0, TETO_INSS_2026 + 1},   {0, 0, 1500000},
      {500000, 0, 500000},   {TETO_INSS_2026, 0, 10000}, {TETO_INSS_2026 - 1, 0, 10000}, {0, 33000, 700000},
      {200000, 22000, 123457}, {100000, 55000, 654321},
  };
  for (const Caso& caso : casos) {
    const DadosINSS dados{Centavos(TETO_INSS_2026), Centavos(caso.outras), Centavos(caso.retido), Centavos(1100),
                          Centavos(caso.bruto)};
    EXPECT_EQ(CalculaINSS(dados, CY{}).valorReter.valor.int64,
              Centavos(INSSIndependente(TETO_INSS_2026, caso.outras, caso.retido, caso.bruto)).int64)
        << "outras " << caso.outras << " retido " << caso.retido << " bruto " << caso.bruto;
  }
}

}  // namespace
