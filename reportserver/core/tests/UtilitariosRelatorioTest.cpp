/*
 * Checks the small calculations reports rely on: check digits, rounding to cents, accent removal,
 * discounts, spreading a total over account lines, and lowering a thread's priority. Amounts
 * travel as CY, and Centavos and EmCentavos convert them so that the expectations read in cents.
 * Rounding is compared with ArredondaCurrency instead of fixed results. The spreading tests build
 * a CContaFin through Classificacao, call RateiaValor and read the new amounts with Rateado.
 */
#include "reportserver/core/UtilitariosRelatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "data/CContaFin.h"
#include "framework/Arredondamento.h"
#include "framework/Datas.h"
#include "reportserver/core/CPrioridadeThread.h"

namespace {

// One cent in raw CY units, which are ten-thousandths: 12.50 is 1250 cents or 125000 units.
constexpr LONGLONG kCentavo = 100;

CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * kCentavo;
  return valor;
}

// Integer division cuts toward zero, so expectations written in cents do not see a leftover
// fraction of a cent.
LONGLONG EmCentavos(LONGLONG unidades) { return unidades / kCentavo; }

TEST(UtilitariosRelatorioTest, DigitoVerificador)
{
  char texto[13] = {};
  // Weights grow from 4 at the last digit: 1×6 + 2×5 + 3×4 = 28, remainder 6 by 11, and 11 − 6 =
  // 5.
  AcrescentaDigitoVerificador(123, texto);
  EXPECT_STREQ(texto, "1235");
  // Zero is a case of its own: the weighted sum would give remainder 0 and digit 1, yet the
  // expected text is five zeros.
  AcrescentaDigitoVerificador(0, texto);
  EXPECT_STREQ(texto, "00000");
  // 7×4 = 28 → remainder 6 → 5; 11: 5 + 4 = 9 → 2; 44: 4×5 + 4×4 = 36 →
  // remainder 3 → 8.
  const std::pair<LONG, const char*> outros[] = {{7, "75"}, {11, "112"}, {44, "448"}};
  for (const auto& [numero, esperado] : outros) {
    AcrescentaDigitoVerificador(numero, texto);
    EXPECT_STREQ(texto, esperado) << numero;
  }
}

// Remainders 0 and 1 give the digits 1 and 0.
TEST(UtilitariosRelatorioTest, DigitoVerificadorDosRestosZeroEUm)
{
  char texto[13] = {};
  // 110: 1×6 + 1×5 + 0×4 = 11, remainder 0 → 11 → 1.
  AcrescentaDigitoVerificador(110, texto);
  EXPECT_STREQ(texto, "1101");
  // 3: 3×4 = 12, remainder 1 → 10 → 0.
  AcrescentaDigitoVerificador(3, texto);
  EXPECT_STREQ(texto, "30");
}

// The shortcut must answer what the text round trip answers: amounts with
// two decimals or fewer, with more, ties between two cents, near the limit
// of the shortcut and beyond it, negative ones, and a spread of random ones.
TEST(UtilitariosRelatorioTest, ArredondaDuasCasasIgualAoArredondamentoDaMoeda)
{
  // Raw units, 100 to the cent: 1'250 is 12.5 cents, an exact tie, with 1'249 and 1'251 just on
  // either side of it. The negative twins check that ties are treated alike on both sides of zero.
  std::vector<LONGLONG> casos = {0,
                                 100,
                                 -100,
                                 12'345'600,
                                 1'250,
                                 -1'250,
                                 1'249,
                                 1'251,
                                 -1'249,
                                 -1'251,
                                 5'050,
                                 -5'050,
                                 1,
                                 -1,
                                 99,
                                 -99,
                                 999'999'999'999'951,
                                 -999'999'999'999'951,
                                 50,
                                 -50,
                                 150,
                                 999'999'999'999'900,
                                 -999'999'999'999'900,
                                 1'000'000'000'000'000,
                                 4'503'599'627'370'400,
                                 922'337'203'685'477'500};
  // A fixed seed lets a failing amount come up again on the next run.
  std::mt19937_64 sorteio(20261130);
  std::uniform_int_distribution<LONGLONG> valores(-1'000'000'000'000'000, 1'000'000'000'000'000);
  for (int i = 0; i < 2000; ++i) {
    const LONGLONG valor = valores(sorteio);
    casos.push_back(valor);
    // Dividing and multiplying back drops the part below a cent, giving an amount with two
    // decimals; the next line adds half a cent to make an exact tie.
    casos.push_back(valor / kCentavo * kCentavo);
    casos.push_back(valor / kCentavo * kCentavo + 50);
    // The remainder keeps these amounts below 1000.00 in size, which the wide distribution would
    // hardly ever produce.
    casos.push_back(valores(sorteio) % 10'000'000);
  }
  for (const LONGLONG unidades : casos) {
    SCOPED_TRACE(unidades);
    CY valor{};
    valor.int64 = unidades;
    EXPECT_EQ(ArredondaDuasCasas(valor).int64, ArredondaCurrency(valor, 2).int64);
  }
}

TEST(UtilitariosRelatorioTest, RemoveAcentos)
{
  // The accented letters are written as single-byte escapes, so the bytes under test do not depend
  // on the encoding of the source file.
  EXPECT_EQ(RemoveAcentos("Concei\xE7\xE3o \xC1gua"), CString("Conceicao Agua"));
  const char original[] = "S\xE3o";
  // The result is dropped on purpose: this call checks that the text passed in is left as it was.
  RemoveAcentos(original);
  EXPECT_STREQ(original, "S\xE3o");
}

tagREG_RECPAGPS TituloComDesconto(char tipo, LONG campo)
{
  tagREG_RECPAGPS titulo{};
  titulo.valorTitulo = Centavos(100000);
  titulo.vencimento = MontaData(10, 5, 2024);
  titulo.validadeDesconto = MontaData(5, 5, 2024);
  titulo.tipoDesconto = tipo;
  // One field serves two readings, chosen by tipoDesconto. With 1250 it is an amount of 12.50
  // under 'S', and otherwise a rate that yields 1.25 on 1000.00.
  titulo.percDescCondicional = campo;
  // Differs from the title's value so that the rate cases can tell the bases apart: on 900.00 the
  // same rate would give 1.125 instead of 1.25.
  titulo.valorBaixado = Centavos(90000);
  return titulo;
}

TEST(UtilitariosRelatorioTest, CalculaDesconto)
{
  struct Caso {
    const char* nome;
    char tipo;
    WORD data;
    WORD vencimento;
    LONGLONG esperado;  // cents
  };
  // Has to equal the validadeDesconto set by TituloComDesconto, so that the cases fall exactly on
  // the limit and one day after it.
  const WORD limite = MontaData(5, 5, 2024);
  const Caso casos[] = {
      {"valor na data limite", 'S', limite, MontaData(10, 5, 2024), 1250},
      {"dia seguinte", 'S', static_cast<WORD>(limite + 1), MontaData(10, 5, 2024), 0},
      {"taxa sobre o valor inteiro", 'N', limite, MontaData(10, 5, 2024), 125},
      {"'s' minúsculo é taxa", 's', limite, MontaData(10, 5, 2024), 125},
      {"sem vencimento", 'S', limite, 0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    tagREG_RECPAGPS titulo = TituloComDesconto(caso.tipo, 1250);
    titulo.vencimento = caso.vencimento;
    EXPECT_EQ(EmCentavos(CalculaDesconto(caso.data, titulo).int64), caso.esperado);
  }
}

// Builds a classification from amounts in cents. Each management pair holds the number of its
// account line, counted from 1, and its amount.
CContaFin Classificacao(std::initializer_list<LONGLONG> contabeis,
                        std::initializer_list<std::pair<LONG, LONGLONG>> gerenciais)
{
  CContaFin conta;
  std::vector<REG_ZR_CONTABIL> linhas;
  for (LONGLONG valor : contabeis) {
    REG_ZR_CONTABIL linha{};
    linha.vValor = Centavos(valor);
    linhas.push_back(linha);
  }
  std::vector<REG_ZR_GERENCIAL> rateios;
  for (const auto& [linhaDona, valor] : gerenciais) {
    REG_ZR_GERENCIAL linha{};
    linha.vValor = Centavos(valor);
    linha.lLinha = linhaDona;
    rateios.push_back(linha);
  }
  conta.SetContabeis(static_cast<WORD>(linhas.size()), linhas.data());
  conta.SetGerenciais(static_cast<WORD>(rateios.size()), rateios.data());
  return conta;
}

// RateiaValor leaves its results in vValorNota, while vValor carries the amounts that give the
// proportions.
LONGLONG Rateado(const REG_ZR_CONTABIL& linha) { return EmCentavos(linha.vValorNota.int64); }
LONGLONG Rateado(const REG_ZR_GERENCIAL& linha) { return EmCentavos(linha.vValorNota.int64); }

// 100.00 re-spread as 10.00 over 33.33, 33.33 and 33.34; management lines
// 10.00 and 23.33 of the first line.
TEST(RateiaValorTest, ExemploDasLinhas)
{
  CContaFin conta = Classificacao({3333, 3333, 3334}, {{1, 1000}, {1, 2333}});
  // Old total first, new total second. 33.33 × 10.00 / 100.00 rounds to 3.33 twice, and the last
  // line takes the rest, 10.00 − 6.66 = 3.34, so the new lines add up exactly.
  conta.RateiaValor(Centavos(10000), Centavos(1000));
  EXPECT_EQ(Rateado(conta.GetContabeis()[0]), 333);
  EXPECT_EQ(Rateado(conta.GetContabeis()[1]), 333);
  EXPECT_EQ(Rateado(conta.GetContabeis()[2]), 334);
  EXPECT_EQ(Rateado(conta.GetGerenciais()[0]), 100);  // 0.999... rounded
  EXPECT_EQ(Rateado(conta.GetGerenciais()[1]), 233);  // 3.33 − 1.00
}

TEST(RateiaValorTest, SemLinhasNadaMuda)
{
  CContaFin conta = Classificacao({}, {{1, 500}});
  conta.RateiaValor(Centavos(500), Centavos(100));
  // Still the zero from construction: without account lines there is no amount to spread over the
  // management line.
  EXPECT_EQ(LONGLONG{conta.GetGerenciais()[0].vValorNota.int64}, 0);
}

// An old total of 0, or a line of 0, gives its lines 0 instead of a quotient
// without a value; the last line still takes the whole new total.
TEST(RateiaValorTest, TotalAntigoZeroNaoDivide)
{
  CContaFin conta = Classificacao({0, 0}, {{2, 0}});
  conta.RateiaValor(Centavos(0), Centavos(1000));
  EXPECT_EQ(Rateado(conta.GetContabeis()[0]), 0);
  EXPECT_EQ(Rateado(conta.GetContabeis()[1]), 1000);
  EXPECT_EQ(Rateado(conta.GetGerenciais()[0]), 1000);  // its sum equals the line's 0
}

TEST(RateiaValorTest, GerencialDeNumeroZeroFicaComAUltimaLinha)
{
  CContaFin conta = Classificacao({5000, 5000}, {{0, 2500}});
  // The last line's 50.00 becomes 10.00, and the management line, at 25.00 of those 50.00, gets
  // half of it, 5.00.
  conta.RateiaValor(Centavos(10000), Centavos(2000));
  EXPECT_EQ(Rateado(conta.GetGerenciais()[0]), 500);
}

TEST(CPrioridadeThreadTest, BaixaEnquantoVive)
{
  // Runs in a thread of its own because a lowered priority may not be recoverable, and it would
  // otherwise stay with the tests that follow.
  std::thread([] {
    const int antes = CPrioridadeThread::PrioridadeAtual();
    {
      CPrioridadeThread prioridade(THREAD_PRIORITY_LOWEST);
      // A thread already below it stays where it is.
      EXPECT_EQ(CPrioridadeThread::PrioridadeAtual(), std::min(antes, THREAD_PRIORITY_LOWEST));
    }
    // Raising it again may need a privilege the test does not have.
    EXPECT_LE(CPrioridadeThread::PrioridadeAtual(), antes);
  }).join();
}

}  // namespace
