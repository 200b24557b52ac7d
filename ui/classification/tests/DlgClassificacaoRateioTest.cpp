/*
 * Checks how CalculaValorRateio derives a line's missing amount, title or invoice, from the one
 * typed. Deriva plays the panel's part: it computes a line against the sums of the lines before
 * it, then adds the line to those sums. That order matters because the line that completes the
 * typed total takes the remainder of the other total instead of its rounded share.
 */
#include "ui/classification/DlgClassificacaoRateio.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/CurrencyOperadores.h"

namespace {

// Takes centavos despite its name. CY counts ten-thousandths, hence the factor of 100: 30000
// becomes 300.00.
CY Reais(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// total belongs to the basis the amounts are typed on, outroTotal to the one derived from it;
// digitaNota decides which is title and which is invoice.
struct Base {
  CY total;
  CY outroTotal;
  bool digitaNota;  // the amounts are typed on the invoice basis
};

// Types the amounts one line after the other, as the panel adds them, and
// answers the derived amounts.
std::vector<LONGLONG> Deriva(const Base& base, const std::vector<LONGLONG>& digitados)
{
  TotaisRateio totais;
  totais.valorTitulo = base.digitaNota ? base.outroTotal : base.total;
  totais.totalNota = base.digitaNota ? base.total : base.outroTotal;
  std::vector<LONGLONG> derivados;
  for (const LONGLONG centavos : digitados) {
    // Zeroed so that the amount not typed stays at zero, which leaves it to be derived.
    REG_ZR_CONTABIL linha{};
    (base.digitaNota ? linha.vValorNota : linha.vValor) = Reais(centavos);
    CalculaValorRateio(linha, totais);
    // Added after the calculation, so the line is not counted among the earlier ones when its
    // remainder is worked out.
    totais.somaTitulo += linha.vValor;
    totais.somaNota += linha.vValorNota;
    derivados.push_back((base.digitaNota ? CY(linha.vValor) : CY(linha.vValorNota)).int64 / 100);
  }
  return derivados;
}

TEST(DlgClassificacaoRateioTest, LinhaQueFechaUmTotalFechaOOutroAoCentavo)
{
  // In the first case 100.00 of 300.00 on a 100.00 title gives 33.33; 200.00 then completes the
  // invoice and takes the remaining 66.67. In the third, equal lines would each round to 33.33 and
  // lose a centavo, so the last gets 33.34.
  const struct {
    const char* caso;
    Base base;
    std::vector<LONGLONG> digitados;
    std::vector<LONGLONG> derivados;
  } casos[] = {
      {"pela nota: 100,00 de 300,00 e o resto", {Reais(30000), Reais(10000), true}, {10000, 20000}, {3333, 6667}},
      {"pelo título: terços de 100,00", {Reais(10000), Reais(30000), false}, {3333, 3333, 3334}, {9999, 9999, 10002}},
      {"total que não divide: 3 linhas de 10,00 sobre 100,00", {Reais(3000), Reais(10000), false}, {1000, 1000, 1000},
       {3333, 3333, 3334}},
      {"linha que não fecha fica com a parte arredondada", {Reais(10000), Reais(30000), false}, {5000}, {15000}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const std::vector<LONGLONG> derivados = Deriva(caso.base, caso.digitados);
    EXPECT_EQ(derivados, caso.derivados);
    // The single-line case types half the total, so its sum is not meant to reach the other total.
    if (caso.digitados.size() > 1) {
      LONGLONG soma = 0;
      for (const LONGLONG valor : derivados) soma += valor;
      EXPECT_EQ(soma, caso.base.outroTotal.int64 / 100) << "the sum equals the other total to the cent";
    }
  }
}

TEST(DlgClassificacaoRateioTest, LinhaComAsDuasOuNenhumaQuantiaFicaComoEsta)
{
  const TotaisRateio totais{Reais(10000), Reais(30000), CY{}, CY{}};
  REG_ZR_CONTABIL ambas{};
  ambas.vValor = Reais(100);
  // With totals of 100.00 and 300.00 the share of 1.00 would be 3.00, so 7.00 reveals any
  // recalculation.
  ambas.vValorNota = Reais(700);
  CalculaValorRateio(ambas, totais);
  EXPECT_EQ(CY(ambas.vValor).int64, Reais(100).int64);
  EXPECT_EQ(CY(ambas.vValorNota).int64, Reais(700).int64);
  REG_ZR_CONTABIL nenhuma{};
  CalculaValorRateio(nenhuma, totais);
  EXPECT_EQ(CY(nenhuma.vValor).int64, 0);
  EXPECT_EQ(CY(nenhuma.vValorNota).int64, 0);
}

// A document without invoice total (a treasury entry) gives its lines no
// invoice share instead of dividing by zero.
TEST(DlgClassificacaoRateioTest, TotalDigitadoZeroNaoDivide)
{
  // The title total is zero and the amount is typed on the title, so that zero would be the
  // divisor of the share.
  const TotaisRateio totais{CY{}, Reais(30000), CY{}, CY{}};
  REG_ZR_CONTABIL linha{};
  linha.vValor = Reais(5000);
  CalculaValorRateio(linha, totais);
  EXPECT_EQ(CY(linha.vValorNota).int64, 0);
}

}  // namespace
