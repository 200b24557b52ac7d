/*
 * Checks the arithmetic, status handling and comparisons of a currency value kept as a 64-bit
 * count of ten-thousandths. The arithmetic cases build operands from that raw count, apply one
 * operator and compare both the stored integer and the status. An operand that is not valid, or a
 * result that does not fit, yields an amount of 0 and a status that tells why.
 */
#include "mfc/COleCurrency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr LONGLONG kMaximo = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kMinimo = std::numeric_limits<LONGLONG>::min();

// Goes through CY to set the raw count directly, so 15000 stands for 1.5. Setting the status last
// lets a case pair a non-zero amount with invalid or null.
COleCurrency Valor(LONGLONG dezMilesimos, COleCurrency::CurrencyStatus status = COleCurrency::valid)
{
  CY cy;
  cy.int64 = dezMilesimos;
  COleCurrency valor(cy);
  valor.SetStatus(status);
  return valor;
}

TEST(COleCurrency, UnidadesEFracao)
{
  // The amount is unidades * 10000 + fracao, each with its own sign: {1, -5000} gives 10000 - 5000
  // = 5000. A fraction of 10000 or -10000 is refused, leaving 0 and invalid.
  const struct {
    LONG unidades;
    LONG fracao;
    LONGLONG esperado;
    COleCurrency::CurrencyStatus status;
  } casos[] = {
      {12, 5000, 125000, COleCurrency::valid},
      {1, 2345, 12345, COleCurrency::valid},
      {-1, -5000, -15000, COleCurrency::valid},
      {0, -1, -1, COleCurrency::valid},
      {1, -5000, 5000, COleCurrency::valid},
      {std::numeric_limits<LONG>::max(), 9999, 21474836479999, COleCurrency::valid},
      {1, 10000, 0, COleCurrency::invalid},
      {1, -10000, 0, COleCurrency::invalid},
  };
  for (const auto& caso : casos) {
    const COleCurrency valor(caso.unidades, caso.fracao);
    EXPECT_EQ(valor.m_cur.int64, caso.esperado) << caso.unidades << " " << caso.fracao;
    EXPECT_EQ(valor.GetStatus(), caso.status) << caso.unidades << " " << caso.fracao;
  }
}

TEST(COleCurrency, AritmeticaExataETransbordamentoInvalida)
{
  using S = COleCurrency::CurrencyStatus;
  // kMaximo / 2 + 1 doubled passes the maximum by exactly one. The minimum has no positive
  // counterpart, so negating it or dividing it by -1 overflows. Quotients drop the remainder
  // toward zero, so -3 / 2 gives -1, and null wins when it meets invalid.
  const struct {
    const char* nome;
    COleCurrency resultado;
    LONGLONG esperado;
    S status;
  } casos[] = {
      {"soma", Valor(12345) + Valor(-345), 12000, COleCurrency::valid},
      {"diferenca", Valor(5) - Valor(7), -2, COleCurrency::valid},
      {"soma no limite", Valor(kMaximo - 1) + Valor(1), kMaximo, COleCurrency::valid},
      {"soma transborda", Valor(kMaximo) + Valor(1), 0, COleCurrency::invalid},
      {"diferenca transborda", Valor(kMinimo) - Valor(1), 0, COleCurrency::invalid},
      {"negacao do minimo transborda", -Valor(kMinimo), 0, COleCurrency::invalid},
      {"negacao", -Valor(15000), -15000, COleCurrency::valid},
      {"produto por LONG", Valor(125000) * 3, 375000, COleCurrency::valid},
      {"produto negativo", Valor(-15000) * 100, -1500000, COleCurrency::valid},
      {"produto transborda", Valor(kMaximo / 2 + 1) * 2, 0, COleCurrency::invalid},
      {"quociente trunca", Valor(7) / 2, 3, COleCurrency::valid},
      {"quociente negativo trunca para zero", Valor(-3) / 2, -1, COleCurrency::valid},
      {"quociente de centavos", Valor(1230000) / 100, 12300, COleCurrency::valid},
      {"divisao por zero", Valor(1) / 0, 0, COleCurrency::invalid},
      {"minimo por -1 transborda", Valor(kMinimo) / -1, 0, COleCurrency::invalid},
      {"operando invalido", Valor(1) + Valor(1, COleCurrency::invalid), 0, COleCurrency::invalid},
      {"operando nulo vence o invalido", Valor(1, COleCurrency::invalid) - Valor(1, COleCurrency::null), 0,
       COleCurrency::null},
      {"produto de nulo", Valor(1, COleCurrency::null) * 2, 0, COleCurrency::null},
      {"quociente de invalido", Valor(4, COleCurrency::invalid) / 2, 0, COleCurrency::invalid},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(caso.resultado.m_cur.int64, caso.esperado) << caso.nome;
    EXPECT_EQ(caso.resultado.GetStatus(), caso.status) << caso.nome;
  }
}

TEST(COleCurrency, OperadoresCompostos)
{
  // The raw amount runs 100000, 105000, 95000, 380000 and then 126666, as the division by 3 drops
  // its remainder.
  COleCurrency valor(10, 0);
  valor += COleCurrency(0, 5000);
  valor -= COleCurrency(1, 0);
  valor *= 4;
  valor /= 3;
  EXPECT_EQ(valor.m_cur.int64, 126666);
  EXPECT_EQ(valor.GetStatus(), COleCurrency::valid);
  valor += Valor(kMaximo);
  EXPECT_EQ(valor.GetStatus(), COleCurrency::invalid);
  valor = Valor(5);
  EXPECT_EQ(valor.GetStatus(), COleCurrency::valid);
  CY cy;
  cy.int64 = 9;
  // Marked invalid first, so the check below proves that assigning a CY makes the value valid
  // again.
  valor.SetStatus(COleCurrency::invalid);
  valor = cy;
  EXPECT_EQ(valor.GetStatus(), COleCurrency::valid);
  EXPECT_EQ(static_cast<CY>(valor).int64, 9);
}

TEST(COleCurrency, Comparacoes)
{
  EXPECT_TRUE(Valor(5) == Valor(5));
  // The status takes part in equality, even when the amounts match.
  EXPECT_FALSE(Valor(5) == Valor(5, COleCurrency::invalid));
  EXPECT_TRUE(Valor(5) != Valor(6));
  EXPECT_TRUE(Valor(-1) < Valor(0));
  EXPECT_TRUE(Valor(kMaximo) > Valor(kMinimo));
  // Halves compared as a whole: a low half with its top bit set is not negative.
  EXPECT_TRUE(Valor(0x80000000LL) > Valor(0x7FFFFFFFLL));
  EXPECT_TRUE(Valor(2) >= Valor(2));
}

}  // namespace
