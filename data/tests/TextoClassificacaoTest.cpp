/*
 * Checks the text form of a CContaFin holder, both written and read, together with the helpers
 * that cut lines, read integers and format currency. The usual path builds a holder, turns it into
 * an automation string, loads that into a fresh holder and compares the two. SetTexto replaces
 * what a holder has, while AdicionaTexto appends to it. One literal text pins the format byte for
 * byte, so the writer and reader can't drift together unnoticed.
 */
#include "data/TextoClassificacao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "data/CContaFin.h"
#include "framework/Datas.h"

namespace {

constexpr LONGLONG kUm = 10000;  // one unit of currency in ten-thousandths
// Fields of packed records are read as copies (unary + in the checks).

CY Cy(LONGLONG dezMilesimos)
{
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

// The returned owner must outlive the use of its pointer. In SetTexto(Bstr(x).get()) the temporary
// lasts until the end of the full expression, which is long enough for the call.
BstrPtr Bstr(const std::string& texto) { return BstrPtr(CString(std::string_view(texto)).AllocSysString()); }

// Takes the holder by non-const reference because writing can change it: a management line with
// sequence 0 is set to 1.
std::string Texto(CContaFin& conta)
{
  BSTR texto = nullptr;
  conta.MontaTexto(&texto);
  // Takes ownership before the conversion, so the string is released even if building the result
  // throws.
  const BstrPtr dono(texto);
  return CString(static_cast<const OLECHAR*>(texto)).Texto();
}

// One payable line of 150,00 on account 310, history 12, branch 1, title
// 1234 of June 2010, not accounted at settlement, with a complement and two
// management lines of block 1.
const char* const kComplemento = "Aluguel de março\nsegunda linha\r";

CContaFin Exemplo()
{
  REG_ZR_CONTABIL linha{};
  linha.cTipo = 2;
  linha.vValor = Cy(150 * kUm);
  linha.lNumero = 1234;
  linha.iMesAno = MontaMesAno(6, 2010);
  linha.iConta = 310;
  linha.iHistorico = 12;
  linha.iFilial = 1;
  linha.cContabilizaBaixa = 'N';
  linha.iQtdeGerencial = 2;
  REG_ZR_GERENCIAL gerenciais[2]{};
  gerenciais[0].vValor = Cy(100 * kUm);
  gerenciais[0].vPercentual = Cy(666667);
  gerenciais[0].iContaGerencial = 5;
  gerenciais[1].vValor = Cy(50 * kUm);
  gerenciais[1].vPercentual = Cy(333333);
  gerenciais[1].iContaGerencial = 7;
  for (REG_ZR_GERENCIAL& gerencial : gerenciais) {
    gerencial.iConta = 310;
    gerencial.cSequencia = 1;
    // Line links count from 1 while array indexes count from 0, so 1 means the accounting line at
    // index 0; 0 means unattached.
    gerencial.lLinha = 1;
  }
  CContaFin conta;
  conta.SetContabeis(1, &linha);
  conta.SetGerenciais(2, gerenciais);
  conta.AdicionaComplemento(0, kComplemento);
  return conta;
}

// The fourth field packs two values: 1234 * 4096 + 1950 = 5056414, the title number and the month.
// The 78 is the character code of 'N'. The complement follows "C" and brings its own closing CR,
// then each management line follows a "G", and the very last terminator is a CR instead of an LF.
const std::string kTextoExemplo = std::string("2\n150,00\n0,00\n5056414\n310\n12\n1\n0\n78\nC\n") + kComplemento
                                  + "G\n100,00\n0,00\n66,6667\n5\n310\n1\n1\n"
                                    "G\n50,00\n0,00\n33,3333\n7\n310\n1\n1\r";

// The nine fields of one accounting line, without management lines.
std::string Linha(const char* tipo, const char* valor, const char* codigo, const char* conta, const char* fim = "\n")
{
  return std::string(tipo) + "\n" + valor + "\n0,00\n" + codigo + "\n" + conta + "\n0\n0\n0\n83" + fim;
}

TEST(TextoClassificacaoTest, MontaTextoWritesTheExampleByteForByte)
{
  CContaFin conta = Exemplo();
  EXPECT_EQ(Texto(conta), kTextoExemplo);
}

TEST(TextoClassificacaoTest, SetTextoReadsTheExampleAndWritesItBackUnchanged)
{
  const BstrPtr texto = Bstr(kTextoExemplo);
  CContaFin conta;
  conta.SetTexto(texto.get());

  ASSERT_EQ(conta.GetQtdeContabeis(), 1);
  ASSERT_EQ(conta.GetQtdeGerenciais(), 2);
  const REG_ZR_CONTABIL& linha = conta.GetContabeis()[0];
  EXPECT_EQ(+linha.cTipo, 2);
  EXPECT_EQ(CY(linha.vValor).int64, 150 * kUm);
  EXPECT_EQ(+linha.lNumero, 1234);
  // Splitting 5056414 by 4096 gives 1234 with remainder 1950.
  EXPECT_EQ(+linha.iMesAno, 1950);
  EXPECT_EQ(+linha.iConta, 310);
  EXPECT_EQ(+linha.iHistorico, 12);
  EXPECT_EQ(+linha.iFilial, 1);
  EXPECT_EQ(+linha.cContabilizaBaixa, 'N');
  // The first index and the count are not in the text; the reader works them out from the "G"
  // blocks after the line.
  EXPECT_EQ(+linha.lPrimeiroGerencial, 0);
  EXPECT_EQ(+linha.iQtdeGerencial, 2);
  EXPECT_EQ(CY(conta.GetGerenciais()[1].vPercentual).int64, 333333);
  EXPECT_EQ(+conta.GetGerenciais()[1].iContaGerencial, 7);
  EXPECT_EQ(conta.GetComplemento(0), kComplemento);
  EXPECT_EQ(conta.Compara(Exemplo()), 0);
  EXPECT_EQ(conta.GetCapacidadeContabeis(), 30);
  EXPECT_EQ(conta.GetCapacidadeGerenciais(), 100);

  EXPECT_EQ(Texto(conta), kTextoExemplo);
  EXPECT_EQ(conta.ComparaTexto(texto.get()), 0);
}

TEST(TextoClassificacaoTest, RoundTripKeepsLinesAndSetsBlockZeroToOne)
{
  REG_ZR_CONTABIL contabeis[3]{};
  // These cover a negative value with four decimals (-123,4567), one that needs two (12,50) and a
  // whole amount (10,00).
  const LONGLONG valores[] = {-1234567, 125 * 1000, 10 * kUm};
  for (int i = 0; i < 3; ++i) {
    contabeis[i].cTipo = static_cast<BYTE>(i == 0 ? 200 : 4);  // a byte above 127 goes out signed
    contabeis[i].vValor = Cy(valores[i]);
    contabeis[i].vValorNota = Cy(-valores[i]);
    // 0x7FFFF is the largest number whose packed code fits a positive LONG: 524287 * 4096 + 2148 =
    // 2147481700.
    contabeis[i].lNumero = 0x7FFFF - i;
    contabeis[i].iMesAno = 2148;
    // Each line gets its own account because the writer stops at a management line whose account
    // differs from that of the line.
    contabeis[i].iConta = static_cast<WORD>(65535 - i);
    contabeis[i].iHistorico = 7;
    contabeis[i].iFilial = static_cast<WORD>(i);
    contabeis[i].cAuxiliar = 255;
    contabeis[i].cContabilizaBaixa = i == 2 ? 0 : 'S';
  }
  REG_ZR_GERENCIAL gerenciais[3]{};
  const int donos[] = {0, 0, 2};
  for (int j = 0; j < 3; ++j) {
    gerenciais[j].vValor = Cy(j * 11111);
    gerenciais[j].vValorNota = Cy(-j);
    gerenciais[j].vPercentual = Cy(500000);
    gerenciais[j].iContaGerencial = static_cast<WORD>(100 + j);
    gerenciais[j].iConta = contabeis[donos[j]].iConta;
    gerenciais[j].cSequencia = static_cast<BYTE>(j == 1 ? 0 : 2);
    gerenciais[j].lLinha = donos[j] + 1;
  }
  contabeis[0].iQtdeGerencial = 2;
  contabeis[2].iQtdeGerencial = 1;
  contabeis[2].lPrimeiroGerencial = 2;
  CContaFin original;
  original.SetContabeis(3, contabeis);
  original.SetGerenciais(3, gerenciais);
  original.AdicionaComplemento(2, "só a terceira\r");

  // Writing must come before the comparison below, since it changes sequence 0 to 1 in the
  // original. The leading -56 is the kind byte 200 read as signed: 200 - 256.
  const std::string texto = Texto(original);
  EXPECT_EQ(+original.GetGerenciais()[1].cSequencia, 1);  // written as 1 and set so in the holder
  EXPECT_EQ(texto.substr(0, 4), "-56\n");

  CContaFin lida;
  lida.SetTexto(Bstr(texto).get());
  EXPECT_EQ(lida.Compara(original), 0);
  EXPECT_EQ(lida.GetComplementos(), original.GetComplementos());
  EXPECT_EQ(Texto(lida), texto);
}

// The accounting line claims two management lines, but the one at index 1 belongs to account 999.
// Only index 0 is written, and the reader counts one.
TEST(TextoClassificacaoTest, WriterStopsAtAManagementLineOfAnotherAccount)
{
  CContaFin conta = Exemplo();
  REG_ZR_GERENCIAL gerenciais[3] = {conta.GetGerenciais()[0], conta.GetGerenciais()[0], conta.GetGerenciais()[1]};
  gerenciais[1].iConta = 999;
  conta.SetGerenciais(3, gerenciais);

  CContaFin lida;
  lida.SetTexto(Bstr(Texto(conta)).get());
  ASSERT_EQ(lida.GetQtdeGerenciais(), 1);
  EXPECT_EQ(+lida.GetContabeis()[0].iQtdeGerencial, 1);
}

// The line is still written because its count and account match. On reading, 0 stays 0, although
// other links are renumbered by position.
TEST(TextoClassificacaoTest, UnattachedManagementLinesAreWrittenAndComeBackUnattached)
{
  CContaFin conta = Exemplo();
  conta.GetGerenciais()[1].lLinha = 0;
  CContaFin lida;
  lida.SetTexto(Bstr(Texto(conta)).get());
  ASSERT_EQ(lida.GetQtdeGerenciais(), 2);
  EXPECT_EQ(+lida.GetGerenciais()[1].lLinha, 0);
}

TEST(TextoClassificacaoTest, AdicionaTextoNumbersByPositionInTheHolder)
{
  const BstrPtr exemplo = Bstr(kTextoExemplo);
  CContaFin conta;
  conta.AdicionaTexto(exemplo.get());
  conta.AdicionaTexto(exemplo.get());

  ASSERT_EQ(conta.GetQtdeContabeis(), 2);
  ASSERT_EQ(conta.GetQtdeGerenciais(), 4);
  EXPECT_EQ(+conta.GetGerenciais()[1].lLinha, 1);
  EXPECT_EQ(+conta.GetGerenciais()[2].lLinha, 2);
  EXPECT_EQ(+conta.GetGerenciais()[3].lLinha, 2);
  EXPECT_EQ(+conta.GetContabeis()[1].lPrimeiroGerencial, 2);
  EXPECT_EQ(conta.GetComplemento(1), kComplemento);

  CContaFin substituida(conta);
  substituida.SetTexto(exemplo.get());
  EXPECT_EQ(substituida.GetQtdeContabeis(), 1);
  // Complements are kept as the line's index, an LF and the text, so after a replacement only
  // index 0 remains.
  EXPECT_EQ(substituida.GetComplementos(), CString("0\n") + kComplemento);
}

TEST(TextoClassificacaoTest, EmptyTextEmptiesInReplaceModeAndChangesNothingInAppendMode)
{
  const BstrPtr vazio = Bstr("");
  // The cast gives both list elements the type BSTR, which the loop needs to deduce its list. Null
  // and empty must behave alike.
  for (BSTR texto : {vazio.get(), static_cast<BSTR>(nullptr)}) {
    CContaFin substituida = Exemplo();
    substituida.SetTexto(texto);
    EXPECT_EQ(substituida.GetQtdeContabeis(), 0);
    // A capacity of 0 shows that the arrays themselves are dropped, not just their counts.
    EXPECT_EQ(substituida.GetCapacidadeContabeis(), 0);
    EXPECT_EQ(substituida.GetCapacidadeGerenciais(), 0);
    EXPECT_TRUE(substituida.GetComplementos().IsEmpty());

    CContaFin adicionada = Exemplo();
    adicionada.AdicionaTexto(texto);
    EXPECT_EQ(adicionada.Compara(Exemplo()), 0);
    EXPECT_EQ(adicionada.GetComplemento(0), kComplemento);
  }
}

TEST(TextoClassificacaoTest, EmptyHolderWritesAnEmptyText)
{
  CContaFin conta;
  EXPECT_EQ(Texto(conta), "");
}

TEST(TextoClassificacaoTest, MalformedTextsAreReadWithoutValidation)
{
  struct Caso {
    const char* nome;
    std::string texto;
    WORD contabeis;
    WORD gerenciais;
    int contabilizaPrimeira;  // of the first line
    const char* complemento;  // of the first line
  };
  // An expected 83 means the ninth field was read; 0 means it was lost for want of a terminator.
  // Where reading ends early, the complete line that follows is not counted, so one line is
  // expected, not two.
  const Caso casos[] = {
      {"last line without terminator is lost", Linha("2", "10,00", "4096", "1", ""), 1, 0, 0, ""},
      {"complement without CR ends the reading", Linha("2", "10,00", "4096", "1") + "C\nsem fim\n" + Linha("2", "1", "1", "1"),
       1, 0, 83, ""},
      {"fields without digits read as 0", Linha("x", "abc", "--", "z", "\r"), 1, 0, 83, ""},
      {"an empty line after the ninth field ends the reading", Linha("2", "1", "1", "1") + "\n" + Linha("2", "1", "1", "1"),
       1, 0, 83, ""},
      {"a cut management block", Linha("2", "1", "1", "1") + "G\n1,00\n", 1, 1, 83, ""},
      {"a block marker first is read as a kind", "G\n", 1, 0, 0, ""},
      {"CR alone", "\r", 0, 0, 0, ""},
      {"a lone complement marker line", Linha("2", "1", "1", "1") + "C\r", 1, 0, 83, ""},
  };
  for (const Caso& caso : casos) {
    CContaFin conta;
    conta.SetTexto(Bstr(caso.texto).get());
    EXPECT_EQ(conta.GetQtdeContabeis(), caso.contabeis) << caso.nome;
    EXPECT_EQ(conta.GetQtdeGerenciais(), caso.gerenciais) << caso.nome;
    // A lone CR yields no line, so there is no index 0 to look at.
    if (conta.GetQtdeContabeis() > 0) {
      EXPECT_EQ(+conta.GetContabeis()[0].cContabilizaBaixa, caso.contabilizaPrimeira) << caso.nome;
      EXPECT_EQ(conta.GetComplemento(0), caso.complemento) << caso.nome;
    }
  }
}

// With 31 lines the first capacity of 30 grows to 60, and 124 management lines take 100 to 200.
// The last accounting line starts at 30 * 4 = 120.
TEST(TextoClassificacaoTest, ArraysGrowPastTheirFirstCapacity)
{
  std::string texto;
  for (int i = 0; i < 31; ++i) {
    texto += Linha("4", "1,00", "4096", "310");
    for (int j = 0; j < 4; ++j)
      texto += "G\n0,25\n0,00\n25,00\n9\n310\n1\n" + std::to_string(i + 1) + "\n";
  }
  // The writer ends a text with CR, so the final LF is replaced to make the last comparison exact.
  texto.back() = '\r';
  CContaFin conta;
  conta.SetTexto(Bstr(texto).get());
  ASSERT_EQ(conta.GetQtdeContabeis(), 31);
  ASSERT_EQ(conta.GetQtdeGerenciais(), 124);
  EXPECT_EQ(conta.GetCapacidadeContabeis(), 60);
  EXPECT_EQ(conta.GetCapacidadeGerenciais(), 200);
  EXPECT_EQ(+conta.GetContabeis()[30].lPrimeiroGerencial, 120);
  EXPECT_EQ(+conta.GetGerenciais()[123].lLinha, 31);
  EXPECT_EQ(Texto(conta), texto);
}

TEST(TextoClassificacaoTest, NoAutomationStringIsLeft)
{
  const LONG antes = BstrsVivos();
  {
    CContaFin conta = Exemplo();
    const std::string texto = Texto(conta);
    const BstrPtr bstr = Bstr(texto);
    conta.AdicionaTexto(bstr.get());
    // The holder now has the example twice while the text has it once, so they differ. The inner
    // scope ends before the count so that the owners have released their strings.
    EXPECT_EQ(conta.ComparaTexto(bstr.get()), -1);
  }
  EXPECT_EQ(BstrsVivos(), antes);
}

// A complement added without its closing CR swallowed the lines after it
// when the text was read back.
TEST(TextoClassificacaoTest, ComplementWithoutClosingCrIsWrittenClosed)
{
  const CContaFin exemplo = Exemplo();
  CContaFin semCr;
  semCr.SetContabeis(1, exemplo.GetContabeis());
  semCr.SetGerenciais(2, exemplo.GetGerenciais());
  semCr.AdicionaComplemento(0, "sem fim");

  CContaFin lida;
  lida.SetTexto(Bstr(Texto(semCr)).get());
  EXPECT_EQ(lida.GetQtdeGerenciais(), 2);
  EXPECT_EQ(lida.GetComplemento(0), "sem fim\r");
}

TEST(TextoClassificacaoTest, ExtraiLinhaTakesUpToTheFirstLfElseTheFirstCr)
{
  struct Caso {
    const char* texto;
    const char* linha;
    const char* resto;
  };
  // An LF wins even if a CR comes earlier, as in "a\rb\n". Without either, the result is empty and
  // the text is left whole.
  const Caso casos[] = {
      {"a\nb\r", "a", "b\r"}, {"b\r", "b", ""},     {"a\rb\n", "a\rb", ""},
      {"abc", "", "abc"},     {"\nx", "", "x"},     {"", "", ""},
  };
  for (const Caso& caso : casos) {
    CString texto(caso.texto);
    EXPECT_EQ(ExtraiLinha(texto), caso.linha) << caso.texto;
    EXPECT_EQ(texto, caso.resto) << caso.texto;
  }
}

TEST(TextoClassificacaoTest, LeInteiroTextoReadsLeadingDigits)
{
  struct Caso {
    const char* texto;
    LONG esperado;
  };
  // Reading stops at the first character that doesn't fit, even a leading space, and values out of
  // range are held at the LONG limits. The lowest limit is written as a subtraction because its
  // digits alone don't fit an int.
  const Caso casos[] = {
      {"12", 12},         {"-7", -7},           {"+3", 3},
      {"12x4", 12},       {"abc", 0},           {"", 0},
      {"-", 0},           {" 5", 0},            {"5056414", 5056414},
      {"99999999999", 2147483647},              {"-99999999999", -2147483647 - 1},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(LeInteiroTexto(caso.texto), caso.esperado) << caso.texto;
}

TEST(TextoClassificacaoTest, TextoCurrencyWritesTwoToFourDecimals)
{
  struct Caso {
    LONGLONG valor;
    const char* esperado;
  };
  // Trailing zeros are dropped down to two decimals: 1250 gives 0,125 but 100000 gives 10,00.
  // Thousands get no separator.
  const Caso casos[] = {
      {12345000, "1234,50"}, {1250, "0,125"}, {100000, "10,00"},
      {-5000, "-0,50"},      {0, "0,00"},     {666667, "66,6667"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(TextoCurrency(Cy(caso.valor)), caso.esperado) << caso.valor;
}

}  // namespace
