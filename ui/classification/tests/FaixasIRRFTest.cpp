/*
 * Exercises the income-tax bracket functions directly on tables built in memory. A typed bracket
 * goes through ConsisteFaixa against the rows of a table, a whole table through ConsisteTabela,
 * and the lookups and the sort run on small tables of two periods. Brackets come from the Faixa
 * helper or from TabelaIRRF2026, with amounts in cents and days in compact form. The tests share
 * no mutable state, so their order does not matter.
 */
#include "ui/classification/FaixasIRRF.h"

#include <gtest/gtest.h>

#include "TabelasPublicadas.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// Value initialisation leaves the fields not set here at zero, among them parcelaDeduzir. A fim of
// 0 means the period is open-ended.
REG_FAIXA_IRRF Faixa(WORD inicio, WORD fim, long long deCentavos, long long ateCentavos,
                                  long long aliquotaCentesimos = 1500)
{
  REG_FAIXA_IRRF faixa{};
  faixa.inicio = inicio;
  faixa.fim = fim;
  faixa.valorDe = Centavos(deCentavos);
  faixa.valorAte = Centavos(ateCentavos);
  // The rate goes through the cents conversion because it has two decimals as well: 1500 is stored
  // as 150000, which reads as 15.0000 %.
  faixa.aliquota = Centavos(aliquotaCentesimos);
  return faixa;
}

// DEZ08 and JAN09 are neighbouring days, so a bracket closed on the first and one opened on the
// second touch without sharing a day.
const WORD JAN08 = DataCompacta(1, 1, 2008);
const WORD DEZ08 = DataCompacta(31, 12, 2008);
const WORD JAN09 = DataCompacta(1, 1, 2009);
const WORD JUN09 = DataCompacta(30, 6, 2009);

struct CasoConsiste {
  const char* nome;
  std::vector<REG_FAIXA_IRRF> tabela;
  REG_FAIXA_IRRF nova;
  // Index in tabela of the row being edited, or -1 for a new one. The edited row must not be
  // compared with itself, or saving it unchanged would count as an overlap.
  int alterada;
  ProblemaFaixa esperado;
};

TEST(FaixasIRRF, ConsisteFaixaRecusaComAMensagemDaPrimeiraRegraQueFalha)
{
  const auto existente = Faixa(JAN08, 0, 0, 143459);
  const auto encerrada = Faixa(JAN08, DEZ08, 0, 143459);
  // Period and bounds are valid here, so the refusal can come only from the negative deduction.
  auto negativa = Faixa(JAN09, 0, 0, 100000);
  negativa.parcelaDeduzir = Centavos(-1);
  auto aliquota = [](long long centesimos) { return Faixa(JAN09, 0, 0, 1000, centesimos); };
  auto aliquotaDezMilesimos = Faixa(JAN09, 0, 0, 1000);
  // Set on the raw field because Centavos moves in steps of 100 units and cannot express the
  // fourth decimal.
  aliquotaDezMilesimos.aliquota.int64 = 1000001;   // 100,0001

  // Both bounds belong to the bracket: against a row ending at 143459, a new one starting at
  // 143459 overlaps and one starting at 143460 does not. An overlap needs values and periods to
  // cross together. In the case that edits index 1, row 1 is skipped and the clash is with row 0,
  // from 100000 to 143459.
  const CasoConsiste casos[] = {
      {"valor final abaixo do inicial", {}, Faixa(JAN09, 0, 2000, 1999), -1, ProblemaFaixa::ValorFinalMenor},
      {"valor final igual ao inicial", {}, Faixa(JAN09, 0, 2000, 2000), -1, ProblemaFaixa::Nenhum},
      {"fim antes do inicio", {}, Faixa(JAN09, DEZ08, 0, 1000), -1, ProblemaFaixa::FimAntesDoInicio},
      {"fim zero e aberto", {}, Faixa(JAN09, 0, 0, 1000), -1, ProblemaFaixa::Nenhum},
      {"aliquota 100,00 aceita", {}, aliquota(10000), -1, ProblemaFaixa::Nenhum},
      {"aliquota 100,01 recusada", {}, aliquota(10001), -1, ProblemaFaixa::AliquotaAcimaDe100},
      {"aliquota 100,0001 recusada", {}, aliquotaDezMilesimos, -1, ProblemaFaixa::AliquotaAcimaDe100},
      {"valor negativo recusado", {}, negativa, -1, ProblemaFaixa::ValorNegativo},
      {"aliquota negativa recusada", {}, aliquota(-100), -1, ProblemaFaixa::ValorNegativo},
      {"nova faixa sobre faixa aberta", {existente}, Faixa(JAN09, 0, 0, 149915), -1, ProblemaFaixa::Sobreposta},
      {"nova faixa depois do fim da outra", {encerrada}, Faixa(JAN09, 0, 0, 149915), -1, ProblemaFaixa::Nenhum},
      {"fim do periodo digitado cai na outra", {Faixa(JAN09, 0, 0, 1000)}, Faixa(JAN08, JUN09, 500, 800), -1,
       ProblemaFaixa::Sobreposta},
      {"valores sem intersecao no mesmo periodo", {existente}, Faixa(JAN08, 0, 143460, 200000), -1,
       ProblemaFaixa::Nenhum},
      {"limite comum conta como sobreposto", {existente}, Faixa(JAN08, 0, 143459, 200000), -1,
       ProblemaFaixa::Sobreposta},
      {"alterar a faixa para os proprios valores", {existente}, existente, 0, ProblemaFaixa::Nenhum},
      {"alterar uma faixa sobre a outra", {existente, Faixa(JAN08, 0, 143460, 200000)}, Faixa(JAN08, 0, 100000, 200000), 1,
       ProblemaFaixa::Sobreposta},
      // Mended: a typed range holding a whole bracket, with neither end inside it, was accepted.
      {"faixa digitada contem outra inteira", {Faixa(JAN08, 0, 100000, 150000)}, Faixa(JAN08, 0, 50000, 300000), -1,
       ProblemaFaixa::Sobreposta},
      // Mended: an open-ended typed period starting before a bracket was not seen as overlapping it.
      {"periodo aberto digitado comeca antes da outra", {Faixa(JAN09, JUN09, 0, 1000)}, Faixa(JAN08, 0, 0, 1000), -1,
       ProblemaFaixa::Sobreposta},
  };
  for (const CasoConsiste& caso : casos)
    EXPECT_EQ(ConsisteFaixa(caso.nova, caso.tabela, caso.alterada), caso.esperado) << caso.nome;
}

TEST(FaixasIRRF, TabelaPublicadaDe2026NaoTemSobreposicaoEUmaTabelaSobrepostaEhApontada)
{
  const auto tabela = TabelaIRRF2026();
  EXPECT_EQ(ConsisteTabela(tabela), ProblemaFaixa::Nenhum);
  auto sobreposta = tabela;
  // The extra row, 3,000.00 to 3,100.00 from June, lies inside the published bracket of 2,826.66
  // to 3,751.05, which is open-ended and so still in force then.
  sobreposta.push_back(Faixa(DataCompacta(1, 6, 2026), 0, 300000, 310000));
  EXPECT_EQ(ConsisteTabela(sobreposta), ProblemaFaixa::Sobreposta);
}

TEST(FaixasIRRF, BuscaFaixaTomaAPrimeiraQueCobreValorEData)
{
  // Two periods with two brackets each. The same base can fall in different brackets by date:
  // 143460 is in row 1 on DEZ08 but in row 2 on JAN09.
  const std::vector<REG_FAIXA_IRRF> tabela = {
      Faixa(JAN08, DEZ08, 0, 143459, 0), Faixa(JAN08, DEZ08, 143460, 9999999999LL, 1500),
      Faixa(JAN09, 0, 0, 149915, 0),     Faixa(JAN09, 0, 149916, 9999999999LL, 750),
  };
  struct Caso {
    const char* nome;
    long long baseCentavos;
    WORD data;
    int esperada;   // index, -1 none
  } const casos[] = {
      {"primeira faixa no seu primeiro dia", 0, JAN08, 0},
      {"limite superior incluido", 143459, DEZ08, 0},
      {"um centavo acima vai para a seguinte", 143460, DEZ08, 1},
      {"mesma base na tabela de 2009", 143460, JAN09, 2},
      {"faixa aberta vale depois", 149916, DataCompacta(1, 1, 2026), 3},
      {"data anterior a toda a tabela", 100, DataCompacta(31, 12, 2007), -1},
  };
  for (const Caso& caso : casos) {
    const auto* achada = BuscaFaixa(tabela, Centavos(caso.baseCentavos), caso.data);
    // The lookup has to return a pointer into the vector it was given, since the index is found by
    // subtracting the start of the data. A null pointer is mapped to -1 before that subtraction.
    EXPECT_EQ(achada == nullptr ? -1 : static_cast<int>(achada - tabela.data()), caso.esperada) << caso.nome;
  }
  // By date alone, rows 0 and 1 have ended by June 2009, so row 2 is the first match. By value
  // alone, rows 1 and 2 both cover 143460 and the earlier one is returned.
  EXPECT_EQ(BuscaFaixaPorData(tabela, JUN09), &tabela[2]);
  EXPECT_EQ(BuscaFaixaPorValor(tabela, Centavos(143460)), &tabela[1]);
}

TEST(FaixasIRRF, OrdenaPorInicioEDepoisPorValorInicial)
{
  // Both keys are out of order on purpose: a 2009 row comes first, and within each year the higher
  // bracket precedes the lower.
  std::vector<REG_FAIXA_IRRF> faixas = {
      Faixa(JAN09, 0, 149916, 200000), Faixa(JAN08, DEZ08, 143460, 200000), Faixa(JAN09, 0, 0, 149915),
      Faixa(JAN08, DEZ08, 0, 143459),
  };
  OrdenaFaixas(faixas);
  EXPECT_EQ(faixas[0].inicio, JAN08);
  // The unary plus yields a temporary copy, so the assertion macro does not bind a reference to
  // the field of the record.
  EXPECT_EQ(+faixas[0].valorDe.int64, 0);
  EXPECT_EQ(+faixas[1].valorDe.int64, Centavos(143460).int64);
  EXPECT_EQ(faixas[2].inicio, JAN09);
  EXPECT_EQ(+faixas[2].valorDe.int64, 0);
  EXPECT_EQ(+faixas[3].valorDe.int64, Centavos(149916).int64);
}

}  // namespace
