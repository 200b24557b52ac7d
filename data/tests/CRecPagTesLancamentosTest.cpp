/*
 * Checks how CRecPagTes loads treasury entries and the details that hang on them: values,
 * accounting and management lines, paid titles, advance settlements and receipts. Each test stores
 * its data through Grava, puts entries in the list by a selection (SetLancamentos), in blocks
 * (PercorreLancamentos) or one at a time (SetLancamento), then asks for details by the entry's
 * index. Details are fetched on first use and kept, which the tests prove by counting the servers'
 * logged calls. For accounting lines, titles and settlements the count method does the reading, so
 * it must be called before the getters. The closing tests cover failed calls and a treasury server
 * that cannot be created.
 */
#include "data/CRecPagTes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/FabricaClasses.h"
#include "data/CContaFin.h"
#include "data/TiposLinhaValor.h"
#include "data/tests/AmbienteRecPagTes.h"
#include "framework/ConverteParaBSTR.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

// Fields of packed records are read as copies (unary + in the checks).
constexpr LONGLONG kUm = 10000;  // one unit of currency in ten-thousandths
const WORD kData = DataCompacta(2, 3, 2026);

using REG_VALORES_LANCAMENTO = CRecPagTes::REG_VALORES_LANCAMENTO;

// Takes the raw scaled integer, not whole units: 150 * kUm is 1500000, which a CY shows as
// 150.0000.
CY Cy(LONGLONG dezMilesimos)
{
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

// A value line as the server delivers it. Code, base and rate default to empty and zero, for the
// types that carry a value alone.
tagREG_VALORES_RECPAGPS Linha(BYTE tipo, LONGLONG valor, const char* codigo = "", LONGLONG base = 0,
                              LONGLONG aliquota = 0)
{
  tagREG_VALORES_RECPAGPS linha{};
  linha.tipo = tipo;
  linha.valor = Cy(valor);
  // Pads with zeros up to the field's size, but leaves no terminator when the code fills it.
  std::strncpy(linha.codigoImposto, codigo, sizeof linha.codigoImposto);
  linha.base = Cy(base);
  linha.aliquota = Cy(aliquota);
  return linha;
}

// A null BSTR counts as the empty string, so an absent text reads as "".
std::string Texto(BSTR texto) { return texto == nullptr ? std::string() : CString(texto).Texto(); }

// A selection of the entries whose transaction code is listed (empty: all);
// it owns the texts of its slots.
struct SelecaoLancamentos {
  explicit SelecaoLancamentos(const char16_t* transacoes = nullptr)
  {
    // No text leaves the slot empty, which selects the entries of every transaction.
    if (transacoes != nullptr)
      registro.transacoes.Guarda(SysAllocString(transacoes));
  }
  ~SelecaoLancamentos() { registro.transacoes.Libera(); }
  // A copy would hold the same BSTR and both destructors would free it, so copying is ruled out.
  SelecaoLancamentos(const SelecaoLancamentos&) = delete;
  SelecaoLancamentos& operator=(const SelecaoLancamentos&) = delete;

  // Zeroed before the constructor's body runs, so Guarda there finds an empty slot and the other
  // criteria restrict nothing.
  REG_SELECAO_LANCAMENTOS registro{};
};

// The entry numbers in list order, so one comparison checks which entries are loaded, their order
// and their count.
std::vector<LONG> Numeros(const CRecPagTes& recPag)
{
  std::vector<LONG> numeros;
  for (LONG i = 0; i < recPag.GetQuantidadeLancamentos(); ++i)
    numeros.push_back(recPag.GetLancamento(i).numero);
  return numeros;
}

// Every field of two value records.
void ExpectMesmosValores(const REG_VALORES_LANCAMENTO& obtido, const REG_VALORES_LANCAMENTO& esperado)
{
  using V = REG_VALORES_LANCAMENTO;
  // Compares all six bytes and not up to a terminator, so leftovers after a short code also count
  // as a difference.
  for (char(V::*codigo)[6] : {&V::codigoCofins, &V::codigoCsll, &V::codigoIrrf, &V::codigoPis, &V::codigoPisCofinsCsll})
    EXPECT_EQ(std::memcmp(obtido.*codigo, esperado.*codigo, 6), 0);
  // Member pointers let one loop cover the CY fields. A new amount, base or rate in the record
  // must be added here, or the tests will not notice a wrong value in it.
  for (CY V::*campo : {&V::valorAdiantamento, &V::valorIrrf, &V::valorInss, &V::valorIss, &V::valorPis,
                       &V::valorCofins, &V::valorCsll, &V::valorPisCofinsCsll, &V::valorCaucao, &V::valorOutros1,
                       &V::valorOutros2, &V::baseCofins, &V::baseCsll, &V::baseIrrf, &V::basePis,
                       &V::basePisCofinsCsll, &V::aliquotaCofins, &V::aliquotaCsll, &V::aliquotaIrrf,
                       &V::aliquotaPis, &V::aliquotaPisCofinsCsll})
    EXPECT_EQ((obtido.*campo).int64, (esperado.*campo).int64);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(obtido.valoresTipos24a26[i].int64, esperado.valoresTipos24a26[i].int64);
  // The unary plus makes a temporary copy, because the check takes its arguments by reference and
  // a packed field cannot be bound to one.
  EXPECT_EQ(+obtido.tipoIrrf, +esperado.tipoIrrf);
}

// A withholding with its code, value, base and rate.
std::function<void(REG_VALORES_LANCAMENTO&)> Imposto(char (REG_VALORES_LANCAMENTO::*codigo)[6],
                                                     CY REG_VALORES_LANCAMENTO::*valor,
                                                     CY REG_VALORES_LANCAMENTO::*base,
                                                     CY REG_VALORES_LANCAMENTO::*aliquota)
{
  // Captures the member pointers by copy, since the function is stored in a table and runs after
  // Imposto has returned.
  return [=](REG_VALORES_LANCAMENTO& v) {
    std::strncpy(v.*codigo, "5952", 6);
    // These figures must match the line built by the imposto lambda in
    // ValuesTakeEachLineTypeIntoItsField: a base of 1000 at a rate of 3 gives the value 30.
    v.*valor = Cy(30 * kUm);
    v.*base = Cy(1000 * kUm);
    v.*aliquota = Cy(3 * kUm);
  };
}

// The expectation for a line type that fills one amount and leaves the rest of the record at zero.
std::function<void(REG_VALORES_LANCAMENTO&)> Valor(CY REG_VALORES_LANCAMENTO::*campo, LONGLONG valor)
{
  return [=](REG_VALORES_LANCAMENTO& v) { v.*campo = Cy(valor); };
}

// Looks through the whole list instead of at the last report, and needs all four values to match
// in the same report.
bool TemRelato(const std::vector<RelatoErro>& relatos, HRESULT resultado, DWORD numero, DWORD fonte, int linha)
{
  for (const RelatoErro& relato : relatos)
    if (relato.resultado == resultado && relato.numeroErro == numero && relato.numeroClasse == fonte &&
        relato.linha == linha)
      return true;
  return false;
}

// Adds nothing to the shared environment; the class gives these tests their own suite name.
class CRecPagTesLancamentosTest : public AmbienteRecPagTes {};

// Follows one list through a full selection, a filtered one, one that matches nothing and an entry
// added by hand.
TEST_F(CRecPagTesLancamentosTest, SelectionLoadsTheMatchingEntriesAndAnEmptyAnswerKeepsTheList)
{
  const tagREG_TESOURARIAPS lancamentos[] = {NovoLancamento(7, kData, 1, 100 * kUm),
                                             NovoLancamento(8, kData, 2, 200 * kUm),
                                             NovoLancamento(9, kData, 2, 300 * kUm)};
  Grava([&](Fixture& f) {
    for (const tagREG_TESOURARIAPS& lancamento : lancamentos)
      f.Lancamento(lancamento);
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    const SelecaoLancamentos todos;
    recPag.SetLancamentos(todos.registro);
    EXPECT_EQ(Numeros(recPag), (std::vector<LONG>{7, 8, 9}));
    const tagREG_TESOURARIAPS lido = recPag.GetLancamento(2);
    // Compares the whole record byte by byte, so a field lost on the way from the server shows up
    // even if no getter test names it.
    EXPECT_EQ(std::memcmp(&lido, &lancamentos[2], sizeof lido), 0);

    // Emptied first, so the two entries expected next can only come from the new selection.
    recPag.RemoveLancamentos();
    EXPECT_EQ(recPag.GetQuantidadeLancamentos(), 0);
    // The criterion is a text with each transaction code ended by a line break; "2\n" picks
    // entries 8 and 9 and leaves out 7, whose transaction is 1.
    const SelecaoLancamentos pagamentos(u"2\n");
    recPag.SetLancamentos(pagamentos.registro);
    EXPECT_EQ(Numeros(recPag), (std::vector<LONG>{8, 9}));

    // No entry has transaction 5. The list keeps 8 and 9 here, whereas SetChequesTerceiros empties
    // its list on an empty answer.
    const SelecaoLancamentos nenhum(u"5\n");
    recPag.SetLancamentos(nenhum.registro);
    EXPECT_EQ(Numeros(recPag), (std::vector<LONG>{8, 9}));

    // An entry placed by the caller is appended and read on demand.
    recPag.SetLancamento(lancamentos[0]);
    EXPECT_EQ(Numeros(recPag), (std::vector<LONG>{8, 9, 7}));
  }
  EXPECT_TRUE(Relatos().empty());
  ExpectSemVazamentos();
}

// A selection read a block of entries at a time: every entry once, in the
// server's order, each entry's values found by its index in its own block;
// a failed records call ends the read with its result.
TEST_F(CRecPagTesLancamentosTest, EntriesReadInBlocksFindTheirValuesByTheBlocksIndexes)
{
  Grava([&](Fixture& f) {
    for (LONG numero = 1; numero <= 5; ++numero) {
      // Each entry's advance is ten times its number, so a value taken from another entry shows at
      // once as a wrong pair such as "3:10".
      const std::vector<tagREG_VALORES_RECPAGPS> adiantamento = {Linha(LINHA_ADIANTAMENTO, numero * 10 * kUm)};
      f.Lancamento(NovoLancamento(numero, kData, 1, numero * kUm), "", "", adiantamento, "");
    }
  });
  CRecPagTes recPag;
  recPag.Inicializa(kEmpresa, 1, 0);
  const SelecaoLancamentos todos;
  const struct {
    LONG porBloco;
    std::vector<std::size_t> tamanhos;
  } casos[] = {{1, {1, 1, 1, 1, 1}}, {2, {2, 2, 1}}, {5, {5}}, {100, {5}}};
  // The block sizes cover one entry at a time, an uneven split, an exact fit and a block larger
  // than the list. With 2 per block, entry 3 is index 0 of the second block and must give 30, not
  // the 10 that index 0 gave in the first.
  for (const auto& caso : casos) {
    SCOPED_TRACE("por bloco " + std::to_string(caso.porBloco));
    std::vector<std::string> lidos;
    std::vector<std::size_t> tamanhos;
    // The callback runs once for each block, while the list holds that block alone; the indexes it
    // uses start again at 0 each time.
    const HRESULT hr = recPag.PercorreLancamentos(todos.registro, caso.porBloco, [&] {
      tamanhos.push_back(static_cast<std::size_t>(recPag.GetQuantidadeLancamentos()));
      for (LONG i = 0; i < recPag.GetQuantidadeLancamentos(); ++i)
        lidos.push_back(std::to_string(recPag.GetLancamento(i).numero) + ":" +
                        std::to_string(recPag.GetValoresLancamento(i).valorAdiantamento.int64 / kUm));
      return S_OK;
    });
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(lidos, (std::vector<std::string>{"1:10", "2:20", "3:30", "4:40", "5:50"}));
    EXPECT_EQ(tamanhos, caso.tamanhos);
    // The last block is not left behind: after the read the list is empty.
    EXPECT_EQ(recPag.GetQuantidadeLancamentos(), 0);
  }
  // Entries picked by their keys: the others are never read.
  std::vector<std::string> escolhidos;
  // The optional last argument decides by key before the records are read. Of the keys 1 to 5 it
  // accepts 1, 3 and 5, and the indexes inside the blocks count the accepted entries only.
  EXPECT_EQ(recPag.PercorreLancamentos(
                todos.registro, 2,
                [&] {
                  for (LONG i = 0; i < recPag.GetQuantidadeLancamentos(); ++i)
                    escolhidos.push_back(std::to_string(recPag.GetLancamento(i).numero) + ":" +
                                         std::to_string(recPag.GetValoresLancamento(i).valorAdiantamento.int64 / kUm));
                  return S_OK;
                },
                [](const REG_PONTEIRO_PS& chave) { return chave.numero % 2 == 1; }),
            S_OK);
  EXPECT_EQ(escolhidos, (std::vector<std::string>{"1:10", "3:30", "5:50"}));
  // Set up after the successful reads, so it hits the first block of the next one. The callback is
  // then not called and the failure is the result.
  Regras()->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaRegistros", E_FAIL, 1);
  int blocos = 0;
  EXPECT_EQ(recPag.PercorreLancamentos(todos.registro, 2, [&] { return ++blocos, S_OK; }), E_FAIL);
  EXPECT_EQ(blocos, 0);
  EXPECT_EQ(recPag.GetQuantidadeLancamentos(), 0);
  ExpectSemVazamentos();
}

// Each case is one entry whose lines should fill the given fields and leave the others at zero, as
// the comparison covers the whole record.
TEST_F(CRecPagTesLancamentosTest, ValuesTakeEachLineTypeIntoItsField)
{
  using V = REG_VALORES_LANCAMENTO;
  // Four line types share the IRRF fields, so the record also keeps in tipoIrrf which of them
  // filled it.
  const auto irrf = [](BYTE tipo) {
    return [tipo](V& v) {
      Imposto(&V::codigoIrrf, &V::valorIrrf, &V::baseIrrf, &V::aliquotaIrrf)(v);
      v.tipoIrrf = tipo;
    };
  };
  // The line that matches the expectation built by Imposto: value 30, code 5952, base 1000 and
  // rate 3.
  const auto imposto = [](BYTE tipo) { return Linha(tipo, 30 * kUm, "5952", 1000 * kUm, 3 * kUm); };
  const struct {
    const char* nome;
    std::vector<tagREG_VALORES_RECPAGPS> linhas;
    std::function<void(V&)> esperado;
  } casos[] = {
      {"advance", {Linha(20, 500 * kUm)}, Valor(&V::valorAdiantamento, 500 * kUm)},
      {"IRRF 4", {imposto(4)}, irrf(4)},
      {"IRRF 21", {imposto(21)}, irrf(21)},
      {"IRRF 22", {imposto(22)}, irrf(22)},
      {"IRRF 23", {imposto(23)}, irrf(23)},
      {"INSS", {Linha(5, 11 * kUm)}, Valor(&V::valorInss, 11 * kUm)},
      {"ISS", {Linha(6, 12 * kUm)}, Valor(&V::valorIss, 12 * kUm)},
      {"PIS", {imposto(7)}, Imposto(&V::codigoPis, &V::valorPis, &V::basePis, &V::aliquotaPis)},
      {"COFINS", {imposto(8)}, Imposto(&V::codigoCofins, &V::valorCofins, &V::baseCofins, &V::aliquotaCofins)},
      {"CSLL", {imposto(10)}, Imposto(&V::codigoCsll, &V::valorCsll, &V::baseCsll, &V::aliquotaCsll)},
      {"PIS/COFINS/CSLL", {imposto(16)},
       Imposto(&V::codigoPisCofinsCsll, &V::valorPisCofinsCsll, &V::basePisCofinsCsll, &V::aliquotaPisCofinsCsll)},
      {"caucao", {Linha(17, 13 * kUm)}, Valor(&V::valorCaucao, 13 * kUm)},
      {"outros 1", {Linha(18, 14 * kUm)}, Valor(&V::valorOutros1, 14 * kUm)},
      {"outros 2", {Linha(19, 15 * kUm)}, Valor(&V::valorOutros2, 15 * kUm)},
      {"types 24 to 26", {Linha(24, 1 * kUm), Linha(25, 2 * kUm), Linha(26, 3 * kUm)},
       [](V& v) {
         // The type gives the position in the array: 24 goes to index 0, 25 to 1 and 26 to 2.
         v.valoresTipos24a26[0] = Cy(1 * kUm);
         v.valoresTipos24a26[1] = Cy(2 * kUm);
         v.valoresTipos24a26[2] = Cy(3 * kUm);
       }},
      {"the later of two INSS lines", {Linha(5, 100 * kUm), Linha(5, 250 * kUm)}, Valor(&V::valorInss, 250 * kUm)},
      {"types without a field",
       {Linha(1, kUm), Linha(2, kUm), Linha(3, kUm), imposto(9), Linha(11, kUm), Linha(12, kUm), Linha(13, kUm),
        Linha(51, kUm), Linha(54, kUm), Linha(57, kUm)},
       [](V&) {}},
      {"no lines", {}, [](V&) {}},
  };
  Grava([&](Fixture& f) {
    // Numbers grow in the order of the cases, so the entry at index i of the loaded list belongs
    // to case i.
    LONG numero = 100;
    for (const auto& caso : casos)
      f.Lancamento(NovoLancamento(numero++, kData, 1, kUm), "", "", caso.linhas, "nota 1\n");
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    // The temporary lives until the end of the full statement, so the selection's texts are still
    // there during the call.
    recPag.SetLancamentos(SelecaoLancamentos().registro);
    LONG indice = 0;
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nome);
      // Starts from zeros and lets the case set its own fields; for the cases without a field,
      // zeros are the whole expectation.
      V esperado{};
      caso.esperado(esperado);
      ExpectMesmosValores(recPag.GetValoresLancamento(indice), esperado);
      ExpectMesmosValores(recPag.GetValoresLancamento(indice), esperado);  // from memory
      ++indice;
    }
    // After the loop indice equals the number of cases, so this asks for exactly one server call
    // per entry, even for the entry that has no lines.
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaValores"), indice);
  }
  ExpectSemVazamentos();
}

// The classification of an entry: two accounting lines, the first without
// a branch, with two management lines under it and one under the second.
CContaFin Classificacao()
{
  // Zeroed, so the first line keeps branch 0 and its management lines start at position 0.
  REG_ZR_CONTABIL linhas[2]{};
  linhas[0].cTipo = 1;
  linhas[0].vValor = Cy(150 * kUm);
  linhas[0].iConta = 310;
  linhas[0].iHistorico = 12;
  // Two management lines belong here, 100 and 50, which add up to the line's 150; the second
  // line's single one covers its 50.
  linhas[0].iQtdeGerencial = 2;
  linhas[1].cTipo = 1;
  linhas[1].vValor = Cy(50 * kUm);
  linhas[1].iConta = 320;
  linhas[1].iFilial = 9;
  linhas[1].iQtdeGerencial = 1;
  // A position in the management array counted from 0: the first line takes positions 0 and 1, so
  // the second starts at 2.
  linhas[1].lPrimeiroGerencial = 2;
  REG_ZR_GERENCIAL gerenciais[3]{};
  const WORD contas[] = {5, 7, 8};
  const LONGLONG valores[] = {100 * kUm, 50 * kUm, 50 * kUm};
  // Owners are counted from 1, hence the - 1 when they index linhas: the owners 1, 1 and 2 give
  // the accounts 310, 310 and 320.
  const LONG donos[] = {1, 1, 2};
  for (int g = 0; g < 3; ++g) {
    gerenciais[g].vValor = Cy(valores[g]);
    gerenciais[g].iContaGerencial = contas[g];
    gerenciais[g].iConta = linhas[donos[g] - 1].iConta;
    gerenciais[g].cSequencia = 1;
    gerenciais[g].lLinha = donos[g];
  }
  CContaFin conta;
  conta.SetContabeis(2, linhas);
  conta.SetGerenciais(3, gerenciais);
  // Only the first accounting line gets a complement. The tests compare it with what CContaFin
  // gives back and not with this literal, so they do not depend on how its ending is stored.
  conta.AdicionaComplemento(0, "Aluguel de março\r");
  return conta;
}

// The classification in the text form that the server stores and CRecPagTes parses.
std::string TextoDe(CContaFin& conta)
{
  BSTR texto = nullptr;
  conta.MontaTexto(&texto);
  // Owns the BSTR that MontaTexto handed out; it is freed on return, after the result string has
  // been built from it.
  const BstrPtr dono(texto);
  return Texto(texto);
}

// An entry of branch 4 with the classification's two accounting lines,
// and one without accounting lines.
tagREG_TESOURARIAPS LancamentoClassificado()
{
  tagREG_TESOURARIAPS classificado = NovoLancamento(20, kData, 1, 200 * kUm);
  classificado.filial = 4;
  // Must agree with the two lines of Classificacao. This count in the record decides whether the
  // classification is asked for at all.
  classificado.quantidadeContabeis = 2;
  return classificado;
}

// The tests pair this entry with a classification text all the same, to show that the record's own
// count has the last word.
tagREG_TESOURARIAPS LancamentoSemLinhas() { return NovoLancamento(21, kData, 1, 200 * kUm); }

// Reads the classification through the count method, then checks lines, complements and management
// lines from memory.
TEST_F(CRecPagTesLancamentosTest, AccountingLinesAreReadOnceWithTheEntrysBranch)
{
  CContaFin classificacao = Classificacao();
  const std::string texto = TextoDe(classificacao);
  const tagREG_TESOURARIAPS classificado = LancamentoClassificado();
  const tagREG_TESOURARIAPS semLinhas = LancamentoSemLinhas();
  Grava([&](Fixture& f) {
    f.Lancamento(classificado, "", texto);
    f.Lancamento(semLinhas, "", texto);
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamentos(SelecaoLancamentos().registro);
    // This getter does not read by itself: it answers null until the count below has loaded the
    // lines.
    EXPECT_EQ(recPag.GetContasLancamento(0), nullptr);
    EXPECT_EQ(recPag.GetQuantidadeContabeisLancamento(0), 2);
    EXPECT_EQ(recPag.GetQuantidadeContabeisLancamento(0), 2);
    // One call for two counts; the second used the lines already held.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaContas"), 1);

    const CRecPagTes::REG_CONTABIL primeira = recPag.GetContabilLancamento(0, 0);
    EXPECT_EQ(primeira.iConta, 310);
    EXPECT_EQ(primeira.vValor.int64, 150 * kUm);
    EXPECT_EQ(primeira.iFilial, 4);  // the entry's branch
    EXPECT_EQ(primeira.iHistorico, 12);
    EXPECT_EQ(Texto(primeira.bsComplemento), classificacao.GetComplemento(0).Texto());
    const CRecPagTes::REG_CONTABIL segunda = recPag.GetContabilLancamento(0, 1);
    EXPECT_EQ(segunda.iConta, 320);
    // A line that has its own branch keeps it; the entry's branch 4 fills in just the line without
    // one.
    EXPECT_EQ(segunda.iFilial, 9);
    // One past the last line: a zeroed record, not an exception.
    EXPECT_EQ(recPag.GetContabilLancamento(0, 2).iConta, 0);

    EXPECT_EQ(recPag.GetQuantidadeGerenciaisLancamento(0, 0), 2);
    EXPECT_EQ(recPag.GetQuantidadeGerenciaisLancamento(0, 1), 1);
    EXPECT_EQ(recPag.GetQuantidadeGerenciaisLancamento(0, 2), 0);
    EXPECT_EQ(recPag.GetGerencialLancamento(0, 0, 1).iContaGerencial, 7);
    EXPECT_EQ(recPag.GetGerencialLancamento(0, 0, 1).vValor.int64, 50 * kUm);
    EXPECT_EQ(recPag.GetGerencialLancamento(0, 1, 0).iContaGerencial, 8);
    EXPECT_EQ(recPag.GetGerencialLancamento(0, 0, 2).iContaGerencial, 0);

    CContaFin refeita;
    // Parses the text that CRecPagTes keeps. It already carries branch 4 on the first line,
    // although the text stored at the server had none there.
    refeita.SetTexto(recPag.GetContasLancamento(0));
    ASSERT_EQ(refeita.GetQtdeContabeis(), 2);
    EXPECT_EQ(refeita.GetContabeis()[0].iFilial, 4);

    // Without accounting lines in the record nothing is read.
    EXPECT_EQ(recPag.GetQuantidadeContabeisLancamento(1), 0);
    EXPECT_EQ(recPag.GetContasLancamento(1), nullptr);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaContas"), 1);
  }
  ExpectSemVazamentos();
}

// Loads the same classification into two objects, one from the server and one from a text handed
// over, and compares them line by line.
TEST_F(CRecPagTesLancamentosTest, AHandedClassificationTextGivesTheServersLinesWithoutAskingIt)
{
  CContaFin classificacao = Classificacao();
  const std::string texto = TextoDe(classificacao);
  const tagREG_TESOURARIAPS classificado = LancamentoClassificado();
  const tagREG_TESOURARIAPS semLinhas = LancamentoSemLinhas();
  Grava([&](Fixture& f) { f.Lancamento(classificado, "", texto); });
  {
    CRecPagTes lido;
    lido.Inicializa(kEmpresa, 1, 0);
    lido.SetLancamento(classificado);
    ASSERT_EQ(lido.GetQuantidadeContabeisLancamento(0), 2);
    // Taken after the first object's read, so an unchanged count later proves that the second
    // object asked for nothing.
    const int chamadas = Chamadas(SERVIDOR_RECPAG, "BuscaContas");

    CRecPagTes entregue;
    entregue.Inicializa(kEmpresa, 1, 0);
    entregue.SetLancamento(classificado);
    entregue.SetLancamento(semLinhas);
    // The test owns this BSTR and frees it at the end of the scope; the same text is handed over
    // twice, for both entries.
    const BstrPtr textoLido(ConverteParaBSTR(texto.c_str()));
    // Answers the number of accounting lines accepted, 2 here and 0 for the entry whose record
    // announces none.
    EXPECT_EQ(entregue.SetContasLancamento(0, textoLido.get()), 2);
    EXPECT_EQ(entregue.GetQuantidadeContabeisLancamento(0), 2);
    // Without accounting lines in the record the text gives none.
    EXPECT_EQ(entregue.SetContasLancamento(1, textoLido.get()), 0);
    EXPECT_EQ(entregue.GetQuantidadeContabeisLancamento(1), 0);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaContas"), chamadas);
    // The handed text fills the lines but is not kept as the entry's text, so this stays null even
    // after the count.
    EXPECT_EQ(entregue.GetContasLancamento(0), nullptr);

    // Goes one line past the two that exist, so the zeroed answer for a missing line is compared
    // as well.
    for (WORD linha = 0; linha < 3; ++linha) {
      SCOPED_TRACE(linha);
      const CRecPagTes::REG_CONTABIL esperada = lido.GetContabilLancamento(0, linha);
      const CRecPagTes::REG_CONTABIL obtida = entregue.GetContabilLancamento(0, linha);
      EXPECT_EQ(obtida.iConta, esperada.iConta);
      EXPECT_EQ(obtida.vValor.int64, esperada.vValor.int64);
      EXPECT_EQ(obtida.iFilial, esperada.iFilial);
      EXPECT_EQ(obtida.iHistorico, esperada.iHistorico);
      EXPECT_EQ(Texto(obtida.bsComplemento), Texto(esperada.bsComplemento));
      const WORD gerenciais = lido.GetQuantidadeGerenciaisLancamento(0, linha);
      // Asserted, not just expected: the loop below takes its limit from the other object's count.
      ASSERT_EQ(entregue.GetQuantidadeGerenciaisLancamento(0, linha), gerenciais);
      for (WORD g = 0; g < gerenciais; ++g)
        EXPECT_EQ(entregue.GetGerencialLancamento(0, linha, g), lido.GetGerencialLancamento(0, linha, g));
    }
    EXPECT_EQ(entregue.GetContabilLancamento(0, 0).iFilial, 4);  // the entry's branch
  }
  ExpectSemVazamentos();
}

// The entries use transactions 2, 3 and 1: a payment with titles, one without, and a deposit that
// must not be asked about.
TEST_F(CRecPagTesLancamentosTest, TitlesAreReadForPaymentTransactionsOnly)
{
  // Stored as 42 before 41, so a list sorted by number would not pass as delivery order.
  const tagREG_RECPAGPS titulos[] = {NovoTitulo(42, 'P', kData, 10 * kUm), NovoTitulo(41, 'P', kData, 20 * kUm)};
  const tagREG_TESOURARIAPS pagamento = NovoLancamento(30, kData, 2, 30 * kUm);
  const tagREG_TESOURARIAPS semTitulos = NovoLancamento(31, kData, 3, 30 * kUm);
  const tagREG_TESOURARIAPS deposito = NovoLancamento(32, kData, 1, 30 * kUm);
  Grava([&](Fixture& f) {
    for (const tagREG_TESOURARIAPS& lancamento : {pagamento, semTitulos, deposito})
      f.Lancamento(lancamento);
    for (const tagREG_RECPAGPS& titulo : titulos) {
      f.Titulo(titulo);
      f.TituloDoLancamento(ChaveDoLancamento(pagamento), titulo);
    }
    // The deposit does have a title at the server, so the 0 expected for it can only come from not
    // asking.
    f.TituloDoLancamento(ChaveDoLancamento(deposito), titulos[0]);
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamentos(SelecaoLancamentos().registro);
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_EQ(recPag.GetQuantidadeTitulosLancamento(0), 2);
      EXPECT_EQ(recPag.GetQuantidadeTitulosLancamento(1), 0);
      EXPECT_EQ(recPag.GetQuantidadeTitulosLancamento(2), 0);
    }
    EXPECT_EQ(recPag.GetTituloLancamento(0, 0).numero, 42);  // in delivery order
    EXPECT_EQ(recPag.GetTituloLancamento(0, 1).numero, 41);
    EXPECT_EQ(recPag.GetTituloLancamento(0, 2).numero, 0);
    EXPECT_EQ(recPag.GetTituloLancamento(2, 0).numero, 0);
    // Two rounds over three entries leave two calls, one for transaction 2 and one for 3. The
    // empty answer for 3 is remembered too, otherwise there would be three.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaQuantidadeTitulosTesouraria"), 2);  // not for transaction 1
  }
  ExpectSemVazamentos();
}

// One entry has two settlements and the other has none, so both a filled and an empty answer must
// be kept after the first read.
TEST_F(CRecPagTesLancamentosTest, AdvanceSettlementsAreReadOnce)
{
  const tagREG_TESOURARIAPS adiantamento = NovoLancamento(40, kData, 20, 500 * kUm);
  const tagREG_TESOURARIAPS outro = NovoLancamento(41, kData, 20, 500 * kUm);
  tagREG_ADIANTAMENTO_TESPS linhas[2]{};
  linhas[0].valor = Cy(120 * kUm);
  linhas[0].numero = 501;
  linhas[1].valor = Cy(80 * kUm);
  linhas[1].numero = 502;
  Grava([&](Fixture& f) {
    f.Lancamento(adiantamento);
    f.Lancamento(outro);
    for (const tagREG_ADIANTAMENTO_TESPS& linha : linhas)
      f.BaixaAdiantamento(adiantamento, linha);
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamentos(SelecaoLancamentos().registro);
    EXPECT_EQ(recPag.GetQuantidadeBaixasAdiantamento(0), 2);
    EXPECT_EQ(recPag.GetQuantidadeBaixasAdiantamento(0), 2);
    EXPECT_EQ(recPag.GetQuantidadeBaixasAdiantamento(1), 0);
    for (int i = 0; i < 2; ++i) {
      const tagREG_ADIANTAMENTO_TESPS lida = recPag.GetBaixaAdiantamento(0, static_cast<WORD>(i));
      EXPECT_EQ(std::memcmp(&lida, &linhas[i], sizeof lida), 0);
    }
    // Index 2 is past the two settlements, so a zeroed record comes back.
    EXPECT_EQ(+recPag.GetBaixaAdiantamento(0, 2).numero, 0);
    // One call for each entry, although entry 0 was counted twice.
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaBaixasAdiantamento"), 2);
  }
  ExpectSemVazamentos();
}

// A receipt with a text in its first slot; the caller frees it.
tagREG_RECIBOPS ReciboDeTeste()
{
  tagREG_RECIBOPS recibo{};
  // A nonzero mark that tells a receipt really read from the zeros answered when there is none.
  recibo.reservado0[0] = 0x5A;
  recibo.textos[0].Guarda(SysAllocString(u"Recebemos de Fulano"));
  return recibo;
}

// Contrasts the two ways to a receipt: through an entry, where it is kept, and by number through
// GetRecibo, where it is not.
TEST_F(CRecPagTesLancamentosTest, ReceiptOfAnEntryIsReadOnceAndGetReciboReadsEveryTime)
{
  tagREG_TESOURARIAPS comRecibo = NovoLancamento(50, kData, 1, kUm);
  // The link to the receipt: GetReciboLancamento asks the server for this number.
  comRecibo.numeroRecibo = 77;
  const tagREG_TESOURARIAPS semRecibo = NovoLancamento(51, kData, 1, kUm);
  Grava([&](Fixture& f) {
    tagREG_RECIBOPS recibo = ReciboDeTeste();
    f.Recibo(77, recibo);
    // The receipt's text is freed once stored; the later reads must find the server's own text.
    recibo.textos[0].Libera();
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamento(comRecibo);
    recPag.SetLancamento(semRecibo);
    for (int vez = 0; vez < 2; ++vez) {
      const tagREG_RECIBOPS lido = recPag.GetReciboLancamento(0);
      EXPECT_EQ(lido.reservado0[0], 0x5A);
      EXPECT_EQ(Texto(lido.textos[0].Resolve()), "Recebemos de Fulano");
    }
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 1);
    EXPECT_EQ(recPag.GetReciboLancamento(1).reservado0[0], 0);  // number 0: nothing asked
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 1);

    EXPECT_EQ(recPag.GetRecibo(77).reservado0[0], 0x5A);
    EXPECT_EQ(recPag.GetRecibo(77).reservado0[0], 0x5A);
    // One call for the entry plus one for each of the two GetRecibo calls.
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 3);
  }
  ExpectSemVazamentos();
}

// Emptying the titles also empties the receipts the entries had read; the
// entry then answered zeros for its receipt until its list was emptied.
TEST_F(CRecPagTesLancamentosTest, ReceiptOfAnEntryIsReadAgainAfterTheTitlesAreEmptied)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(50, kData, 1, kUm);
  lancamento.numeroRecibo = 77;
  Grava([&](Fixture& f) {
    tagREG_RECIBOPS recibo = ReciboDeTeste();
    f.Recibo(77, recibo);
    recibo.textos[0].Libera();
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamento(lancamento);
    EXPECT_EQ(recPag.GetReciboLancamento(0).reservado0[0], 0x5A);
    // Concerns titles, not entries, yet it discards the receipts; the entry stays in the list and
    // has to fetch its receipt anew, hence two calls in all.
    recPag.RemoveTitulos();
    EXPECT_EQ(recPag.GetReciboLancamento(0).reservado0[0], 0x5A);
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 2);
  }
  ExpectSemVazamentos();
}

// Each case makes one server call fail and repeats the question where the method allows it. The
// call must be logged once, reported with its own numbers, and leave zeros for the caller.
// Withheld taxes behave differently: their count asks again after a failure.
TEST_F(CRecPagTesLancamentosTest, FailedCallsAreReportedOnceAndNotRepeated)
{
  constexpr HRESULT kIndisponivel = static_cast<HRESULT>(0x800706BA);
  const tagREG_TESOURARIAPS pagamento = NovoLancamento(60, kData, 2, kUm);
  // Deliberately never stored, so the server answers S_FALSE when asked for its values.
  const tagREG_TESOURARIAPS naoGravado = NovoLancamento(61, kData, 1, kUm);
  const tagREG_RECPAGPS titulo = NovoTitulo(70, 'P', kData, kUm);
  tagREG_ADIANTAMENTO_TESPS linha{};
  linha.numero = 600;
  Grava([&](Fixture& f) {
    f.Lancamento(pagamento, "", "", std::vector{Linha(5, kUm)});
    f.Titulo(titulo);
    f.TituloDoLancamento(ChaveDoLancamento(pagamento), titulo);
    f.BaixaAdiantamento(pagamento, linha);
  });
  const struct {
    const char* nome;
    std::string_view servidor;
    const char* metodo;
    // S_OK means that no failure is set up and the server's own S_FALSE is what must be reported.
    HRESULT resultado;
    // Runs between setting up the failure and counting the calls, so whatever it asks belongs to
    // this case.
    std::function<void(CRecPagTes&)> acao;  // each call of the method, and what the caller sees after
    DWORD numeroErro;
    DWORD fonte;
    int linha;
  } casos[] = {
      {"count", SERVIDOR_TESOURARIA, "BuscaQuantidade", kIndisponivel,
       [](CRecPagTes& r) {
         r.SetLancamentos(SelecaoLancamentos().registro);
         EXPECT_EQ(r.GetQuantidadeLancamentos(), 0);
       },
       268771, 201, 887},
      {"positions", SERVIDOR_TESOURARIA, "BuscaPonteiros", E_FAIL,
       [](CRecPagTes& r) { r.SetLancamentos(SelecaoLancamentos().registro); }, 268780, 201, 898},
      {"records", SERVIDOR_TESOURARIA, "BuscaRegistros", E_FAIL,
       [](CRecPagTes& r) {
         r.SetLancamentos(SelecaoLancamentos().registro);
         // The count and positions calls succeeded and only the records failed, so index 0 can be
         // asked for and gives a zeroed entry.
         EXPECT_EQ(r.GetLancamento(0).numero, 0);  // zeros, never stale bytes
       },
       268798, 201, 907},
      {"values", SERVIDOR_TESOURARIA, "BuscaValores", kIndisponivel,
       [&](CRecPagTes& r) {
         r.SetLancamento(pagamento);
         EXPECT_EQ(r.GetValoresLancamento(0).valorInss.int64, 0);
         EXPECT_EQ(r.GetValoresLancamento(0).valorInss.int64, 0);
       },
       268976, 201, 966},
      {"values of an entry the server does not know (S_FALSE)", SERVIDOR_TESOURARIA, "BuscaValores", S_OK,
       [&](CRecPagTes& r) {
         r.SetLancamento(naoGravado);
         r.GetValoresLancamento(0);
         r.GetValoresLancamento(0);
       },
       268976, 201, 966},
      {"title count", SERVIDOR_RECPAG, "BuscaQuantidadeTitulosTesouraria", E_FAIL,
       [&](CRecPagTes& r) {
         r.SetLancamento(pagamento);
         EXPECT_EQ(r.GetQuantidadeTitulosLancamento(0), 0);
         EXPECT_EQ(r.GetQuantidadeTitulosLancamento(0), 0);
       },
       275301, 200, 1118},
      {"title records", SERVIDOR_RECPAG, "BuscaRegistrosTitulosTesouraria", E_FAIL,
       [&](CRecPagTes& r) {
         r.SetLancamento(pagamento);
         // The count succeeded and stays at 1 even though the records failed; the title itself
         // reads as zeros.
         EXPECT_EQ(r.GetQuantidadeTitulosLancamento(0), 1);
         EXPECT_EQ(r.GetTituloLancamento(0, 0).numero, 0);
       },
       275310, 200, 1129},
      {"advance settlements", SERVIDOR_TESOURARIA, "BuscaBaixasAdiantamento", kIndisponivel,
       [&](CRecPagTes& r) {
         r.SetLancamento(pagamento);
         EXPECT_EQ(r.GetQuantidadeBaixasAdiantamento(0), 0);
         EXPECT_EQ(r.GetQuantidadeBaixasAdiantamento(0), 0);
       },
       278289, 201, 1173},
  };
  // The shape of __DATE__ and __TIME__ joined by a space: a three-letter month, a day padded with
  // a space when it has one digit, the year and the time.
  const std::regex dataCompilacao("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::size_t relatosAntes = Relatos().size();
    {
      CRecPagTes recPag;
      recPag.Inicializa(kEmpresa, 1, 0);
      // Empties the log so that the count below belongs to this case alone; BuscaValores, for one,
      // is used by two cases. Recording is then switched on again before the action runs.
      Regras()->Limpa();
      Regras()->LigaRegistro(true);
      if (caso.resultado != S_OK)
        Regras()->FalhaNaChamada(caso.servidor, caso.metodo, caso.resultado, 1);
      caso.acao(recPag);
      EXPECT_EQ(Chamadas(caso.servidor, caso.metodo), 1);
    }
    const std::vector<RelatoErro> relatos = Relatos();
    // Reports stay in the list from case to case; those from relatosAntes on are the ones this
    // case added.
    const std::vector<RelatoErro> novos(relatos.begin() + static_cast<std::ptrdiff_t>(relatosAntes), relatos.end());
    // A case with S_OK set up no failure, so the report must carry the S_FALSE that the server
    // gave.
    const HRESULT esperado = caso.resultado != S_OK ? caso.resultado : S_FALSE;
    EXPECT_TRUE(TemRelato(novos, esperado, caso.numeroErro, caso.fonte, caso.linha));
    // Checks the common fields on every report the case produced, not just on the one looked for
    // above.
    for (const RelatoErro& relato : novos) {
      EXPECT_EQ(relato.contexto, kEmpresa);
      EXPECT_EQ(relato.fonte, "RecPagTes");
      EXPECT_TRUE(std::regex_match(relato.dataCompilacao, dataCompilacao)) << relato.dataCompilacao;
    }
  }
  ExpectSemVazamentos();
}

// With no treasury server, selections, values, settlements, receipts and cheques must all answer
// empty or zero, with one report in total and not one for each method.
TEST_F(CRecPagTesLancamentosTest, WithoutTheTreasuryServerNothingIsCalledOrLoaded)
{
  const tagREG_TESOURARIAPS lancamento = NovoLancamento(80, kData, 2, kUm);
  Grava([&](Fixture& f) { f.Lancamento(lancamento, "", "", std::vector{Linha(5, kUm)}); });
  {
    // In place before recPag exists, so the object's attempt to create the server already meets
    // the failure.
    RoteiroCriacao roteiro(CLSID_QVZR_Tesouraria);
    roteiro.Indisponivel(1000);
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamentos(SelecaoLancamentos().registro);
    EXPECT_EQ(recPag.GetQuantidadeLancamentos(), 0);
    // An entry placed by the caller needs no server to enter the list, which lets the detail
    // methods below be tried on a valid index.
    recPag.SetLancamento(lancamento);
    EXPECT_EQ(recPag.GetValoresLancamento(0).valorInss.int64, 0);
    EXPECT_EQ(recPag.GetQuantidadeBaixasAdiantamento(0), 0);
    EXPECT_EQ(recPag.GetRecibo(5).reservado0[0], 0);
    recPag.SetChequesTerceiros(REG_FILTRO_CHEQUES{});
    EXPECT_EQ(recPag.GetQuantidadeChequesTerceiros(), 0);
  }
  const std::vector<RelatoErro> relatos = Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, 268721u);  // the creation alone
  // The selection stopped before its first step, the count, since there was no server to ask.
  EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaQuantidade"), 0);
  ExpectSemVazamentos();
}

}  // namespace
