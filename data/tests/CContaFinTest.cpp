/*
 * Checks CContaFin, the holder of accounting lines and of the management lines that split them,
 * together with CalculaProporcao and VerificaDiferencaRateio. Small builders make the records in
 * ten-thousandths, Holder loads them, and reader functions turn the result into plain vectors for
 * the checks. Several tests run a table of cases with exact expected values, so a change in
 * rounding, remainder placement or block numbering shows at once. Each test builds its own holders
 * and shares nothing with the others.
 */
#include "data/CContaFin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/VerificaDiferencaRateio.h"

namespace {

constexpr LONGLONG kUm = 10000;  // one unit of currency in ten-thousandths

CY Cy(LONGLONG dezMilesimos)
{
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

// The second amount is twice the first, so a test can tell whether an operation scaled or copied
// it.
REG_ZR_CONTABIL Contabil(LONGLONG valor, WORD conta, WORD filial = 0)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = Cy(valor);
  linha.vValorNota = Cy(valor * 2);
  linha.iConta = conta;
  linha.iFilial = filial;
  linha.cTipo = 2;
  return linha;
}

// `linha` is the 1-based position of the accounting line, with 0 for a line attached to none.
// Sequence 0 stands for a line without a block number.
REG_ZR_GERENCIAL Gerencial(LONGLONG valor, WORD conta, LONG linha, BYTE sequencia = 1, WORD contaGerencial = 5)
{
  REG_ZR_GERENCIAL gerencial{};
  gerencial.vValor = Cy(valor);
  gerencial.vValorNota = Cy(valor + 1);
  gerencial.iConta = conta;
  gerencial.lLinha = linha;
  gerencial.cSequencia = sequencia;
  gerencial.iContaGerencial = contaGerencial;
  return gerencial;
}

// The setters copy the records, so the vectors may be temporaries, and capacity equals count
// afterwards.
CContaFin Holder(const std::vector<REG_ZR_CONTABIL>& contabeis, const std::vector<REG_ZR_GERENCIAL>& gerenciais)
{
  CContaFin conta;
  conta.SetContabeis(static_cast<WORD>(contabeis.size()), contabeis.data());
  conta.SetGerenciais(static_cast<WORD>(gerenciais.size()), gerenciais.data());
  return conta;
}

// Fields of packed records are read as copies (unary + in the checks): no
// reference may point at them.
std::vector<LONGLONG> ValoresContabeis(const CContaFin& conta)
{
  std::vector<LONGLONG> valores;
  for (WORD i = 0; i < conta.GetQtdeContabeis(); ++i)
    valores.push_back(CY(conta.GetContabeis()[i].vValor).int64);
  return valores;
}

std::vector<LONGLONG> ValoresGerenciais(const CContaFin& conta)
{
  std::vector<LONGLONG> valores;
  for (WORD i = 0; i < conta.GetQtdeGerenciais(); ++i)
    valores.push_back(CY(conta.GetGerenciais()[i].vValor).int64);
  return valores;
}

std::vector<int> Sequencias(const CContaFin& conta)
{
  std::vector<int> sequencias;
  for (WORD i = 0; i < conta.GetQtdeGerenciais(); ++i)
    sequencias.push_back(conta.GetGerenciais()[i].cSequencia);
  return sequencias;
}

TEST(CContaFinTest, InicializaGivesZeroedArraysOfTheCapacitiesAndEmptiesTheRest)
{
  CContaFin conta = Holder({Contabil(10 * kUm, 310)}, {Gerencial(10 * kUm, 310, 1)});
  conta.SetData(57711);
  conta.AdicionaComplemento(0, "texto\r");

  conta.Inicializa(5, 7);
  EXPECT_EQ(conta.GetQtdeContabeis(), 0);
  EXPECT_EQ(conta.GetQtdeGerenciais(), 0);
  EXPECT_EQ(conta.GetCapacidadeContabeis(), 5);
  EXPECT_EQ(conta.GetCapacidadeGerenciais(), 7);
  EXPECT_EQ(conta.GetData(), 0);
  EXPECT_TRUE(conta.GetComplementos().IsEmpty());
  // Reading slot 0 is valid with a count of 0 because the capacity is 5.
  EXPECT_EQ(CY(conta.GetContabeis()[0].vValor).int64, 0);  // the old line is gone, not kept

  conta.Inicializa(0, 0);
  EXPECT_EQ(conta.GetContabeis(), nullptr);
  EXPECT_EQ(conta.GetGerenciais(), nullptr);
}

TEST(CContaFinTest, SetContabeisKeepsItsOwnCopy)
{
  std::vector<REG_ZR_CONTABIL> linhas{Contabil(10 * kUm, 310), Contabil(20 * kUm, 320)};
  CContaFin conta;
  conta.SetContabeis(2, linhas.data());
  linhas[0].vValor = Cy(99);

  EXPECT_EQ(ValoresContabeis(conta), (std::vector<LONGLONG>{10 * kUm, 20 * kUm}));
  EXPECT_EQ(conta.GetCapacidadeContabeis(), 2);

  conta.SetContabeis(0, linhas.data());
  EXPECT_EQ(conta.GetQtdeContabeis(), 0);
  EXPECT_EQ(conta.GetContabeis(), nullptr);
}

TEST(CContaFinTest, AumentaGrowsOnlyTheNamedArrayKeepingItsLines)
{
  CContaFin conta = Holder({Contabil(10 * kUm, 310)}, {});
  conta.Aumenta('C', 3);
  conta.Aumenta('G', 4);
  // 'X' names neither array and must change nothing. The capacity grows by the amount given, not
  // to it: 1 + 3 and 0 + 4 both give 4, and index 3 is the last new slot, which must be zeroed.
  conta.Aumenta('X', 9);
  EXPECT_EQ(conta.GetCapacidadeContabeis(), 4);
  EXPECT_EQ(conta.GetCapacidadeGerenciais(), 4);
  EXPECT_EQ(ValoresContabeis(conta), (std::vector<LONGLONG>{10 * kUm}));
  EXPECT_EQ(+conta.GetContabeis()[3].iConta, 0);
}

TEST(CContaFinTest, CopiesAreDeepAndIndependent)
{
  CContaFin original = Holder({Contabil(10 * kUm, 310), Contabil(5 * kUm, 320)}, {Gerencial(10 * kUm, 310, 1)});
  // Raises the original's capacity to 12, so the check for 2 below shows that a copy takes the
  // count and not the spare room.
  original.Aumenta('C', 10);
  original.SetData(57711);
  original.AdicionaComplemento(1, "segunda\r");

  CContaFin copia(original);
  CContaFin atribuida;
  atribuida = original;
  for (CContaFin* conta : {&copia, &atribuida}) {
    EXPECT_EQ(conta->Compara(original), 0);
    EXPECT_EQ(conta->GetData(), 57711);
    EXPECT_EQ(conta->GetComplemento(1), "segunda\r");
    EXPECT_EQ(conta->GetCapacidadeContabeis(), 2);  // capacity = count in a copy
    EXPECT_NE(conta->GetContabeis(), original.GetContabeis());

    // These changes are judged after the loop: arrays or texts shared with the original would show
    // there.
    conta->GetContabeis()[0].vValor = Cy(1);
    conta->GetGerenciais()[0].vValor = Cy(1);
    conta->AdicionaComplemento(0, "outro\r");
  }
  EXPECT_EQ(ValoresContabeis(original), (std::vector<LONGLONG>{10 * kUm, 5 * kUm}));
  EXPECT_EQ(ValoresGerenciais(original), (std::vector<LONGLONG>{10 * kUm}));
  EXPECT_EQ(original.GetComplemento(0), "");

  // An assignment that frees its own arrays before copying from them would lose both lines here.
  atribuida = atribuida;  // self-assignment keeps the lines
  EXPECT_EQ(atribuida.GetQtdeContabeis(), 2);
}

TEST(CContaFinTest, GetComplementoFindsTheEntryOfTheLine)
{
  struct Entrada {
    WORD linha;
    const char* texto;
  };
  struct Caso {
    std::vector<Entrada> entradas;
    WORD linha;
    const char* esperado;
  };
  const Caso casos[] = {
      {{{0, "abc\r"}, {2, "x\ny\r"}}, 0, "abc\r"},
      {{{0, "abc\r"}, {2, "x\ny\r"}}, 2, "x\ny\r"},  // a complement may hold LF
      {{{0, "abc\r"}, {2, "x\ny\r"}}, 1, ""},
      {{{3, "primeiro\r"}, {3, "segundo\r"}}, 3, "primeiro\r"},
      {{{10, "dez\r"}, {1, "um\r"}}, 1, "um\r"},  // 10 is not 1
      {{{0, "sem fim"}, {1, "um\r"}}, 0, "sem fim1\num\r"},  // an unclosed text runs into the next entry
      {{{0, "sem fim"}, {1, "um\r"}}, 1, ""},
      {{}, 0, ""},
  };
  for (const Caso& caso : casos) {
    CContaFin conta;
    for (const Entrada& entrada : caso.entradas)
      conta.AdicionaComplemento(entrada.linha, entrada.texto);
    EXPECT_EQ(conta.GetComplemento(caso.linha), caso.esperado) << conta.GetComplementos() << " linha " << caso.linha;
  }
}

TEST(CContaFinTest, SetFilialPadraoFillsOnlyLinesWithoutBranch)
{
  CContaFin conta = Holder({Contabil(kUm, 1, 0), Contabil(kUm, 2, 3), Contabil(kUm, 3, 0)}, {});
  conta.SetFilialPadrao(9);
  EXPECT_EQ(+conta.GetContabeis()[0].iFilial, 9);
  EXPECT_EQ(+conta.GetContabeis()[1].iFilial, 3);
  EXPECT_EQ(+conta.GetContabeis()[2].iFilial, 9);
}

TEST(CContaFinTest, NumeraGerenciaisNumbersBlocksByRunningSum)
{
  struct Caso {
    const char* nome;
    std::vector<REG_ZR_CONTABIL> contabeis;
    std::vector<REG_ZR_GERENCIAL> gerenciais;
    std::vector<int> esperado;
  };
  // Amounts are added until they reach the accounting line's amount, which closes a block: 60 + 40
  // = 100 closes block 1, and 30 + 70 closes block 2. The count restarts with each accounting
  // line, and the incoming 7 is overwritten. In the last case the management line with lLinha 0
  // belongs to no accounting line, so it and the 320 line after it keep 0.
  const Caso casos[] = {
      {"two blocks of one line",
       {Contabil(100 * kUm, 310)},
       {Gerencial(60 * kUm, 310, 1, 0), Gerencial(40 * kUm, 310, 1, 0), Gerencial(30 * kUm, 310, 1, 0),
        Gerencial(70 * kUm, 310, 1, 0)},
       {1, 1, 2, 2}},
      {"each line starts at block 1",
       {Contabil(10 * kUm, 310), Contabil(20 * kUm, 320)},
       {Gerencial(10 * kUm, 310, 1, 7), Gerencial(10 * kUm, 310, 1, 7), Gerencial(20 * kUm, 320, 2, 7)},
       {1, 2, 1}},
      {"a line without management lines passes the cursor on",
       {Contabil(10 * kUm, 310), Contabil(20 * kUm, 320)},
       {Gerencial(5 * kUm, 320, 2, 0), Gerencial(15 * kUm, 320, 2, 0)},
       {1, 1}},
      {"an unattached line stops the numbering after it",
       {Contabil(10 * kUm, 310), Contabil(20 * kUm, 320)},
       {Gerencial(10 * kUm, 310, 1, 0), Gerencial(10 * kUm, 310, 0, 0), Gerencial(20 * kUm, 320, 2, 0)},
       {1, 0, 0}},
  };
  for (const Caso& caso : casos) {
    CContaFin conta = Holder(caso.contabeis, caso.gerenciais);
    conta.NumeraGerenciais();
    EXPECT_EQ(Sequencias(conta), caso.esperado) << caso.nome;
  }
}

TEST(CContaFinTest, RateiaRescalesAmountsAndPlacesTheRemainder)
{
  struct Caso {
    const char* nome;
    std::vector<REG_ZR_CONTABIL> contabeis;
    std::vector<REG_ZR_GERENCIAL> gerenciais;
    LONGLONG novoTotal;
    std::vector<LONGLONG> contabeisEsperados;
    std::vector<LONGLONG> gerenciaisEsperados;
  };
  const Caso casos[] = {
      {"thirds, remainder added before rounding",
       {Contabil(10 * kUm, 1), Contabil(10 * kUm, 2), Contabil(10 * kUm, 3)},
       {},
       100 * kUm,
       {333300, 333300, 333300},
       {}},
      {"management lines follow their line",
       {Contabil(100 * kUm, 310), Contabil(50 * kUm, 320)},
       {Gerencial(60 * kUm, 310, 1), Gerencial(40 * kUm, 310, 1), Gerencial(50 * kUm, 320, 2)},
       300 * kUm,
       {200 * kUm, 100 * kUm},
       {120 * kUm, 80 * kUm, 100 * kUm}},
      {"the last management line absorbs what is missing",
       {Contabil(10 * kUm, 310)},
       {Gerencial(3 * kUm, 310, 1), Gerencial(3 * kUm, 310, 1)},
       20 * kUm,
       {20 * kUm},
       {6 * kUm, 14 * kUm}},
      {"management lines of another account are left alone",
       {Contabil(10 * kUm, 310)},
       {Gerencial(4 * kUm, 999, 1)},
       20 * kUm,
       {20 * kUm},
       {4 * kUm}},
      // The lines add up to 0: nothing to rescale from, the copy is kept (it divided by zero).
      {"zero total copies unchanged",
       {Contabil(10 * kUm, 310), Contabil(-10 * kUm, 320)},
       {Gerencial(10 * kUm, 310, 1)},
       50 * kUm,
       {10 * kUm, -10 * kUm},
       {10 * kUm}},
  };
  for (const Caso& caso : casos) {
    const CContaFin origem = Holder(caso.contabeis, caso.gerenciais);
    CContaFin destino;
    // Rateia replaces the target's lines but must leave its complements alone, so one is put there
    // first.
    destino.AdicionaComplemento(0, "do destino\r");
    origem.Rateia(Cy(caso.novoTotal), &destino);
    EXPECT_EQ(ValoresContabeis(destino), caso.contabeisEsperados) << caso.nome;
    EXPECT_EQ(ValoresGerenciais(destino), caso.gerenciaisEsperados) << caso.nome;
    for (WORD i = 0; i < destino.GetQtdeContabeis(); ++i)  // the second amounts are copied, not rescaled
      EXPECT_EQ(CY(destino.GetContabeis()[i].vValorNota).int64, CY(caso.contabeis[i].vValorNota).int64) << caso.nome;
    EXPECT_EQ(destino.GetComplemento(0), "do destino\r") << caso.nome;
    EXPECT_EQ(ValoresContabeis(origem).size(), caso.contabeis.size());
  }
}

TEST(CContaFinTest, AgrupaContasSplitsLinesByBlockCombinations)
{
  CContaFin conta = Holder(
      {Contabil(100 * kUm, 310), Contabil(40 * kUm, 320), Contabil(100 * kUm, 330)},
      {Gerencial(60 * kUm, 310, 1, 1, 11), Gerencial(40 * kUm, 310, 1, 1, 12), Gerencial(50 * kUm, 310, 1, 2, 21),
       Gerencial(50 * kUm, 310, 1, 2, 22), Gerencial(40 * kUm, 320, 2, 2, 23), Gerencial(50 * kUm, 330, 3, 1, 31),
       Gerencial(50 * kUm, 330, 3, 1, 32), Gerencial(50 * kUm, 330, 3, 2, 33), Gerencial(50 * kUm, 330, 3, 2, 34),
       Gerencial(50 * kUm, 330, 3, 3, 35), Gerencial(50 * kUm, 330, 3, 3, 36)});
  conta.AdicionaComplemento(0, "primeira\r");
  conta.AdicionaComplemento(1, "segunda\r");

  const CContaFin agrupada = conta.AgrupaContas();

  const std::vector<LONGLONG> esperados{30 * kUm, 30 * kUm, 20 * kUm, 20 * kUm,  // {60,40} x {50,50} of 100
                                        40 * kUm,                             // no block 1: carried over
                                        125000, 125000, 125000, 125000, 125000, 125000, 125000, 125000};
  EXPECT_EQ(ValoresContabeis(agrupada), esperados);
  // Each new line has one management line per block: four with two and eight with three, 32 in
  // all. The carried line brings none.
  ASSERT_EQ(agrupada.GetQtdeGerenciais(), 4 * 2 + 8 * 3);
  // The first new line carries one management line per member, at the new amount.
  const REG_ZR_GERENCIAL* gerenciais = agrupada.GetGerenciais();
  EXPECT_EQ(+gerenciais[0].iContaGerencial, 11);
  EXPECT_EQ(+gerenciais[1].iContaGerencial, 21);
  EXPECT_EQ(+gerenciais[6].iContaGerencial, 12);
  EXPECT_EQ(+gerenciais[7].iContaGerencial, 22);
  EXPECT_EQ(CY(gerenciais[7].vValor).int64, 20 * kUm);
  EXPECT_EQ(+gerenciais[7].lLinha, 4);
  EXPECT_EQ(+gerenciais[8].lLinha, 6);  // line 5 (the carried one) has none
  EXPECT_EQ(+gerenciais[8].iContaGerencial, 31);
  // Complements follow the new line numbers.
  for (WORD i = 0; i < 4; ++i)
    EXPECT_EQ(agrupada.GetComplemento(i), "primeira\r");
  EXPECT_EQ(agrupada.GetComplemento(4), "segunda\r");
  EXPECT_EQ(agrupada.GetComplemento(5), "");
}

TEST(CContaFinTest, ComparaReportsCountsThenFirstDifferingByte)
{
  const CContaFin base = Holder({Contabil(10 * kUm, 310)}, {Gerencial(10 * kUm, 310, 1)});
  CContaFin igual(base);
  igual.AdicionaComplemento(0, "nao comparado\r");
  igual.SetData(57711);
  const CContaFin maisLinhas = Holder({Contabil(10 * kUm, 310), Contabil(1, 1), Contabil(1, 2)}, {});
  const CContaFin maisGerenciais =
      Holder({Contabil(10 * kUm, 310)}, {Gerencial(5 * kUm, 310, 1), Gerencial(5 * kUm, 310, 1)});
  const CContaFin menorValor = Holder({Contabil(10 * kUm - 1, 310)}, {Gerencial(10 * kUm, 310, 1)});
  const CContaFin maiorGerencial = Holder({Contabil(10 * kUm, 310)}, {Gerencial(10 * kUm, 311, 1)});

  EXPECT_EQ(base.Compara(igual), 0);
  // Argument count minus own count: 3 - 1 = 2. maisLinhas also has fewer management lines, which
  // alone would give a negative result, so this shows that the accounting counts decide first.
  EXPECT_EQ(base.Compara(maisLinhas), 2);
  EXPECT_EQ(maisLinhas.Compara(base), -2);
  EXPECT_EQ(base.Compara(maisGerenciais), 1);
  EXPECT_EQ(maisGerenciais.Compara(base), -1);
  // Equal counts leave the bytes to decide. 100000 ends in hex byte A0 and 99999 in 9F, so the
  // argument is the smaller and the result -1. The low byte comes first in memory, so the sign is
  // no reliable order of amounts.
  EXPECT_EQ(base.Compara(menorValor), -1);
  EXPECT_EQ(menorValor.Compara(base), 1);
  EXPECT_EQ(base.Compara(maiorGerencial), 1);
}

TEST(CContaFinTest, CalculaProporcaoRoundsToCents)
{
  struct Caso {
    LONGLONG a, b, c, esperado;
  };
  // The result is a × b / c rounded to two decimals, halves away from zero: 2 / 3 gives 0,67, or
  // 6700, and -1 / 8 gives -0,13. A zero divisor gives 0 instead of failing.
  const Caso casos[] = {
      {60 * kUm, 50 * kUm, 100 * kUm, 30 * kUm},
      {1 * kUm, 1 * kUm, 3 * kUm, 3300},
      {2 * kUm, 1 * kUm, 3 * kUm, 6700},
      {-1 * kUm, 1 * kUm, 8 * kUm, -1300},  // -0.125 away from zero
      {1 * kUm, 1 * kUm, 0, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CalculaProporcao(Cy(caso.a), Cy(caso.b), Cy(caso.c)).int64, caso.esperado)
        << caso.a << " " << caso.b << " " << caso.c;
}

TEST(CContaFinTest, VerificaDiferencaRateioComparesWithTheProduct)
{
  // 10^16 + 1 ten-thousandths lie above 2^53, where doubles step by 2, so the amount turns into
  // 10^16 on the way through double. Of the two sums tried, only kGrande - 1 matches, even with n
  // 1.
  constexpr LONGLONG kGrande = 1000000000000LL * kUm + 1;  // beyond a double's exact integers
  struct Caso {
    const char* nome;
    LONGLONG soma, valor;
    WORD n;
    BOOL aceitaMenosUm;
    int esperado;
  };
  // The last case asks for 10^15 units, above the currency maximum of about 9,22 × 10^14: the
  // conversion fails and even a zero sum does not match.
  const Caso casos[] = {
      {"exact product", 30000, 10000, 3, FALSE, 1},
      {"one ten-thousandth short", 29999, 10000, 3, FALSE, 0},
      {"n - 1 without the flag", 20000, 10000, 3, FALSE, 0},
      {"n - 1 with the flag", 20000, 10000, 3, TRUE, 1},
      {"n with the flag", 30000, 10000, 3, TRUE, 1},
      {"fractional amount", 99999, 33333, 3, FALSE, 1},
      {"n 0 with the flag takes minus the amount", -10000, 10000, 0, TRUE, 1},
      {"the double product, not the exact one", kGrande, kGrande, 1, FALSE, 0},
      {"the double product matches its own rounding", kGrande - 1, kGrande, 1, FALSE, 1},
      // A product beyond the currency range used to read as 0 and match a zero sum.
      {"overflowing product matches nothing", 0, 500000000000000LL * kUm, 2, FALSE, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(VerificaDiferencaRateio(Cy(caso.soma), Cy(caso.valor), caso.n, caso.aceitaMenosUm), caso.esperado)
        << caso.nome;
}

}  // namespace
