/*
 * Checks how the days up to a given end date are split for issued documents: one long range from
 * day 0, then one range for each later calendar month. ConfereCobertura walks a result and checks
 * that its ranges join without gap or overlap. The table test runs it on chosen end dates next to
 * the expected count, and the other tests pin exact bounds. A bound of 0 stands for an open end on
 * that side.
 */
#include "reportserver/core/FaixasDeEmissao.h"

#include <gtest/gtest.h>

#include "framework/Datas.h"

namespace {

WORD Dia(WORD dia, WORD mes, WORD ano) { return MontaData(dia, mes, ano); }

// Every day from 1 to `ateODia` (or to the last compact date) falls in
// exactly one range, the ranges ascend, and each range but the first is one
// calendar month.
void ConfereCobertura(WORD ateODia, bool ultimaAberta)
{
  const std::vector<FaixaDeEmissao> faixas = FaixasDeEmissao(ateODia, ultimaAberta);
  // Has to stop here on an empty result, since front() and back() below need at least one range.
  ASSERT_FALSE(faixas.empty());
  EXPECT_EQ(faixas.front().primeiroDia, 0);
  for (std::size_t i = 1; i < faixas.size(); ++i) {
    EXPECT_EQ(faixas[i].primeiroDia, faixas[i - 1].ultimoDia + 1) << i;
    WORD dia = 0, mes = 0, ano = 0;
    DesmontaData(faixas[i].primeiroDia, &dia, &mes, &ano);
    EXPECT_EQ(dia, 1) << i;
    // An open last range ends in 0, which has no month to compare with that of its first day.
    const bool abertaNoFim = ultimaAberta && i + 1 == faixas.size();
    if (!abertaNoFim) {
      EXPECT_EQ(DataParaMesAno(faixas[i].ultimoDia), DataParaMesAno(faixas[i].primeiroDia)) << i;
    }
  }
  EXPECT_EQ(faixas.back().ultimoDia, ultimaAberta ? 0 : ateODia);
}

TEST(FaixasDeEmissaoTest, CobremTodosOsDiasEmMesesInteiros)
{
  struct Caso {
    const char* nome;
    WORD ateODia;
    bool ultimaAberta;
    std::size_t faixas;
  };
  // The usual count is the months kept apart plus the range before them. For 15/2/1927 it is 3:
  // the range from day 0, January and February.
  const Caso casos[] = {
      {"meio de novembro", Dia(30, 11, 2026), false, MESES_DE_EMISSAO_APARTE + 1},
      {"primeiro dia do mes", Dia(1, 11, 2026), false, MESES_DE_EMISSAO_APARTE + 1},
      {"ultimo dia das datas, aberta", Dia(31, 12, 2026), true, MESES_DE_EMISSAO_APARTE + 1},
      {"fevereiro bissexto", Dia(29, 2, 2024), false, MESES_DE_EMISSAO_APARTE + 1},
      // Years run from 1927 to 2026: before the first month of 1927 none is cut.
      {"segundo mes das datas", Dia(15, 2, 1927), false, 3},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(FaixasDeEmissao(caso.ateODia, caso.ultimaAberta).size(), caso.faixas);
    ConfereCobertura(caso.ateODia, caso.ultimaAberta);
  }
}

TEST(FaixasDeEmissaoTest, SemDiaFinalUmaFaixaAbertaNasDuasPontas)
{
  const std::vector<FaixaDeEmissao> esperadas = {FaixaDeEmissao{0, 0}};
  EXPECT_EQ(FaixasDeEmissao(0, false), esperadas);
  EXPECT_EQ(FaixasDeEmissao(0, true), esperadas);
}

TEST(FaixasDeEmissaoTest, UltimoMesVaiAteODia)
{
  const std::vector<FaixaDeEmissao> faixas = FaixasDeEmissao(Dia(30, 11, 2026), false);
  EXPECT_EQ(faixas.back(), (FaixaDeEmissao{Dia(1, 11, 2026), Dia(30, 11, 2026)}));
  EXPECT_EQ(faixas[faixas.size() - 2], (FaixaDeEmissao{Dia(1, 10, 2026), Dia(31, 10, 2026)}));
  // December 2016 to November 2026 are 120 single months, so the first range ends on 30/11/2016.
  // The cast is needed because the subtraction yields an int, which braces would refuse to narrow.
  EXPECT_EQ(faixas.front(), (FaixaDeEmissao{0, static_cast<WORD>(Dia(1, 12, 2016) - 1)}));
}

}  // namespace
