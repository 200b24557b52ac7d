// Monthly and yearly totals of the withheld taxes per beneficiary and
// code, and the rule that decides who is declared.
#include <gtest/gtest.h>

#include <limits>

#include "framework/Datas.h"
#include "reportserver/accounting/TotaisRetencao.h"

namespace {

// Amounts are integers in ten-thousandths of a real, so 1 real is 10000 and one centavo is 100.
constexpr LONGLONG REAIS = 10000;

// The deductions go into both the total and its first part, d1, so a test can check that the two
// are kept in step.
ItemRetencao Item(LONG cfrt, const char* codigo, WORD data, LONGLONG base, LONGLONG imposto, LONGLONG deducoes = 0)
{
  ItemRetencao item;
  item.cfrt = cfrt;
  item.codigo = codigo;
  item.data = data;
  item.base.int64 = base;
  item.imposto.int64 = imposto;
  item.deducoes.int64 = deducoes;
  item.d1.int64 = deducoes;
  return item;
}

// March gets 1000 + 500 = 1500 of base and 15 + 7 = 22 of tax; May's 200 and 3 reach only the
// year, which ends at 1700 and 25. With totals by month the year is kept as period 13, after
// December. April received nothing, so its lookup must give null and not a zeroed total.
TEST(TotaisRetencaoTest, MesEAnoSomamBaseEImposto)
{
  CTotaisRetencao totais(PeriodoTotais::Mes);
  totais.Adiciona(Item(7, "1708", MontaData(3, 3, 2009), 1000 * REAIS, 15 * REAIS), 'J');
  totais.Adiciona(Item(7, "1708", MontaData(20, 3, 2009), 500 * REAIS, 7 * REAIS), 'J');
  totais.Adiciona(Item(7, "1708", MontaData(5, 5, 2009), 200 * REAIS, 3 * REAIS), 'J');
  const TotalRetencao* marco = totais.Procura("1708", 7, 3);
  ASSERT_NE(marco, nullptr);
  EXPECT_EQ(marco->base.int64, 1500 * REAIS);
  EXPECT_EQ(marco->imposto.int64, 22 * REAIS);
  const TotalRetencao* ano = totais.Procura("1708", 7, totais.PeriodoAno());
  ASSERT_NE(ano, nullptr);
  EXPECT_EQ(ano->periodo, 13);
  EXPECT_EQ(ano->base.int64, 1700 * REAIS);
  EXPECT_EQ(ano->imposto.int64, 25 * REAIS);
  EXPECT_EQ(totais.Procura("1708", 7, 4), nullptr);
}

// A legal entity's month keeps its largest deduction; a natural person's
// takes the last one; the year follows the month's changes.
TEST(TotaisRetencaoTest, DeducoesDoMesSubstituidasEAcompanhadasNoAno)
{
  // Both cases add 300 and then 100 within June. Summing would give 400, which neither kind of
  // person may show.
  const struct {
    char tipoPessoa;
    LONGLONG mes;
  } casos[] = {{'J', 300 * REAIS}, {'F', 100 * REAIS}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipoPessoa);
    CTotaisRetencao totais(PeriodoTotais::MesAno);
    totais.Adiciona(Item(3, "0588", MontaData(2, 6, 2009), 0, REAIS, 300 * REAIS), caso.tipoPessoa);
    totais.Adiciona(Item(3, "0588", MontaData(9, 6, 2009), 0, REAIS, 100 * REAIS), caso.tipoPessoa);
    const TotalRetencao* junho = totais.Procura("0588", 3, MontaMesAno(6, 2009));
    ASSERT_NE(junho, nullptr);
    EXPECT_EQ(junho->deducoes.int64, caso.mes);
    EXPECT_EQ(junho->d1.int64, caso.mes) << "part 1 goes with the deductions kept";
    // With totals by month and year the yearly total sits under period 65535. For 'F' it must drop
    // from 300 to 100 when June does, so the year has to take the difference and not each new
    // deduction.
    EXPECT_EQ(totais.Procura("0588", 3, 65535)->deducoes.int64, caso.mes);
  }
}

// Beneficiaries and codes that formatted digits would have run together
// or overflowed stay apart.
TEST(TotaisRetencaoTest, ChavesNaoColidem)
{
  // Beneficiary 10 with code "0123" and beneficiary 100 with code "123" both read "100123" when
  // joined as digits. The taxes 1, 2, 4 and 8 are distinct powers of two, so any merged keys would
  // show as a sum that matches none of them.
  CTotaisRetencao totais(PeriodoTotais::MesAno);
  const LONG grande = std::numeric_limits<LONG>::max();
  const WORD data = MontaData(1, 12, 2009);
  totais.Adiciona(Item(grande, "9999", data, 0, 1 * REAIS), 'J');
  totais.Adiciona(Item(grande - 1, "9999", data, 0, 2 * REAIS), 'J');
  totais.Adiciona(Item(10, "0123", data, 0, 4 * REAIS), 'J');
  totais.Adiciona(Item(100, "123", data, 0, 8 * REAIS), 'J');
  const WORD mes = MontaMesAno(12, 2009);
  EXPECT_EQ(totais.Procura("9999", grande, mes)->imposto.int64, 1 * REAIS);
  EXPECT_EQ(totais.Procura("9999", grande - 1, mes)->imposto.int64, 2 * REAIS);
  EXPECT_EQ(totais.Procura("0123", 10, mes)->imposto.int64, 4 * REAIS);
  EXPECT_EQ(totais.Procura("123", 100, mes)->imposto.int64, 8 * REAIS);
  // Four separate keys, each with one entry for the month and one for the year.
  EXPECT_EQ(totais.Todos().size(), 8u);
}

TEST(TotaisRetencaoTest, QuemEDeclarado)
{
  // Without tax withheld, a natural person is declared only above 6.000,00: the exact limit stays
  // out and one centavo more goes in. A legal entity without tax stays out whatever its base. The
  // smallest tax, one ten-thousandth, is enough for either kind.
  const struct {
    LONGLONG base;
    LONGLONG imposto;
    char tipoPessoa;
    bool declarado;
  } casos[] = {
      {5000 * REAIS, 0, 'F', false},
      {6000 * REAIS, 0, 'F', false},
      {6000 * REAIS + 100, 0, 'F', true},  // 6.000,01
      {900000 * REAIS, 0, 'J', false},     // a legal entity without tax withheld
      {10 * REAIS, 1, 'J', true},
      {10 * REAIS, 1, 'F', true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(::testing::Message() << caso.base << " " << caso.tipoPessoa);
    TotalRetencao ano;
    ano.base.int64 = caso.base;
    ano.imposto.int64 = caso.imposto;
    EXPECT_EQ(Declaravel(ano, caso.tipoPessoa), caso.declarado);
  }
}

// Numbers outside 1 to 13 must give an empty string and not null, which EXPECT_STREQ tells apart.
TEST(TotaisRetencaoTest, NomesDosMeses)
{
  EXPECT_STREQ(NomeMes(1), "JAN");
  EXPECT_STREQ(NomeMes(5), "MAI");
  EXPECT_STREQ(NomeMes(12), "DEZ");
  EXPECT_STREQ(NomeMes(13), "TOTAL");
  EXPECT_STREQ(NomeMes(0), "");
  EXPECT_STREQ(NomeMes(14), "");
}

}  // namespace
