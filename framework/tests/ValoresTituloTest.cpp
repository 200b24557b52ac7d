/*
 * Checks the net value of settlements and titles, the difference between charge and title amount,
 * and the conversions between currency, integers and units. Amounts are compared as the raw 64-bit
 * integer of a CY, so no rounding in the comparison can hide a difference. PreencheParcelas gives
 * both record types the same instalments, and one table of cases then serves both net value tests.
 */
#include "framework/ValoresTitulo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/UnidadesValor.h"

namespace {

// A CY counts ten-thousandths, so 10000 is one currency unit and 100 is one cent.
constexpr LONGLONG kUm = 10000;
constexpr LONGLONG kCentavo = 100;

// Every amount of a net value a different power of two in cents, so the
// result shows which ones were added, subtracted or left out.
template <class Registro>
void PreencheParcelas(Registro& r)
{
  r.multa = CyDe(1 * kCentavo);
  r.juros = CyDe(2 * kCentavo);
  r.variacaoMonetaria = CyDe(4 * kCentavo);
  r.variacaoCambial = CyDe(8 * kCentavo);
  r.desconto = CyDe(32 * kCentavo);
  r.devolucoes = CyDe(64 * kCentavo);
  r.abatimentos = CyDe(128 * kCentavo);
  r.adiantamento = CyDe(256 * kCentavo);
  r.comissao = CyDe(512 * kCentavo);
  r.inadimplencia = CyDe(1024 * kCentavo);
  r.retencoes = CyDe(2048 * kCentavo);
  r.despesaCobranca = CyDe(16384 * kCentavo);
  // Tested for each record type at compile time, so the same filler serves a type that lacks these
  // members; the two "other" amounts are set only together with the fee.
  if constexpr (requires { r.taxaAdministrativa; }) {
    r.valorOutros1 = CyDe(16 * kCentavo);
    r.taxaAdministrativa = CyDe(4096 * kCentavo);
    r.valorOutros2 = CyDe(8192 * kCentavo);
  }
  // It would move the result by 327.68 if it were counted by mistake.
  if constexpr (requires { r.despesasCartoriais; })
    r.despesasCartoriais = CyDe(32768 * kCentavo);  // never part of the net value
}

// One row for both net value tests. The second base replaces the first only when it is above zero,
// and the type decides whether the collection expense is added ('P') or subtracted.
struct CasoLiquido {
  const char* nome;
  LONGLONG segundaBase;
  char tipo;
  LONGLONG esperado;
};

// First base 1000.00; added 0.31; subtracted 163.52; collection expense 163.84.
const CasoLiquido kCasosLiquido[] = {
    {"segunda base 0 usa a primeira", 0, 'R', 1000 * kUm + 31 * kCentavo - 16352 * kCentavo - 16384 * kCentavo},
    {"segunda base negativa usa a primeira", -5 * kUm, 'R', 67295 * kCentavo},
    {"segunda base positiva", 2000 * kUm, 'R', 167295 * kCentavo},
    {"tipo P soma a despesa de cobranca", 0, 'P', 100063 * kCentavo},
    {"outro tipo subtrai", 0, 'x', 67295 * kCentavo},
};

TEST(ValoresTitulo, LiquidoDaBaixa)
{
  for (const CasoLiquido& caso : kCasosLiquido) {
    tagREG_BAIXAPS baixa{};
    std::memset(&baixa, 0x5A, sizeof baixa);  // bytes outside the amounts must not count
    // Has to follow the byte fill, which would otherwise overwrite the amounts. In the first row
    // 1000.00 + 0.31 - 163.52 - 163.84 gives 672.95.
    PreencheParcelas(baixa);
    baixa.valorPrincipal = CyDe(1000 * kUm);
    baixa.valorBaseSubstituto = CyDe(caso.segundaBase);
    EXPECT_EQ(CalculaValorLiquidoBaixa(baixa, caso.tipo).int64, caso.esperado) << caso.nome;
  }
}

TEST(ValoresTitulo, LiquidoDoTituloPeloSeuTipo)
{
  for (const CasoLiquido& caso : kCasosLiquido) {
    tagREG_RECPAGPS titulo{};
    std::memset(&titulo, 0x5A, sizeof titulo);
    PreencheParcelas(titulo);
    titulo.valorBaixado = CyDe(1000 * kUm);
    titulo.valorBaseSubstituto = CyDe(caso.segundaBase);
    // Here the type is taken from the record itself, where the settlement function gets it as an
    // argument.
    titulo.tipo = caso.tipo;
    EXPECT_EQ(CalculaValorLiquidoTitulo(titulo).int64, caso.esperado) << caso.nome;
  }
}

TEST(ValoresTitulo, BlocoDeValoresSaoOsBytesDaBaixaSemTaxaEOutros)
{
  tagREG_BAIXAPS baixa{};
  PreencheParcelas(baixa);
  baixa.valorPrincipal = CyDe(1000 * kUm);
  REG_VALORES_BAIXA bloco{};
  // The block is laid over the settlement record from byte 38 on; copying the bytes avoids reading
  // the block through a pointer that may be misaligned.
  std::memcpy(&bloco, reinterpret_cast<const BYTE*>(&baixa) + 38, sizeof bloco);
  const PAR_BASE_BAIXA base{CyDe(1000 * kUm), CyDe(0)};

  // No administrative fee (-40.96) nor "other" amounts (+0.16, -81.92) here.
  const LONGLONG semTaxaEOutros = 67295 * kCentavo + 4096 * kCentavo - 16 * kCentavo + 8192 * kCentavo;
  EXPECT_EQ(CalculaValorLiquidoValores(base, bloco, 'R').int64, semTaxaEOutros);
  // Type P adds the expense instead of subtracting it, which moves the result by twice 163.84, to
  // 1123.35.
  EXPECT_EQ(CalculaValorLiquidoValores(base, bloco, 'P').int64, semTaxaEOutros + 2 * 16384 * kCentavo);

  // The base comes from the pair, not from the block's first bytes.
  const PAR_BASE_BAIXA outraBase{CyDe(1 * kUm), CyDe(500 * kUm)};
  // The second base of 500.00 wins over the first of 1.00, so the result is 500.00 below the one
  // for a base of 1000.00.
  EXPECT_EQ(CalculaValorLiquidoValores(outraBase, bloco, 'R').int64, semTaxaEOutros - 500 * kUm);
}

TEST(ValoresTitulo, DiferencaEntreCobrancaEValor)
{
  struct Caso {
    LONGLONG cobranca;
    LONGLONG valor;
    LONGLONG esperado;
  };
  // The difference is charge minus amount and may be negative, as in 80 - 100 = -20. A charge of
  // zero or less gives 0 instead of the negated title amount.
  const Caso casos[] = {
      {150 * kUm, 100 * kUm, 50 * kUm},
      {80 * kUm, 100 * kUm, -20 * kUm},
      {0, 100 * kUm, 0},
      {-10 * kUm, 100 * kUm, 0},
  };
  for (const Caso& caso : casos) {
    tagREG_RECPAGPS titulo{};
    titulo.valorCobranca = CyDe(caso.cobranca);
    titulo.valorTitulo = CyDe(caso.valor);
    EXPECT_EQ(DiferencaValoresTitulo(titulo).int64, caso.esperado) << caso.cobranca;
  }
}

// 10.4999 becomes 10.49 and -10.4999 becomes -10.49; rounding downwards would give -10.50 for the
// second.
TEST(UnidadesValor, TruncaCentavosEmDirecaoAoZero)
{
  struct Caso {
    LONGLONG valor;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {104999, 104900}, {-104999, -104900}, {104900, 104900}, {99, 0}, {-1, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(TruncaCentavos(CyDe(caso.valor)).int64, caso.esperado) << caso.valor;
}

// With 'S' in either case the integer counts cents, so 1500 becomes 15.00 and the result is TRUE;
// with other types it is taken as ten-thousandths, so 10000 becomes 1.00. The largest LONG times
// 100 exceeds 32 bits, so the product has to be formed in 64.
TEST(UnidadesValor, InteiroEmCentesimosOuDezMilesimos)
{
  struct Caso {
    char tipo;
    LONG inteiro;
    BOOL centavos;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {'S', 1500, TRUE, 15 * kUm},
      {'s', 1500, TRUE, 15 * kUm},
      {'N', 10000, FALSE, 1 * kUm},
      {'x', -25, FALSE, -25},
      {'S', 2147483647, TRUE, 2147483647LL * 100},
  };
  for (const Caso& caso : casos) {
    // Starts at a value no row expects, so a target left unwritten shows.
    CY valor = CyDe(-1);
    EXPECT_EQ(InteiroParaCurrency(caso.tipo, caso.inteiro, &valor), caso.centavos) << caso.tipo << caso.inteiro;
    EXPECT_EQ(valor.int64, caso.esperado) << caso.tipo << caso.inteiro;
  }
}

TEST(UnidadesValor, CurrencyParaInteiroArredondaMeioParaPar)
{
  struct Caso {
    const char* nome;
    char tipo;
    LONGLONG valor;
    BOOL centavos;
    LONG esperado;
  };
  const Caso casos[] = {
      {"centavos", 'S', 15 * kUm, TRUE, 1500},
      {"dez milesimos", 'N', 1 * kUm, FALSE, 10000},
      {"negativo", 'N', -1, FALSE, -1},
      {"0,5 vai ao par abaixo", 'S', 50, TRUE, 0},
      {"1,5 vai ao par acima", 'S', 150, TRUE, 2},
      {"2,5 vai ao par abaixo", 'S', 250, TRUE, 2},
      {"1234,5 vai ao par abaixo", 's', 123450, TRUE, 1234},
      // The automation conversion leaves its target alone on overflow: the
      // caller's integer then kept whatever it held.
      {"estouro escreve 0", 'S', 30000000 * kUm, TRUE, 0},
  };
  for (const Caso& caso : casos) {
    // The overflow row depends on this start value: 30000000.00 is 3000000000 cents, above the
    // LONG maximum of 2147483647, and the target must become 0 instead of staying 77.
    LONG inteiro = 77;
    EXPECT_EQ(CurrencyParaInteiro(caso.tipo, CyDe(caso.valor), &inteiro), caso.centavos) << caso.nome;
    EXPECT_EQ(inteiro, caso.esperado) << caso.nome;
  }
}

TEST(UnidadesValor, FatoresDeUnidade)
{
  struct Caso {
    LONGLONG valor;
    WORD unidade1;
    WORD unidade2;
    LONGLONG esperado;
  };
  // Both unit codes act on the same value, each with its own factor, and the result is rounded to
  // four decimals: 0.12346 gives 1235 ten-thousandths, where cutting off would give 1234.
  const Caso casos[] = {
      {1000 * kUm, 5, 2, 100},           // / 1000, / 100: 0.01
      {1 * kUm, 6, 1, 22100},            // 2.21
      {100 * kUm, 6, 6, 4884100},        // 221, then 488.41
      {12346 * kUm, 3, 0, 1235},         // 0.12346 to four decimals
      {1 * kUm, 4, 7, 0},                // 0.000001 rounds to 0
      {7 * kUm, 1, 9, 7 * kUm},          // other codes: factor 1
      {-3 * kUm, 2, 6, -663},            // -0.03 * 2.21 = -0.0663
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(AplicaFatoresUnidade(CyDe(caso.valor), caso.unidade1, caso.unidade2).int64, caso.esperado)
        << caso.valor << " " << caso.unidade1 << " " << caso.unidade2;
}

}  // namespace
