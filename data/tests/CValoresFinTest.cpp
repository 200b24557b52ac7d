/*
 * Loads flat lists of payment lines into CValoresFin and checks what comes back out. A list holds
 * one record per line, and position is what ties a line to an invoice: a type 2 line opens an
 * invoice and the lines after it belong to it until the next type 2 line. The builders at the top
 * make such records; the tests pass them to SetValores or BuscaAdiantamentos, then read them
 * through getters that take an invoice number starting at 1. Writing the list back with
 * GetValores, mostly through Tipos, shows what was kept and in which order. The later tests edit,
 * remove, copy and compare loaded objects, and read the same invoices as installments.
 */
#include "data/CValoresFin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/CopiaLimitada.h"
#include "framework/Datas.h"

namespace {

// One whole currency unit. A CY is a 64-bit integer scaled by 10,000, so 5 * kUm stands for
// 5.0000, while a bare 27500 stands for 2.75.
constexpr LONGLONG kUm = 10000;
using Linhas = std::vector<tagREG_VALORES_RECPAGPS>;

// Amounts of the packed records are read as copies: no reference may point
// at them.
LONGLONG Valor(CY valor) { return valor.int64; }

// The arguments run day, month, year. The two invoices get different dates so that a test can tell
// which of them a date came from.
const WORD kData1 = MontaData(5, 3, 2024);
const WORD kData2 = MontaData(20, 3, 2024);

// Base of the other builders. It sets no date and no number, which is the form of lines such as
// type 51 that do not repeat the invoice's data.
tagREG_VALORES_RECPAGPS Linha(BYTE tipo, LONGLONG valor, char contabiliza = 'S')
{
  // Value-initialised so that whatever a builder leaves alone stays zero. The round-trip test
  // compares whole records with memcmp, and a leftover byte would make it fail.
  tagREG_VALORES_RECPAGPS linha{};
  linha.tipo = tipo;
  linha.valor = CyDe(valor);
  linha.contabilizaNaBaixa = contabiliza;
  return linha;
}

// A line that follows an invoice: it repeats the invoice's date and number.
tagREG_VALORES_RECPAGPS DaNota(BYTE tipo, LONGLONG valor, WORD data, const char* numero, char contabiliza = 'S')
{
  tagREG_VALORES_RECPAGPS linha = Linha(tipo, valor, contabiliza);
  linha.data = data;
  CopiaLimitada(numero, linha.numero, sizeof linha.numero);
  return linha;
}

// Type 1 line, the bill above the invoices. It has its own number but no date, and its flag is 'N'
// because that is how GetValores is expected to write it back.
tagREG_VALORES_RECPAGPS Fatura(LONGLONG valor, const char* numero)
{
  tagREG_VALORES_RECPAGPS linha = Linha(1, valor, 'N');
  CopiaLimitada(numero, linha.numero, sizeof linha.numero);
  return linha;
}

// Type 2 line, which opens an invoice. The gross amount goes in valor and the net in valorLiquido;
// the lines that follow should be built with the same date and number, as the written form repeats
// them.
tagREG_VALORES_RECPAGPS Nota(LONGLONG bruto, LONGLONG liquido, WORD data, const char* serie, const char* numero)
{
  tagREG_VALORES_RECPAGPS linha = DaNota(2, bruto, data, numero, 'N');
  linha.valorLiquido = CyDe(liquido);
  CopiaLimitada(serie, linha.serie, sizeof linha.serie);
  return linha;
}

// Type 3 line. natureza is 'D' or 'C' in these tests, and conta and destaque travel with the
// amount; ComparaCampo looks at the three under different field numbers.
tagREG_VALORES_RECPAGPS Desconto(LONGLONG valor, LONG destaque, LONG conta, char natureza, WORD data,
                                 const char* numero)
{
  tagREG_VALORES_RECPAGPS linha = DaNota(3, valor, data, numero);
  linha.destaque = destaque;
  linha.conta = conta;
  linha.natureza = natureza;
  return linha;
}

// Line for the withholdings that carry details besides the amount, here types 22 and 4. Base,
// dependents, rate and code are fixed, so NotaGuardaSeusEncargos can look for exactly these values
// after loading.
tagREG_VALORES_RECPAGPS Retencao(BYTE tipo, LONGLONG valor, WORD data, const char* numero, char contabiliza = 'S')
{
  tagREG_VALORES_RECPAGPS linha = DaNota(tipo, valor, data, numero, contabiliza);
  linha.base = CyDe(100 * kUm);
  linha.dependentes = CyDe(10 * kUm);
  linha.aliquota = CyDe(27500);
  CopiaLimitada("0588", linha.codigoImposto, sizeof linha.codigoImposto);
  return linha;
}

// Two invoices in the very form GetValores writes them: the first with a
// charge, a type 22 withholding, INSS and a further amount; the second with
// a guarantee deposit (written after the other slots).
Linhas ListaPadrao()
{
  // The types run 1, 2, 3, 22, 5, 51, 2, 17, and many tests below expect that sequence or part of
  // it. The type 51 line has neither date nor number, and its flag is a zero byte instead of 'S'
  // or 'N'; with anything else there, the byte comparison with the written list would fail.
  return {
      Fatura(150 * kUm, "FAT-77"),
      Nota(100 * kUm, 90 * kUm, kData1, "A1", "1001"),
      Desconto(5 * kUm, 7, 3101, 'D', kData1, "1001"),
      Retencao(22, 27500, kData1, "1001"),
      DaNota(5, 11 * kUm, kData1, "1001"),
      Linha(51, 1 * kUm, '\0'),
      Nota(50 * kUm, 50 * kUm, kData2, "B", "2002"),
      DaNota(17, 3 * kUm, kData2, "2002", 'N'),
  };
}

// One description per invoice, in invoice order, each closed by a line feed: the first goes to
// invoice 1, the second to invoice 2.
const char16_t kDescricoesPadrao[] = u"Serviço de manutenção\nPeças\n";

// Gives the new BSTR an owner. Used as Bstr(x).get() inside a call, the temporary lives until the
// whole call expression ends, so the pointer is valid for the callee but not afterwards. A null
// text gives a null BSTR, since SysAllocString returns null for null.
BstrPtr Bstr(const char16_t* texto) { return BstrPtr(SysAllocString(texto)); }

// Writes the object out in the invoice form and keeps just the types, which is enough to check
// both which lines survive and their order.
std::vector<int> Tipos(const CValoresFin& valores)
{
  WORD n = 0;
  std::unique_ptr<tagREG_VALORES_RECPAGPS[]> linhas;
  BstrPtr textos;
  // The result is not looked at; n starts at 0, so an object with nothing to write yields an empty
  // vector.
  valores.GetValores(n, linhas, textos);
  std::vector<int> tipos;
  for (WORD i = 0; i < n; ++i)
    tipos.push_back(linhas[i].tipo);
  return tipos;
}

// Same as Tipos, but for the advance form, where an entry opens with a type 20 line instead of
// type 2.
std::vector<int> TiposAdiantamento(const CValoresFin& valores)
{
  WORD n = 0;
  std::unique_ptr<tagREG_VALORES_RECPAGPS[]> linhas;
  valores.GetAdiantamentos(n, linhas);
  std::vector<int> tipos;
  for (WORD i = 0; i < n; ++i)
    tipos.push_back(linhas[i].tipo);
  return tipos;
}

// Returns the numbers under which invoices are held, not their positions. They can have gaps:
// after a removal the list may be {2}, and after storing a number 7 it may be {1, 2, 7}.
std::vector<int> NumerosDasNotas(const CValoresFin& valores)
{
  WORD n = 0;
  std::unique_ptr<REG_ZR_NOTA_FISCAL[]> notas;
  valores.GetNotas(n, notas);
  std::vector<int> numeros;
  for (WORD i = 0; i < n; ++i)
    numeros.push_back(notas[i].nNota);
  return numeros;
}

// Shorthand that drops the success flag of GetNota. Use it for numbers known to be held; for
// others the zeroed record looks like an empty invoice.
REG_ZR_NOTA_FISCAL NotaFiscal(CValoresFin& valores, WORD numero)
{
  REG_ZR_NOTA_FISCAL nota{};
  valores.GetNota(numero, nota);
  return nota;
}

// Every test ends with no BSTR left alive.
class CValoresFinTest : public ::testing::Test {
protected:
  // The count is taken before the body and compared with the count after it, so strings alive
  // earlier do not matter. TearDown runs once the locals of the test body are destroyed, so a BSTR
  // still counted there was leaked by the object or by a returned text.
  void SetUp() override { bstrsAntes_ = BstrsVivos(); }
  void TearDown() override { EXPECT_EQ(BstrsVivos(), bstrsAntes_); }

  void CarregaPadrao(CValoresFin& valores)
  {
    const Linhas linhas = ListaPadrao();
    // Both the vector and the text die when this helper returns. The tests go on reading valores
    // afterwards, so SetValores has to keep its own copies and no pointer into its arguments.
    valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), Bstr(kDescricoesPadrao).get());
  }

  LONG bstrsAntes_ = 0;
};

// Loads the standard list and writes it out again, expecting the same bytes. This fixes the order
// of lines within an invoice, the flags, and the date and number repeated on the invoice's lines.
TEST_F(CValoresFinTest, ListaEscritaVoltaByteAByte)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  const Linhas esperadas = ListaPadrao();

  WORD n = 0;
  std::unique_ptr<tagREG_VALORES_RECPAGPS[]> linhas;
  BstrPtr textos;
  ASSERT_TRUE(valores.GetValores(n, linhas, textos));
  ASSERT_EQ(n, esperadas.size());
  // Indexing is valid because the ASSERT above has stopped the test if the two lengths differ.
  for (WORD i = 0; i < n; ++i)
    EXPECT_EQ(std::memcmp(&linhas[i], &esperadas[i], sizeof linhas[i]), 0) << "linha " << i;
  EXPECT_EQ(std::u16string(textos.get()), kDescricoesPadrao);
  // Compara works on the same written form, so an object compared with the list it was loaded from
  // gives 0.
  EXPECT_EQ(valores.Compara(static_cast<WORD>(esperadas.size()), esperadas.data(), Bstr(kDescricoesPadrao).get()),
            0);
  EXPECT_EQ(valores.GetQuantidadeLinhas(), 8);
  EXPECT_EQ(valores.GetQuantidadeNotas(), 2);
}

// Follows the lines of one invoice to the places where they are kept. Type 3 goes to the list of
// charges and type 22 to the list of detailed withholdings; type 5 goes to the fixed INSS slot,
// and type 51 to the first entry of the further amounts.
TEST_F(CValoresFinTest, NotaGuardaSeusEncargos)
{
  CValoresFin valores;
  CarregaPadrao(valores);

  const REG_ZR_NOTA_FISCAL nota = NotaFiscal(valores, 1);
  EXPECT_EQ(nota.nNota, 1);
  EXPECT_EQ(nota.dtNota, kData1);
  EXPECT_EQ(Valor(nota.cyValorBruto), 100 * kUm);
  EXPECT_EQ(Valor(nota.cyValorLiquido), 90 * kUm);
  EXPECT_STREQ(nota.szSerie, "A1");
  EXPECT_STREQ(nota.szNumero, "1001");

  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  ASSERT_TRUE(valores.GetDescontos(1, quantidade, descontos));
  ASSERT_EQ(quantidade, 1);
  // Entries are numbered from 1 within their invoice, separately for charges and withholdings,
  // while the returned arrays are indexed from 0.
  EXPECT_EQ(descontos[0].nSequencia, 1);
  EXPECT_EQ(descontos[0].nDestaque, 7);
  EXPECT_EQ(descontos[0].nConta, 3101);
  EXPECT_EQ(Valor(descontos[0].cyValor), 5 * kUm);
  EXPECT_EQ(descontos[0].cNatureza, 'D');
  EXPECT_EQ(descontos[0].cContabiliza, 'S');

  std::unique_ptr<REG_ZR_RETENCAO[]> retencoes;
  ASSERT_TRUE(valores.GetRetencoes(1, quantidade, retencoes));
  ASSERT_EQ(quantidade, 1);
  EXPECT_EQ(retencoes[0].nSequencia, 1);
  EXPECT_EQ(retencoes[0].nTipo, 22);
  EXPECT_EQ(Valor(retencoes[0].cyValor), 27500);
  EXPECT_EQ(Valor(retencoes[0].cyBase), 100 * kUm);
  EXPECT_EQ(Valor(retencoes[0].cyDependentes), 10 * kUm);
  EXPECT_EQ(Valor(retencoes[0].cyAliquota), 27500);
  EXPECT_STREQ(retencoes[0].szCodigo, "0588");

  CValoresFin::REG_DEMAIS_RETENCOES demais{};
  ASSERT_TRUE(valores.GetValoresNota(1, demais));
  EXPECT_EQ(Valor(demais.cyValor[CValoresFin::SLOT_INSS]), 11 * kUm);
  EXPECT_EQ(demais.cContabiliza[CValoresFin::SLOT_INSS], 'S');
  CValoresFin::REG_OUTROS_VALORES outros{};
  ASSERT_TRUE(valores.GetOutrosValores(1, outros));
  EXPECT_EQ(Valor(outros.cyValor[0]), 1 * kUm);

  // The same record is filled again, now for invoice 2. Its type 17 line lands in the SLOT_CAUCAO
  // entry together with its own 'N' flag.
  ASSERT_TRUE(valores.GetValoresNota(2, demais));
  EXPECT_EQ(Valor(demais.cyValor[CValoresFin::SLOT_CAUCAO]), 3 * kUm);
  EXPECT_EQ(demais.cContabiliza[CValoresFin::SLOT_CAUCAO], 'N');
  EXPECT_EQ(valores.GetQuantidadeDescontos(2), 0);
  EXPECT_EQ(valores.GetQuantidadeRetencoes(2), 0);
}

// A bill without invoices is still kept, under number 0. GetNota(0) therefore succeeds with zero
// amounts, while the list of invoices stays empty because number 0 is not reported there.
TEST_F(CValoresFinTest, FaturaSozinha)
{
  const Linhas linhas = {Fatura(10 * kUm, "123")};
  CValoresFin valores;
  valores.SetValores(1, linhas.data(), nullptr);

  EXPECT_TRUE(NumerosDasNotas(valores).empty());
  REG_ZR_NOTA_FISCAL vazia{};
  EXPECT_TRUE(valores.GetNota(0, vazia));
  EXPECT_EQ(Valor(vazia.cyValorBruto), 0);
  CValoresFin::DADOS_FATURA fatura;
  ASSERT_TRUE(valores.GetFatura(fatura));
  EXPECT_EQ(Valor(fatura.cyValor), 10 * kUm);
  EXPECT_STREQ(fatura.szNumero, "123");
  EXPECT_EQ(valores.Compara(1, linhas.data(), nullptr), 0);
}

TEST_F(CValoresFinTest, LinhasAntesDaPrimeiraNotaSaoDescartadas)
{
  // The charge comes before the first type 2 line, so there is no invoice to attach it to. It is
  // missing from invoice 1, which has 0 charges, although the total for type 3 is 9 units.
  const Linhas linhas = {Desconto(9 * kUm, 1, 1, 'C', 0, ""), Nota(20 * kUm, 20 * kUm, kData1, "", "1")};
  CValoresFin valores;
  valores.SetValores(2, linhas.data(), nullptr);
  EXPECT_EQ(NumerosDasNotas(valores), std::vector<int>{1});
  EXPECT_EQ(valores.GetQuantidadeDescontos(1), 0);
  EXPECT_EQ(valores.GetValor(3).int64, 9 * kUm);  // the total of the load still counts it
}

// With a count but no array, the lines are taken as zeroed records. Type 0 opens nothing, so the
// loaded line count is 3 while there are no invoices and nothing to write.
TEST_F(CValoresFinTest, LinhasNulasContamComoZeradas)
{
  CValoresFin valores;
  valores.SetValores(3, nullptr, nullptr);
  EXPECT_EQ(valores.GetQuantidadeLinhas(), 3);
  EXPECT_TRUE(NumerosDasNotas(valores).empty());
  EXPECT_TRUE(Tipos(valores).empty());
}

// Checks both directions of the text conversion. The narrow literals are compared byte by byte
// with szDescricao, so the build has to compile them in the character set the conversion produces;
// in CP1252 the letter ç is the single byte 0xE7.
TEST_F(CValoresFinTest, DescricoesDeTextoLargoParaAnsiEDeVolta)
{
  struct Caso {
    const char* nome;
    const char16_t* texto;
    const char* nota1;
    const char* nota2;
    // Expected text when the list is written back; null skips that check.
    const char16_t* escrito;
  };
  const std::u16string longa(300, u'x');
  // This string and cortada must outlive the table below, which holds pointers from c_str().
  const std::u16string longaComFim = longa + u"\n";
  const std::string cortada(255, 'x');
  // On writing, every invoice gets a line end, whether or not its text had one. With two invoices,
  // a null text comes back as two line feeds, "Só uma\n" gains a second one for the empty
  // description of invoice 2, and "Um\nDois" gains the final one. A description of 300 characters
  // is cut to 255, so it could not come back unchanged.
  const Caso casos[] = {
      {"acentos em CP1252", kDescricoesPadrao, "Serviço de manutenção", "Peças", kDescricoesPadrao},
      {"texto nulo", nullptr, "", "", u"\n\n"},
      {"menos linhas que notas", u"Só uma\n", "Só uma", "", u"Só uma\n\n"},
      {"ultima linha sem fim", u"Um\nDois", "Um", "Dois", u"Um\nDois\n"},
      {"mais de 255 caracteres", longaComFim.c_str(), cortada.c_str(), "", nullptr},
  };
  for (const Caso& caso : casos) {
    const Linhas linhas = ListaPadrao();
    CValoresFin valores;
    // A null caso.texto reaches SetValores as a null BSTR, which must behave as empty
    // descriptions.
    valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), Bstr(caso.texto).get());
    EXPECT_STREQ(NotaFiscal(valores, 1).szDescricao, caso.nota1) << caso.nome;
    EXPECT_STREQ(NotaFiscal(valores, 2).szDescricao, caso.nota2) << caso.nome;
    if (caso.escrito) {
      WORD n = 0;
      std::unique_ptr<tagREG_VALORES_RECPAGPS[]> saida;
      BstrPtr textos;
      valores.GetValores(n, saida, textos);
      EXPECT_EQ(std::u16string(textos.get()), caso.escrito) << caso.nome;
    }
  }
}

// GetValor(tipo) returns totals gathered while loading, whereas GetValorBruto and GetValorLiquido
// add up the invoices held at the time of the call. The removal in the middle of the test makes
// the two differ.
TEST_F(CValoresFinTest, TotaisDaUltimaCarga)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  struct Caso {
    // Signed, so that the table can also try -1, a type that must give 0 like the unknown 99.
    signed char tipo;
    LONGLONG esperado;
  };
  // Type 2 adds the gross amounts, 100 + 50 = 150, and type 14 the net amounts of the same lines,
  // 90 + 50 = 140. Types 22 and 51 give 0 even though the list contains them: they have no total.
  const Caso casos[] = {
      {1, 150 * kUm}, {2, 150 * kUm}, {3, 5 * kUm}, {14, 140 * kUm}, {5, 11 * kUm}, {17, 3 * kUm},
      {6, 0},         {4, 0},         {22, 0},      {51, 0},         {99, 0},      {-1, 0},
  };
  // The cast makes the failure message show a number; a signed char would be streamed as a
  // character.
  for (const Caso& caso : casos)
    EXPECT_EQ(valores.GetValor(caso.tipo).int64, caso.esperado) << int(caso.tipo);

  valores.RemoveNota(1);
  EXPECT_EQ(valores.GetValor(2).int64, 150 * kUm);  // as loaded
  EXPECT_EQ(valores.GetValorBruto().int64, 50 * kUm);  // as it now stands
  EXPECT_EQ(valores.GetValorLiquido().int64, 50 * kUm);

  // Clearing the object resets the load totals as well, which RemoveNota does not do.
  valores.Limpa(0);
  EXPECT_EQ(valores.GetValor(1).int64, 0);
}

// Amounts that are zero or negative are held but not written. The lines are loaded out of order on
// purpose: 17, 5, 26 are written as 5, 26, 17, since the deposit follows the other slots, and 51
// comes last. Types 9 (zero), 6 (-2) and 53 (-1) disappear.
TEST_F(CValoresFinTest, OutrosValoresNaoPositivosNaoSaoEscritos)
{
  const Linhas linhas = {
      Nota(100 * kUm, 100 * kUm, kData1, "", "1"),
      DaNota(17, 5 * kUm, kData1, "1"),
      DaNota(5, 3 * kUm, kData1, "1"),
      DaNota(26, 1 * kUm, kData1, "1"),
      DaNota(9, 0, kData1, "1"),
      DaNota(6, -2 * kUm, kData1, "1"),
      Linha(53, -1 * kUm),
      Linha(51, 7 * kUm),
  };
  CValoresFin valores;
  valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), nullptr);
  EXPECT_EQ(Tipos(valores), (std::vector<int>{2, 5, 26, 17, 51}));

  // The copy holds what would be written, not the raw contents, so the -2 loaded for type 6 reads
  // as 0 in it.
  const CValoresFin copia(valores);
  CValoresFin::REG_DEMAIS_RETENCOES demais{};
  ASSERT_TRUE(copia.GetValoresNota(1, demais));
  EXPECT_EQ(Valor(demais.cyValor[CValoresFin::SLOT_ISS]), 0);
  EXPECT_EQ(Valor(demais.cyValor[CValoresFin::SLOT_INSS]), 3 * kUm);
  CValoresFin::REG_OUTROS_VALORES outros{};
  ASSERT_TRUE(copia.GetOutrosValores(1, outros));
  // Index 2 belongs to type 53 and index 0 to type 51, that is, the type minus 51. The -1 loaded
  // for type 53 is gone and the 7 of type 51 remains.
  EXPECT_EQ(Valor(outros.cyValor[2]), 0);
  EXPECT_EQ(Valor(outros.cyValor[0]), 7 * kUm);
}

// Passing number 0 asks for a new invoice. The chosen number comes back through the argument and
// is also set in the stored record, whose nNota was 0; the new invoice starts without charges.
TEST_F(CValoresFinTest, NovaNotaRecebeONumeroSeguinte)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  REG_ZR_NOTA_FISCAL nova{};
  nova.cyValorBruto = CyDe(30 * kUm);
  WORD numero = 0;
  valores.AlteraNota(numero, nova);
  EXPECT_EQ(numero, 3);
  EXPECT_EQ(NotaFiscal(valores, 3).nNota, 3);
  EXPECT_EQ(NumerosDasNotas(valores), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(valores.TemEncargos(3));
}

TEST_F(CValoresFinTest, NovaNotaNaoSubstituiNotaAindaGuardada)
{
  // Numbered by the count of invoices held, a new invoice after removing
  // invoice 1 of 1 and 2 took number 2 and replaced invoice 2 and its charges.
  CValoresFin valores;
  CarregaPadrao(valores);
  valores.RemoveNota(1);
  REG_ZR_NOTA_FISCAL nova{};
  WORD numero = 0;
  valores.AlteraNota(numero, nova);
  // Numbering goes on from the highest number given, 2, although a single invoice is left at this
  // point.
  EXPECT_EQ(numero, 3);
  EXPECT_STREQ(NotaFiscal(valores, 2).szNumero, "2002");
  EXPECT_TRUE(valores.TemEncargos(2));
}

// Storing under a number already held replaces the invoice record and leaves its charges and
// withholdings attached.
TEST_F(CValoresFinTest, AlterarNotaGuardadaMantemEncargos)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  REG_ZR_NOTA_FISCAL alterada{};
  alterada.nNota = 1;
  alterada.cyValorBruto = CyDe(120 * kUm);
  CopiaLimitada("1001-B", alterada.szNumero, sizeof alterada.szNumero);
  WORD numero = 1;
  valores.AlteraNota(numero, alterada);
  EXPECT_EQ(numero, 1);
  EXPECT_EQ(Valor(NotaFiscal(valores, 1).cyValorBruto), 120 * kUm);
  EXPECT_EQ(valores.GetQuantidadeDescontos(1), 1);
  EXPECT_EQ(valores.GetQuantidadeRetencoes(1), 1);

  // A number not held starts bare and raises the highest number.
  WORD sete = 7;
  alterada.nNota = 7;
  valores.AlteraNota(sete, alterada);
  EXPECT_EQ(NumerosDasNotas(valores), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(valores.GetQuantidadeDescontos(7), 0);
  // Invoices are written by ascending number: the bill, invoice 1 with 3, 22, 5 and 51, invoice 2
  // with 17, and last the bare invoice 7. Numbers 3 to 6 leave no trace.
  EXPECT_EQ(Tipos(valores), (std::vector<int>{1, 2, 3, 22, 5, 51, 2, 17, 2}));
}

// Removal does not renumber, so callers can go on using the numbers they hold. Copying does: the
// copy is numbered from 1 again, and invoice 2 of the source becomes invoice 1 of the copy.
TEST_F(CValoresFinTest, RemoverNotaDeixaAsOutrasComSeusNumeros)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  valores.RemoveNota(1);
  EXPECT_EQ(NumerosDasNotas(valores), std::vector<int>{2});
  EXPECT_EQ(Tipos(valores), (std::vector<int>{1, 2, 17}));
  REG_ZR_NOTA_FISCAL removida{};
  EXPECT_FALSE(valores.GetNota(1, removida));

  CValoresFin copia;
  copia = valores;
  EXPECT_EQ(NumerosDasNotas(copia), std::vector<int>{1});
  EXPECT_STREQ(NotaFiscal(copia, 1).szNumero, "2002");
  // Three lines are left in the copy: the bill, the invoice and its deposit.
  EXPECT_EQ(copia.GetQuantidadeLinhas(), 3);
  // The comparison covers contents, not invoice numbers, so the objects are equal although one
  // holds number 2 and the other number 1.
  EXPECT_EQ(copia.ComparaValores(valores), 0);

  copia = copia;  // a self-assignment keeps it all
  EXPECT_EQ(NumerosDasNotas(copia), std::vector<int>{1});
}

// Reading a number that is not held returns false and clears the outputs, and writing to one is
// ignored. GetRegistroEncargos is the exception among the readers: on failure it leaves the
// caller's record alone.
TEST_F(CValoresFinTest, NotaNaoGuardada)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  REG_ZR_NOTA_FISCAL nota;
  // Filled with a nonzero pattern first, so a zero found later shows that the call cleared the
  // record and not that it was zero already.
  std::memset(&nota, 0x7F, sizeof nota);
  EXPECT_FALSE(valores.GetNota(9, nota));
  EXPECT_EQ(Valor(nota.cyValorBruto), 0);

  CValoresFin::REG_DEMAIS_RETENCOES demais;
  std::memset(&demais, 0x7F, sizeof demais);
  CValoresFin::REG_OUTROS_VALORES outros;
  std::memset(&outros, 0x7F, sizeof outros);
  // Counts and arrays also start out set, to prove that a failed call resets them to 0 and null.
  WORD quantidadeDescontos = 9;
  WORD quantidadeRetencoes = 9;
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos = std::make_unique<REG_ZR_DESCONTO[]>(1);
  std::unique_ptr<REG_ZR_RETENCAO[]> retencoes = std::make_unique<REG_ZR_RETENCAO[]>(1);
  EXPECT_FALSE(valores.GetEncargos(9, demais, quantidadeDescontos, descontos, quantidadeRetencoes, retencoes, outros));
  EXPECT_EQ(Valor(demais.cyValor[0]), 0);
  EXPECT_EQ(Valor(outros.cyValor[0]), 0);
  EXPECT_EQ(quantidadeDescontos, 0);
  EXPECT_EQ(quantidadeRetencoes, 0);
  EXPECT_EQ(descontos, nullptr);
  EXPECT_EQ(retencoes, nullptr);

  CValoresFin::REG_VALORES_NOTA registro;
  registro.descontos.resize(2);
  EXPECT_FALSE(valores.GetRegistroEncargos(9, registro));
  // The two entries put there by the test are still present after the failed call.
  EXPECT_EQ(registro.descontos.size(), 2u);

  const REG_ZR_DESCONTO desconto{};
  // The setters must not create invoice 9; the written list below is still the one that was
  // loaded.
  valores.SetDescontos(9, 1, &desconto);
  valores.SetValoresNota(9, demais);
  EXPECT_FALSE(valores.GetNota(9, nota));
  EXPECT_EQ(Tipos(valores), (std::vector<int>{1, 2, 3, 22, 5, 51, 2, 17}));
}

TEST_F(CValoresFinTest, TemEncargos)
{
  struct Caso {
    const char* nome;
    // Applied to an object holding one bare invoice, number 1; its effect decides the expected
    // answer.
    std::function<void(CValoresFin&)> prepara;
    bool esperado;
  };
  // Charges and detailed withholdings count by being present, even when their records are all
  // zero. A slot counts when its amount is not zero, so -1 is enough here although such an amount
  // would not be written. Further amounts do not count, and neither does an invoice that has been
  // removed.
  const Caso casos[] = {
      {"nenhum", [](CValoresFin&) {}, false},
      {"um desconto", [](CValoresFin& v) { const REG_ZR_DESCONTO d{}; v.SetDescontos(1, 1, &d); }, true},
      {"uma retencao", [](CValoresFin& v) { const REG_ZR_RETENCAO r{}; v.SetRetencoes(1, 1, &r); }, true},
      {"outra retencao",
       [](CValoresFin& v) {
         CValoresFin::REG_DEMAIS_RETENCOES demais{};
         demais.cyValor[CValoresFin::SLOT_TIPO26] = CyDe(-1);
         v.SetValoresNota(1, demais);
       },
       true},
      {"so valor adicional",
       [](CValoresFin& v) {
         CValoresFin::REG_OUTROS_VALORES outros{};
         outros.cyValor[3] = CyDe(kUm);
         v.SetOutrosValores(1, outros);
       },
       false},
      {"nota removida", [](CValoresFin& v) { v.RemoveNota(1); }, false},
  };
  for (const Caso& caso : casos) {
    CValoresFin valores;
    WORD numero = 0;
    // Number 0 in an empty object gives number 1, which the lambdas rely on.
    valores.AlteraNota(numero, REG_ZR_NOTA_FISCAL{});
    caso.prepara(valores);
    EXPECT_EQ(valores.TemEncargos(1), caso.esperado) << caso.nome;
  }
}

// Moves an invoice from one object to another through REG_VALORES_NOTA, then checks the variants
// that take the parts one by one.
TEST_F(CValoresFinTest, AdicionaNotaComTodasAsPartes)
{
  CValoresFin origem;
  CarregaPadrao(origem);
  CValoresFin::REG_VALORES_NOTA registro;
  registro.nNota = 40;  // not used
  ASSERT_TRUE(origem.GetNota(1, registro.regNota));
  // Fills the lists and amounts of the record; the invoice itself came from GetNota in the line
  // before. Both calls are needed for a full record.
  ASSERT_TRUE(origem.GetRegistroEncargos(1, registro));

  CValoresFin destino;
  WORD numero = 0;
  destino.AdicionaNota(numero, registro);
  EXPECT_EQ(numero, 1);
  // There is no type 1 at the front because destino never received a bill.
  EXPECT_EQ(Tipos(destino), (std::vector<int>{2, 3, 22, 5, 51}));

  WORD segunda = 0;
  // This call takes no further amounts, so invoice 2 is written without a type 51 line, and the
  // count of 0 with a null array leaves out the charges.
  destino.AdicionaNotaEncargos(segunda, registro.regNota, registro.regDemais, 0, nullptr,
                               static_cast<WORD>(registro.retencoes.size()), registro.retencoes.data());
  EXPECT_EQ(segunda, 2);
  EXPECT_EQ(Tipos(destino), (std::vector<int>{2, 3, 22, 5, 51, 2, 22, 5}));

  // Replaces what invoice 2 had instead of adding to it: with empty slots and no withholdings
  // passed, 22 and 5 vanish and the single charge appears. Invoice 1 is untouched.
  destino.AtualizaEncargos(2, CValoresFin::REG_DEMAIS_RETENCOES{}, static_cast<WORD>(registro.descontos.size()),
                           registro.descontos.data(), 0, nullptr);
  EXPECT_EQ(Tipos(destino), (std::vector<int>{2, 3, 22, 5, 51, 2, 3}));
}

TEST_F(CValoresFinTest, Adiantamento)
{
  // The type 20 line opens the advance and the rest belong to it, yet just part of them is taken:
  // 4 and 5 are kept, while 9, 3 and 51 are left out.
  const Linhas linhas = {
      Linha(20, 500 * kUm),       Retencao(4, 75000, 0, "", 'S'), Linha(9, 4 * kUm), Linha(5, 6 * kUm),
      Desconto(2 * kUm, 1, 1, 'D', 0, ""), Linha(51, 1 * kUm),
  };
  CValoresFin valores;
  valores.BuscaAdiantamentos(static_cast<WORD>(linhas.size()), linhas.data());

  EXPECT_EQ(NumerosDasNotas(valores), std::vector<int>{1});
  EXPECT_EQ(valores.GetValorAdiantamento().int64, 500 * kUm);
  // The amount of the advance counts in the total for type 2, because an advance is held as an
  // invoice.
  EXPECT_EQ(valores.GetValor(2).int64, 500 * kUm);
  EXPECT_EQ(valores.GetQuantidadeRetencoes(1), 1);
  EXPECT_EQ(valores.GetQuantidadeDescontos(1), 0);  // charges are skipped
  EXPECT_EQ(valores.GetValor(9).int64, 0);          // IRPJ is not taken
  EXPECT_EQ(valores.GetValor(5).int64, 6 * kUm);

  WORD n = 0;
  std::unique_ptr<tagREG_VALORES_RECPAGPS[]> saida;
  ASSERT_TRUE(valores.GetAdiantamentos(n, saida));
  ASSERT_EQ(n, 3);
  EXPECT_EQ(saida[0].tipo, 20);
  EXPECT_EQ(Valor(saida[0].valor), 500 * kUm);
  EXPECT_EQ(saida[1].tipo, 4);
  EXPECT_EQ(Valor(saida[1].valor), 75000);
  EXPECT_EQ(saida[2].tipo, 5);
  // The advance form writes 'N' throughout, although the lines were loaded with 'S'.
  for (WORD i = 0; i < n; ++i)
    EXPECT_EQ(saida[i].contabilizaNaBaixa, 'N') << i;

  // A copy is in the invoice form.
  const CValoresFin copia(valores);
  EXPECT_EQ(Tipos(copia), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(copia.GetValorAdiantamento().int64, 500 * kUm);
}

TEST_F(CValoresFinTest, CadaAdiantamentoGuardaSuasRetencoes)
{
  // With a type 20 line closing nothing, only the last advance was stored,
  // holding the withholdings of all; the earlier ones were lost on writing.
  struct Caso {
    const char* nome;
    Linhas linhas;
  };
  // Both layouts must give the same two invoices. In the second, a type 2 line with amount 0
  // stands between the advances; it ends the first one but creates no entry, so the numbers are
  // still 1 and 2.
  const Caso casos[] = {
      {"seguidos", {Linha(20, 500 * kUm), Linha(4, 75000), Linha(20, 300 * kUm), Linha(4, 30000)}},
      {"separados por nota",
       {Linha(20, 500 * kUm), Linha(4, 75000), Linha(2, 0), Linha(20, 300 * kUm), Linha(4, 30000)}},
  };
  for (const Caso& caso : casos) {
    CValoresFin valores;
    valores.BuscaAdiantamentos(static_cast<WORD>(caso.linhas.size()), caso.linhas.data());
    EXPECT_EQ(NumerosDasNotas(valores), (std::vector<int>{1, 2})) << caso.nome;
    EXPECT_EQ(valores.GetQuantidadeRetencoes(1), 1) << caso.nome;
    EXPECT_EQ(valores.GetQuantidadeRetencoes(2), 1) << caso.nome;
    EXPECT_EQ(TiposAdiantamento(valores), (std::vector<int>{20, 4, 20, 4})) << caso.nome;
    // 500 + 300 = 800, so neither advance replaced the other.
    EXPECT_EQ(valores.GetValorBruto().int64, 800 * kUm) << caso.nome;
  }
}

// Setting the advance amount puts a fresh invoice in place of number 1, dropping its charges,
// while the bill and invoice 2 with its deposit stay. In an empty object it creates invoice 1.
TEST_F(CValoresFinTest, ValorDeAdiantamentoSubstituiANota1)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  valores.SetValorAdiantamento(CyDe(250 * kUm));
  EXPECT_EQ(valores.GetValorAdiantamento().int64, 250 * kUm);
  EXPECT_FALSE(valores.TemEncargos(1));
  EXPECT_EQ(Tipos(valores), (std::vector<int>{1, 2, 2, 17}));

  CValoresFin vazio;
  EXPECT_EQ(vazio.GetValorAdiantamento().int64, 0);
  vazio.SetValorAdiantamento(CyDe(10 * kUm));
  EXPECT_EQ(NumerosDasNotas(vazio), std::vector<int>{1});
}

// The sign tells which side is greater: 1 for this object, -1 for the list passed in. Callers may
// rely on the sign, so swapping the operands would break these cases.
TEST_F(CValoresFinTest, Compara)
{
  CValoresFin valores;
  CarregaPadrao(valores);
  struct Caso {
    const char* nome;
    std::function<void(Linhas&)> muda;
    const char16_t* texto;
    int esperado;
  };
  // Line count weighs in as well: 8 lines against 7 give 1, and 8 against 9 give -1. For the
  // account, 3101 is 0x0C1D and differs from 3102 and 3100 in its low byte, which decides the
  // result. In the last case the eighth character is a space (32) here and a line feed (10) in the
  // other text.
  const Caso casos[] = {
      {"iguais", [](Linhas&) {}, kDescricoesPadrao, 0},
      {"uma linha a menos no outro", [](Linhas& l) { l.pop_back(); }, kDescricoesPadrao, 1},
      {"uma linha a mais no outro", [](Linhas& l) { l.push_back(Linha(51, 1)); }, kDescricoesPadrao, -1},
      {"byte maior no outro", [](Linhas& l) { l[2].conta = 3102; }, kDescricoesPadrao, -1},
      {"byte menor no outro", [](Linhas& l) { l[2].conta = 3100; }, kDescricoesPadrao, 1},
      {"descricao diferente", [](Linhas&) {}, u"Serviço\nPeças\n", 1},
  };
  for (const Caso& caso : casos) {
    Linhas outras = ListaPadrao();
    caso.muda(outras);
    EXPECT_EQ(valores.Compara(static_cast<WORD>(outras.size()), outras.data(), Bstr(caso.texto).get()),
              caso.esperado)
        << caso.nome;
  }

  CValoresFin outro(valores);
  EXPECT_EQ(valores.ComparaValores(outro), 0);
  outro.RemoveNota(2);
  // Only a difference is required here, not which side is greater.
  EXPECT_NE(valores.ComparaValores(outro), 0);
}

// ComparaCampo(campo, atual) returns true when the field is unchanged between the list loaded into
// this object and the other object. Each case changes one value and then asks for all the fields,
// so it catches both a missed change and a field that reacts to something unrelated.
TEST_F(CValoresFinTest, ComparaCampo)
{
  struct Caso {
    const char* nome;
    std::function<void(Linhas&)> muda;
    // Fields expected to report a change; the others in campos must report equality.
    std::vector<LONG> mudados;
  };
  // Each change alters only the fields listed (7 follows invoices and IRRF).
  const Caso casos[] = {
      {"nada", [](Linhas&) {}, {}},
      {"numero da fatura", [](Linhas& l) { CopiaLimitada("FAT-78", l[0].numero, 14); }, {1}},
      {"valor da fatura", [](Linhas& l) { l[0].valor = CyDe(1); }, {5}},
      {"numero da nota", [](Linhas& l) { CopiaLimitada("1009", l[1].numero, 14); }, {2}},
      {"data da nota", [](Linhas& l) { l[1].data = kData2; }, {3}},
      {"liquido da nota", [](Linhas& l) { l[1].valorLiquido = CyDe(1); }, {4}},
      {"bruto da nota", [](Linhas& l) { l[1].valor = CyDe(1); }, {6, 7, 22}},
      {"valor do desconto", [](Linhas& l) { l[2].valor = CyDe(1); }, {18}},
      {"natureza do desconto", [](Linhas& l) { l[2].natureza = 'C'; }, {18}},
      {"conta do desconto", [](Linhas& l) { l[2].conta = 1; }, {19}},
      {"destaque do desconto", [](Linhas& l) { l[2].destaque = 1; }, {21}},
      {"IRRF PF", [](Linhas& l) { l[3].valor = CyDe(1); }, {7, 8}},
      {"INSS", [](Linhas& l) { l[4].valor = CyDe(1); }, {9}},
      {"caucao", [](Linhas& l) { l[7].valor = CyDe(1); }, {24}},
  };
  // Field 23 is left out because it reports a difference even between equal lists; it is checked
  // apart, next to the unknown 99.
  const LONG campos[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27};

  CValoresFin carregado;
  CarregaPadrao(carregado);
  for (const Caso& caso : casos) {
    Linhas outras = ListaPadrao();
    caso.muda(outras);
    CValoresFin atual;
    atual.SetValores(static_cast<WORD>(outras.size()), outras.data(), Bstr(kDescricoesPadrao).get());
    for (const LONG campo : campos) {
      const bool mudou = std::find(caso.mudados.begin(), caso.mudados.end(), campo) != caso.mudados.end();
      // The negation is needed because the method answers "equal" while the table lists what
      // changed.
      EXPECT_EQ(carregado.ComparaCampo(campo, atual), !mudou) << caso.nome << " campo " << campo;
    }
    EXPECT_FALSE(carregado.ComparaCampo(23, atual)) << caso.nome;
    EXPECT_FALSE(carregado.ComparaCampo(99, atual)) << caso.nome;
  }

  // The other object is compared as it now stands, not as it was loaded.
  CValoresFin editado;
  CarregaPadrao(editado);
  // The amount repeats the loaded 150 units, so the bill number is the one thing edited.
  CValoresFin::DADOS_FATURA fatura{CyDe(150 * kUm), "FAT-99"};
  editado.SetFatura(fatura);
  EXPECT_FALSE(carregado.ComparaCampo(1, editado));

  // A different line count changes every field.
  const Linhas menos = {Fatura(150 * kUm, "FAT-77")};
  CValoresFin curto;
  curto.SetValores(1, menos.data(), nullptr);
  EXPECT_FALSE(carregado.ComparaCampo(1, curto));
}

TEST_F(CValoresFinTest, NumeroSemTerminadorNaoPassaDoCampo)
{
  // A fatura number filling all 14 bytes was copied up to a terminator
  // beyond the field.
  tagREG_VALORES_RECPAGPS linhas[2] = {Fatura(kUm, ""), Nota(kUm, kUm, kData1, "", "")};
  // Fills the fields to their last byte, leaving no terminator in the record.
  std::memset(linhas[0].numero, '7', sizeof linhas[0].numero);
  std::memset(linhas[1].numero, '8', sizeof linhas[1].numero);
  std::memset(linhas[1].serie, 'S', sizeof linhas[1].serie);
  CValoresFin valores;
  valores.SetValores(2, linhas, nullptr);

  CValoresFin::DADOS_FATURA fatura;
  ASSERT_TRUE(valores.GetFatura(fatura));
  // 13 characters are kept: the destination reserves its last place for the terminator, and the
  // 14th digit is dropped.
  EXPECT_EQ(std::string(fatura.szNumero), std::string(13, '7'));
  const REG_ZR_NOTA_FISCAL nota = NotaFiscal(valores, 1);
  EXPECT_EQ(std::string(nota.szNumero), std::string(13, '8'));
  EXPECT_EQ(std::string(nota.szSerie), std::string(5, 'S'));
}

// Three installments: the first with two charges, INSS and ISS; the second
// with IPI and one charge; the third bare.
Linhas ListaParcelas()
{
  // Invoice 2 has its type 13 line before the charge, the reverse of the order GetValores writes,
  // so loading must not depend on the order of lines within an invoice.
  return {
      Fatura(600 * kUm, "FAT-9"),
      Nota(300 * kUm, 280 * kUm, kData1, "1", "501"),
      Desconto(12 * kUm, 7, 3101, 'D', kData1, "501"),
      Desconto(3 * kUm, 8, 3102, 'C', kData1, "501"),
      DaNota(5, 9 * kUm, kData1, "501"),
      DaNota(6, 6 * kUm, kData1, "501", 'N'),
      Nota(200 * kUm, 190 * kUm, kData2, "2", "502"),
      DaNota(13, 4 * kUm, kData2, "502"),
      Desconto(5 * kUm, 7, 3101, 'D', kData2, "502"),
      Nota(100 * kUm, 100 * kUm, kData2, "3", "503"),
  };
}

// Adds the charges as plain amounts, whatever their natureza: for installment 1 that is 12 ('D') +
// 3 ('C') = 15 units. An absent installment gives 0, since the count comes back as 0.
LONGLONG SomaDosEncargos(const CValoresFin& valores, WORD parcela)
{
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  valores.GetDadosParcela(parcela, quantidade, descontos);
  LONGLONG soma = 0;
  for (WORD i = 0; i < quantidade; ++i)
    soma += Valor(descontos[i].cyValor);
  return soma;
}

// Installments are not stored separately: installment n is invoice n, read through another set of
// methods. The descriptions and dates are all different, or nearly so, to show that the right
// invoice answers.
TEST_F(CValoresFinTest, ParcelasSaoAsNotasPorNumero)
{
  const Linhas linhas = ListaParcelas();
  CValoresFin valores;
  valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), Bstr(u"Primeira\nSegunda\nTerceira\n").get());

  ASSERT_EQ(valores.GetNumeroParcelas(), 3);
  for (WORD parcela = 1; parcela <= 3; ++parcela)
    EXPECT_EQ(valores.GetCodigoParcela(parcela), parcela);

  CValoresFin::REG_DEMAIS_RETENCOES parcela{};
  ASSERT_TRUE(valores.LeParcela(1, parcela));
  EXPECT_EQ(Valor(parcela.cyValor[CValoresFin::SLOT_INSS]), 9 * kUm);
  EXPECT_EQ(Valor(parcela.cyValor[CValoresFin::SLOT_ISS]), 6 * kUm);
  EXPECT_EQ(Valor(parcela.cyValor[CValoresFin::SLOT_IPI]), 0);
  EXPECT_EQ(parcela.cContabiliza[CValoresFin::SLOT_INSS], 'S');
  EXPECT_EQ(parcela.cContabiliza[CValoresFin::SLOT_ISS], 'N');
  // For an installment this field returns its number, which the clearing test below expects to be
  // 0 when there is none.
  EXPECT_EQ(parcela.wReservado, 1);
  ASSERT_TRUE(valores.LeParcela(2, parcela));
  // The record still held the 9 units of installment 1 before this second read, so the 0 shows
  // that it is filled afresh.
  EXPECT_EQ(Valor(parcela.cyValor[CValoresFin::SLOT_INSS]), 0);
  EXPECT_EQ(Valor(parcela.cyValor[CValoresFin::SLOT_IPI]), 4 * kUm);
  EXPECT_EQ(parcela.wReservado, 2);

  REG_ZR_NOTA_FISCAL nota{};
  ASSERT_TRUE(valores.MostraEncargos(2, nota));
  EXPECT_EQ(nota.nNota, 2);
  EXPECT_EQ(nota.dtNota, kData2);
  EXPECT_EQ(Valor(nota.cyValorBruto), 200 * kUm);
  EXPECT_EQ(Valor(nota.cyValorLiquido), 190 * kUm);
  EXPECT_STREQ(nota.szSerie, "2");
  EXPECT_STREQ(nota.szNumero, "502");
  EXPECT_STREQ(nota.szDescricao, "Segunda");

  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  ASSERT_TRUE(valores.GetDadosParcela(1, quantidade, descontos));
  ASSERT_EQ(quantidade, 2);
  EXPECT_EQ(LONG{descontos[0].nConta}, 3101);
  EXPECT_EQ(LONG{descontos[1].nConta}, 3102);
  EXPECT_EQ(descontos[1].cNatureza, 'C');
  EXPECT_EQ(SomaDosEncargos(valores, 1), 15 * kUm);
  EXPECT_EQ(SomaDosEncargos(valores, 2), 5 * kUm);
  // Installment 3 exists but has no charges, and the answer is false with count and array reset,
  // the same as for an absent one. Use GetCodigoParcela to tell the two apart.
  EXPECT_FALSE(valores.GetDadosParcela(3, quantidade, descontos));
  EXPECT_EQ(quantidade, 0);
  EXPECT_EQ(descontos, nullptr);
}

TEST_F(CValoresFinTest, ParcelaAusenteDeixaTudoZerado)
{
  const Linhas linhas = ListaParcelas();
  CValoresFin valores;
  valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), nullptr);
  // The removal leaves a gap in the middle. GetNumeroParcelas stays at 3, the highest number, so a
  // loop from 1 to that value must expect installments for which GetCodigoParcela is 0.
  valores.RemoveNota(2);

  // 0 is no installment; 2 was removed; 4 and beyond were never held.
  for (const WORD parcela : {WORD{0}, WORD{2}, WORD{4}, WORD{65535}}) {
    // Adds the installment number to failure messages from this pass of the loop.
    SCOPED_TRACE(parcela);
    EXPECT_EQ(valores.GetCodigoParcela(parcela), 0);
    CValoresFin::REG_DEMAIS_RETENCOES regParcela;
    std::memset(&regParcela, 0x7F, sizeof regParcela);
    EXPECT_FALSE(valores.LeParcela(parcela, regParcela));
    EXPECT_EQ(Valor(regParcela.cyValor[0]), 0);
    EXPECT_EQ(regParcela.wReservado, 0);
    REG_ZR_NOTA_FISCAL nota;
    std::memset(&nota, 0x7F, sizeof nota);
    EXPECT_FALSE(valores.MostraEncargos(parcela, nota));
    EXPECT_EQ(Valor(nota.cyValorBruto), 0);
    EXPECT_EQ(nota.szNumero[0], '\0');
    WORD quantidade = 9;
    std::unique_ptr<REG_ZR_DESCONTO[]> descontos = std::make_unique<REG_ZR_DESCONTO[]>(1);
    EXPECT_FALSE(valores.GetDadosParcela(parcela, quantidade, descontos));
    EXPECT_EQ(quantidade, 0);
    EXPECT_EQ(descontos, nullptr);
  }
  // A removal leaves the count and the other installments as they were.
  EXPECT_EQ(valores.GetNumeroParcelas(), 3);
  EXPECT_EQ(valores.GetCodigoParcela(3), 3);
  EXPECT_EQ(SomaDosEncargos(valores, 1), 15 * kUm);
}

// Covers an empty object, a bill alone, and a shorter list loaded over a longer one.
TEST_F(CValoresFinTest, SemParcelas)
{
  CValoresFin vazio;
  EXPECT_EQ(vazio.GetNumeroParcelas(), 0);
  EXPECT_EQ(vazio.GetCodigoParcela(1), 0);

  // A fatura alone keeps its empty record under number 0: no installment.
  const Linhas soFatura = {Fatura(10 * kUm, "123")};
  CValoresFin valores;
  valores.SetValores(1, soFatura.data(), nullptr);
  EXPECT_EQ(valores.GetNumeroParcelas(), 0);
  CValoresFin::REG_DEMAIS_RETENCOES parcela{};
  // GetNota(0) succeeds for the same data, as FaturaSozinha shows; the installment methods refuse
  // number 0.
  EXPECT_FALSE(valores.LeParcela(0, parcela));

  // Loading again replaces the installments of the earlier list.
  const Linhas linhas = ListaParcelas();
  valores.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), nullptr);
  ASSERT_EQ(valores.GetNumeroParcelas(), 3);
  valores.SetValores(1, soFatura.data(), nullptr);
  EXPECT_EQ(valores.GetNumeroParcelas(), 0);
  EXPECT_FALSE(valores.LeParcela(1, parcela));
}

}  // namespace
