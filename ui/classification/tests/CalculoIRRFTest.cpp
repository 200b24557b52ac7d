/*
 * Runs CalculaIRRF on the 2026 table and compares it with the same tax worked out in whole
 * centavos. The fixture holds the table and a rule with the minimum, and Dados builds the month's
 * figures for each call. The calculation reads and writes CamposIRRF and also stores the deduction
 * per dependant in the rule, so the tests look at both afterwards.
 */
#include "ui/classification/CalculoIRRF.h"

#include <gtest/gtest.h>

#include "TabelasPublicadas.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// The monthly tax as the published table states it: the base times the
// bracket's rate, half a cent up, less the bracket's amount to deduct.
long long IRIndependente(long long base)
{
  // The first bracket whose limit holds the base wins, so the rows must ascend; a negative limit
  // marks the open-ended one. Rates are in tenths of a percent: 256200 at 75 gives 19215 after
  // rounding, less 18216 leaves 999.
  for (const FaixaPublicada& faixa : IRRF_2026)
    if (faixa.ateCentavos < 0 || base <= faixa.ateCentavos)
      return (base * faixa.aliquotaDecimos + 500) / 1000 - faixa.deduzirCentavos;
  return 0;
}

// A base whose tax falls exactly on half a cent rounds by the currency
// rules, not the table's: the cases keep clear of them.
bool EmpateDeMeioCentavo(long long base)
{
  // Uses the same bracket search as IRIndependente. At 7.5 %, a base of 2,562.20 yields exactly
  // 192.165, which is such a tie.
  for (const FaixaPublicada& faixa : IRRF_2026)
    if (faixa.ateCentavos < 0 || base <= faixa.ateCentavos) return base * faixa.aliquotaDecimos % 1000 == 500;
  return false;
}

class CalculoIRRFTest : public ::testing::Test {
protected:
  CalculoIRRFTest() : tabela_(TabelaIRRF2026()) { regra_.valorMinimo = Centavos(MINIMO_IRRF); }

  // The defaults leave earlier payments and the deductions passed here at zero, so the base equals
  // the gross amount.
  DadosIRRF Dados(long long brutoCentavos, int dependentes = 0, long long inss = 0, long long retido = 0,
                  long long pagoNoMes = 0) const
  {
    DadosIRRF dados;
    dados.totalPagoMes = Centavos(pagoNoMes);
    dados.servicoAtual = Centavos(brutoCentavos);
    dados.inssDeduzir = Centavos(inss);
    dados.irrfRetidoMes = Centavos(retido);
    dados.dependentes = dependentes;
    dados.data = DataCompacta(15, 3, 2026);
    dados.tabela = tabela_;
    return dados;
  }

  std::vector<REG_FAIXA_IRRF> tabela_;
  // Starts zeroed because a test checks that the deduction per dependant stays 0 when no bracket
  // is found.
  REG_REGRA_RETENCAO regra_{};
};

TEST_F(CalculoIRRFTest, TabelaDe2026NasBordasDasFaixasConfereComOCalculoIndependente)
{
  // Pairs such as 242880 and 242881 are the last centavo of a bracket and the first of the next.
  // 256206 and 256207 straddle the minimum instead: their taxes are 9.99 and 10.00.
  const long long bases[] = {
      0,      100000, 242880, 242881, 256200, 256206, 256207, 282665, 282666, 300000, 375105,
      375106, 400000, 466468, 466469, 500000, 735000, 1000000, 2500033,
  };
  for (const long long base : bases) {
    ASSERT_FALSE(EmpateDeMeioCentavo(base)) << base;
    CamposIRRF campos;
    CalculaIRRF(Dados(base), regra_, campos);
    const long long imposto = IRIndependente(base);
    EXPECT_EQ(campos.base.valor.int64, Centavos(base).int64) << base;
    EXPECT_EQ(campos.totalIRRF.valor.int64, Centavos(imposto).int64) << base;
    // A tax equal to the minimum is withheld; one centavo less shows zero.
    const long long aReter = imposto >= MINIMO_IRRF ? imposto : 0;
    EXPECT_EQ(campos.valorReter.valor.int64, Centavos(aReter).int64) << base;
    if (aReter == 0) {
      EXPECT_STREQ(campos.valorReter.dica, DICA_ZERO) << base;
    }
  }
}

TEST_F(CalculoIRRFTest, DeducoesRetidoNoMesEDicasDeCadaPasso)
{
  CamposIRRF campos;
  // Alimony and other deductions enter through the fields rather than through DadosIRRF, so they
  // are set before the call.
  campos.pensao = Centavos(30000);
  campos.outrasDeducoes = Centavos(5000);
  const DadosIRRF dados = Dados(400000, 2, 44000, 2000, 100000);
  CalculaIRRF(dados, regra_, campos);

  // 1.000,00 + 4.000,00 - (440,00 + 2 x 189,59 + 300,00 + 50,00) = 3.830,82
  const long long base = 100000 + 400000 - (44000 + 2 * DEDUCAO_DEPENDENTE_2026 + 30000 + 5000);
  EXPECT_EQ(campos.totalCedente.valor.int64, Centavos(500000).int64);
  EXPECT_STREQ(campos.totalCedente.dica, "1.000,00 + 4.000,00");
  // The call wrote this into the rule. The unary plus hands EXPECT_EQ a temporary value, since the
  // macro takes its arguments by reference.
  EXPECT_EQ(+regra_.deducaoDependente.int64, Centavos(DEDUCAO_DEPENDENTE_2026).int64);
  EXPECT_STREQ(campos.dependentes.dica, "189,59 * 2");
  EXPECT_STREQ(campos.numeroDependentes, "2");
  EXPECT_STREQ(campos.totalDeducoes.dica, "440,00 + 379,18 + 300,00 + 50,00");
  EXPECT_EQ(campos.base.valor.int64, Centavos(base).int64);
  EXPECT_STREQ(campos.base.dica, "5.000,00 - 1.169,18");
  // 3,830.82 at 22.5 % is 861.93, less 675.49 leaves 186.44; the 20.00 already withheld brings the
  // value down to 166.44.
  EXPECT_EQ(campos.totalIRRF.valor.int64, Centavos(IRIndependente(base)).int64);
  EXPECT_STREQ(campos.totalIRRF.dica, "(3.830,82 * 0,225) - 675,49");
  EXPECT_STREQ(campos.irrfRetido.dica, "20,00");
  EXPECT_EQ(campos.valorReter.valor.int64, Centavos(IRIndependente(base) - 2000).int64);
  EXPECT_STREQ(campos.valorReter.dica, "(3.830,82 * 0,225) - 675,49 - 20,00");

  // Feeds the results back in as input: fields that are both read and written must not accumulate.
  CamposIRRF deNovo = campos;
  CalculaIRRF(dados, regra_, deNovo);
  EXPECT_EQ(deNovo.valorReter.valor.int64, campos.valorReter.valor.int64) << "a second computation changes nothing";
}

TEST_F(CalculoIRRFTest, AbaixoDoMinimoMostraZero)
{
  CamposIRRF campos;
  // 2.562,00 x 7,5 % = 192,15 - 182,16 = 9,99: below the 10,00 minimum.
  CalculaIRRF(Dados(256200), regra_, campos);
  EXPECT_EQ(campos.totalIRRF.valor.int64, Centavos(999).int64);
  EXPECT_EQ(campos.valorReter.valor.int64, 0);
  EXPECT_STREQ(campos.valorReter.dica, "0,00");
  // What the company already withheld in the month takes the value below it too.
  CalculaIRRF(Dados(300000, 0, 0, 3000), regra_, campos);
  EXPECT_EQ(campos.valorReter.valor.int64, Centavos(IRIndependente(300000) - 3000).int64);
  // Setting the earlier withholding 999 centavos short of the tax leaves 9.99, one centavo under
  // the minimum.
  CalculaIRRF(Dados(300000, 0, 0, IRIndependente(300000) - 999), regra_, campos);
  EXPECT_EQ(campos.valorReter.valor.int64, 0);
}

TEST_F(CalculoIRRFTest, BaseForaDeTodaFaixaMantemOsCampos)
{
  // Removing the first bracket leaves a base of 1,000.00, less one dependant, below the table's
  // start.
  tabela_.erase(tabela_.begin());   // the table now starts at 2.428,81
  CamposIRRF campos;
  // Recognisable old values and texts, so that any overwrite by the call would show.
  campos.totalIRRF = {Centavos(1234), "antes"};
  campos.valorReter = {Centavos(567), "antes"};
  CalculaIRRF(Dados(100000, 1), regra_, campos);
  EXPECT_EQ(campos.totalIRRF.valor.int64, Centavos(1234).int64);
  EXPECT_EQ(campos.valorReter.valor.int64, Centavos(567).int64);
  EXPECT_STREQ(campos.totalIRRF.dica, "antes");
  EXPECT_EQ(+regra_.deducaoDependente.int64, 0) << "no bracket for the base 0 of the first computation";
}

}  // namespace
