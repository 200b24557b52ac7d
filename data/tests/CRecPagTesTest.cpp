/*
 * Tests a class that keeps a list of receivable and payable titles and reads their details from
 * two COM servers on demand. A test stores records with Grava, loads titles through SetTitulo or
 * SetTitulos, asks for details by index, then checks the answers, the log of server calls and the
 * error reports. Details are kept once their count method has read them, so many tests assert how
 * often a server method was called. Where ExpectSemVazamentos follows a block, the block is there
 * to destroy the object first, since whatever it still held would count as leaked.
 */
#include "data/CRecPagTes.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "AmbienteRecPagTes.h"
#include "com/BstrPtr.h"
#include "com/FabricaClasses.h"
#include "data/CContaFin.h"
#include "win32/CodePage.h"
#include "win32/MessageBox.h"

namespace {

// One issue date shared by every title here, so the month and year part of each key is the same
// and only the number tells records apart.
WORD Emissao() { return DataCompacta(10, 2, 2026); }

// The server finds a title's details by month and year of issue plus number, not by position in
// the list. BuscaContas logs the same pair as mesAno and numero.
REG_PONTEIRO_PS ChaveDe(const tagREG_RECPAGPS& titulo) { return {MesAnoDaData(titulo.emissao), titulo.numero}; }

// Builds a title with no detail flags set by this helper. A test that wants values, commissions,
// occurrences, accounting lines or settlements must set the matching field on the record itself,
// because that field decides whether the server is asked.
tagREG_RECPAGPS Titulo(LONG numero, char tipo = 'R')
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, Emissao(), 100000);
  std::strcpy(titulo.numeroTitulo, ("T-" + std::to_string(numero)).c_str());
  return titulo;
}

// Value lines start zeroed, so the copy of at most size - 1 characters into numero stays
// terminated even when the text fills it. Amounts are CY integers in ten-thousandths: 5000000
// stands for 500.00.
tagREG_VALORES_RECPAGPS Linha(BYTE tipo, LONGLONG valor, const char* numero = "")
{
  tagREG_VALORES_RECPAGPS linha{};
  linha.tipo = tipo;
  linha.valor.int64 = valor;
  std::strncpy(linha.numero, numero, sizeof linha.numero - 1);
  return linha;
}

// A type 3 line carries a code instead of a name; the name comes from a separate server lookup.
// The fixed nature 'D' and account 4100 let a test see that both are carried through to
// REG_DESTAQUE.
tagREG_VALORES_RECPAGPS Destaque(LONG codigo, LONGLONG valor)
{
  tagREG_VALORES_RECPAGPS linha = Linha(3, valor);
  linha.destaque = codigo;
  linha.natureza = 'D';
  linha.conta = 4100;
  return linha;
}

// A null BSTR counts as an empty string, so one comparison covers both. The length is taken from
// the BSTR itself, not from the first zero character.
std::string Texto(BSTR texto)
{
  return texto == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
}

// The server text of a classification.
std::string TextoClassificacao(CContaFin contas)
{
  // The returned string is built from the BSTR before dono leaves scope, so the caller gets its
  // own copy and never holds the BSTR.
  BSTR texto = nullptr;
  contas.MontaTexto(&texto);
  const BstrPtr dono(texto);
  return Texto(texto);
}

// Branch 0 means that the line names no branch, which the class under test replaces with the
// title's own. The complement text is not set here; it is added through CContaFin by line index.
REG_ZR_CONTABIL Contabil(WORD conta, LONGLONG valor, WORD filial, WORD historico)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor.int64 = valor;
  linha.iConta = conta;
  linha.iFilial = filial;
  linha.iHistorico = historico;
  return linha;
}

// The owner goes into lLinha and counts from 1, while the getters count lines from 0: owner 2 here
// is read back as line index 1.
REG_ZR_GERENCIAL Gerencial(LONG dono, WORD conta, WORD contaGerencial, LONGLONG valor)
{
  REG_ZR_GERENCIAL linha{};
  linha.iConta = conta;
  linha.vValor.int64 = valor;
  linha.iContaGerencial = contaGerencial;
  linha.lLinha = dono;
  return linha;
}

// Two accounting lines: line 0 without a branch and with a complement,
// two management lines; line 1 in branch 3 with one.
std::string DuasLinhasContabeis()
{
  // The management lines add up to their accounting line: 600000 + 400000 = 1000000 for account
  // 310, and 500000 for account 320. Owners 1 and 2 count from 1, but AdicionaComplemento takes
  // the index 0 for the first line.
  const REG_ZR_CONTABIL linhas[] = {Contabil(310, 1000000, 0, 5), Contabil(320, 500000, 3, 0)};
  const REG_ZR_GERENCIAL gerenciais[] = {Gerencial(1, 310, 11, 600000), Gerencial(1, 310, 12, 400000),
                                         Gerencial(2, 320, 21, 500000)};
  CContaFin contas;
  contas.SetContabeis(2, linhas);
  contas.SetGerenciais(3, gerenciais);
  contas.AdicionaComplemento(0, "Frete\r");
  return TextoClassificacao(contas);
}

// Read by value: a reference to a field of a packed record may be misaligned.
LONG NumeroDe(const tagREG_RECPAGPS& titulo) { return titulo.numero; }

// Compares the whole record, so a change in a field the test does not name is caught too. It suits
// records without padding, whose every byte is defined by a field.
template <class T>
bool MesmosBytes(const T& a, const T& b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Tells whether a getter answered with an empty record, the answer for a position past the count.
// The branch is chosen at compile time, so a type without operator== still compiles and is
// compared byte by byte.
template <class T>
bool Zerado(const T& registro)
{
  if constexpr (std::equality_comparable<T>)
    return registro == T{};  // records with padding compare member-wise
  else
    return MesmosBytes(registro, T{});
}

// Initializes with user 1 and session 0, the values the server log shows, and with kEmpresa, which
// error reports carry as their context. Any failure meant for a call inside Inicializa must be
// armed before this runs.
std::unique_ptr<CRecPagTes> NovoRecPag()
{
  auto recPag = std::make_unique<CRecPagTes>();
  recPag->Inicializa(kEmpresa, 1, 0);
  return recPag;
}

// Adds nothing to its base; it gives the tests a suite name and the more specific fixtures below a
// common parent.
class CRecPagTesTest : public AmbienteRecPagTes {};

// The object returned by NovoRecPag is not kept, so it is created and destroyed within the one
// statement and the leak check can follow directly. The vector comparison fixes the order as well
// as the calls: the filter is set on RecPag before Tesouraria is initialized.
TEST_F(CRecPagTesTest, InicializaCriaOsDoisServidoresEReiniciaOFiltro)
{
  NovoRecPag();
  const std::vector<ChamadaServidor> esperadas = {
      {"RecPag", "Inicializa", "usuario=1 sessao=0"},
      {"RecPag", "SetFiltro", ""},
      {"Tesouraria", "Inicializa", "usuario=1 sessao=0"},
  };
  EXPECT_EQ(Regras()->Chamadas(), esperadas);
  EXPECT_TRUE(Relatos().empty());
  ExpectSemVazamentos();
}

// Loading goes through count, positions and records. Titles 1, 2 and 3 are stored with types R, P
// and R, so a selection of R must give titles 1 and 3 at indexes 0 and 1.
TEST_F(CRecPagTesTest, SetTitulosCarregaOsTitulosDaSelecaoNaOrdemDoServidor)
{
  const tagREG_RECPAGPS titulos[] = {Titulo(1, 'R'), Titulo(2, 'P'), Titulo(3, 'R')};
  Grava([&](Fixture& f) {
    for (const tagREG_RECPAGPS& titulo : titulos)
      f.Titulo(titulo);
  });
  {
    const auto recPag = NovoRecPag();
    REG_SELECAO_TITULOS selecao{};
    selecao.tipoTitulo.Guarda(SysAllocString(u"R"));
    recPag->SetTitulos(selecao);
    // The text of the selection belongs to the test, which frees it once SetTitulos has returned;
    // otherwise the leak check at the end would find it.
    selecao.tipoTitulo.Libera();
    ASSERT_EQ(recPag->GetQuantidadeTitulos(), 2);
    EXPECT_TRUE(MesmosBytes(recPag->GetTitulo(0), titulos[0]));
    EXPECT_TRUE(MesmosBytes(recPag->GetTitulo(1), titulos[2]));

    // A selection that matches nothing leaves the list as it was.
    REG_SELECAO_TITULOS nenhum{};
    nenhum.pessoa = 999;
    recPag->SetTitulos(nenhum);
    EXPECT_EQ(recPag->GetQuantidadeTitulos(), 2);
    // Two counts but one request for positions: the second selection counted zero titles and
    // stopped there, which is why the list loaded before survived.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaQuantidade"), 2);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaPonteiros"), 1);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistros"), 1);
  }
  EXPECT_TRUE(Relatos().empty());
  ExpectSemVazamentos();
}

// Index -1 appends and an existing index replaces the record at that place. Title 2 has no
// commission flag, yet still answers 1 after the replacement, because the count was already read
// for that place and is not asked for again.
TEST_F(CRecPagTesTest, SetTituloAcrescentaOuSubstituiSoORegistro)
{
  tagREG_RECPAGPS titulo = Titulo(1);
  titulo.temComissoes = 'S';
  Grava([&](Fixture& f) {
    f.Titulo(titulo);
    f.Comissao(titulo, Titulo(900));
  });
  const auto recPag = NovoRecPag();
  recPag->SetTitulo(titulo, -1);
  ASSERT_EQ(recPag->GetQuantidadeTitulos(), 1);
  EXPECT_EQ(recPag->GetQuantidadeComissoes(0), 1);

  // The details read for the title stay with the new record.
  const tagREG_RECPAGPS outro = Titulo(2);
  recPag->SetTitulo(outro, 0);
  EXPECT_EQ(recPag->GetQuantidadeTitulos(), 1);
  EXPECT_TRUE(MesmosBytes(recPag->GetTitulo(0), outro));
  EXPECT_TRUE(MesmosBytes(recPag->TituloDaLista(0), outro));
  EXPECT_EQ(recPag->GetQuantidadeComissoes(0), 1);
  EXPECT_EQ(NumeroDe(recPag->GetComissao(0, 0)), 900);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaQuantidadeComissao"), 1);

  // An index outside the list is the caller's fault, by copy or by reference.
  for (const LONG fora : {-1, 1}) {
    // With one title loaded, -1 and 1 are the nearest indexes outside the list on either side. The
    // -1 that means append belongs to SetTitulo alone; the readers throw on it.
    EXPECT_THROW(recPag->GetTitulo(fora), std::out_of_range) << fora;
    EXPECT_THROW(recPag->TituloDaLista(fora), std::out_of_range) << fora;
  }
}

// A title with value lines [1, 2, 3, 5, 2, 3, 1] and the given descriptions.
class CRecPagTesValoresTest : public CRecPagTesTest {
 protected:
  // Sets the flag on titulo_ before storing it, so a test must call this before handing titulo_ to
  // SetTitulo; a copy made earlier would carry no flag and no values would be read. Descriptions
  // come as one text with a line break closing each note's part.
  void GravaValores(const char* descricoes)
  {
    titulo_.temValores = 'S';
    // The order of the lines carries the meaning: a type 2 line opens a note and the lines after
    // it belong to that note until the next type 2. So code 7 and the 4400 go to NF-1, and code 8
    // goes to NF-2.
    tagREG_VALORES_RECPAGPS linhas[] = {Linha(1, 5000000, "FAT-9"), Linha(2, 3000000, "NF-1"), Destaque(7, 1500),
                                        Linha(5, 4400),             Linha(2, 2000000, "NF-2"), Destaque(8, 2500),
                                        Linha(1, 9900, "FAT-X")};
    // Only NF-1 gets a series, a date and a net value, so these checks show the fields being
    // copied from the note's own line.
    std::strcpy(linhas[1].serie, "U");
    linhas[1].data = Emissao();
    linhas[1].valorLiquido.int64 = 2900000;
    Grava([&](Fixture& f) {
      f.Titulo(titulo_);
      f.Valores(DonoValores::Titulo, ChaveDe(titulo_), linhas, descricoes);
      f.Destaque(7, "Frete");
    });
  }

  tagREG_RECPAGPS titulo_ = Titulo(1);
};

// Reads one title's value lines through all the getters that share them. The first of these calls
// fetches the lines, and the invoice, notes, deductions and names all come from that single read.
TEST_F(CRecPagTesValoresTest, LinhasMontamFaturaNotasEDestaques)
{
  GravaValores("Primeira nota\nSegunda nota\n");
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulo(titulo_, -1);
    const CRecPagTes::REG_FATURA fatura = recPag->GetFatura(0);
    EXPECT_STREQ(fatura.numero, "FAT-9");  // the type-1 line after the invoices is ignored
    EXPECT_EQ(fatura.valor.int64, 5000000);
    ASSERT_EQ(recPag->GetQuantidadeNotas(0), 2);

    const CRecPagTes::REG_NOTA primeira = recPag->GetNota(0, 0);
    EXPECT_STREQ(primeira.numero, "NF-1");
    EXPECT_STREQ(primeira.serie, "U");
    EXPECT_EQ(primeira.data, Emissao());
    EXPECT_EQ(primeira.valorBruto.int64, 3000000);
    EXPECT_EQ(primeira.valorLiquido.int64, 2900000);
    EXPECT_STREQ(primeira.descricao, "Primeira nota");
    // The type 5 line stands between NF-1 and NF-2, so its 4400 belongs to the first note and the
    // second note stays at 0.
    EXPECT_EQ(primeira.valorInss.int64, 4400);
    EXPECT_STREQ(recPag->GetNota(0, 1).descricao, "Segunda nota");
    EXPECT_EQ(recPag->GetNota(0, 1).valorInss.int64, 0);

    EXPECT_EQ(recPag->GetQuantidadeDestaques(0, 0), 1);
    EXPECT_EQ(recPag->GetQuantidadeDestaques(0, 1), 1);
    const CRecPagTes::REG_DESTAQUE frete = recPag->GetDestaque(0, 0, 0);
    EXPECT_STREQ(frete.nome, "Frete");
    EXPECT_EQ(frete.valor.int64, 1500);
    EXPECT_EQ(frete.natureza, 'D');
    EXPECT_EQ(frete.conta, 4100);
    EXPECT_STREQ(recPag->GetDestaque(0, 1, 0).nome, "");  // code 8 has no name

    // Past the counts: zeros.
    EXPECT_TRUE(Zerado(recPag->GetNota(0, 2)));
    EXPECT_EQ(recPag->GetQuantidadeDestaques(0, 2), 0);
    EXPECT_TRUE(Zerado(recPag->GetDestaque(0, 0, 1)));
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaValores"), 1);
    // One call covers the names for the whole title, although the notes carry two different codes
    // and code 8 finds no name.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaDestaque"), 1);
  }
  ExpectSemVazamentos();
}

// A description counts only when a line break closes it. "A\n" describes the first note and leaves
// the second empty, while "A" without a break describes neither.
TEST_F(CRecPagTesValoresTest, DescricoesSemQuebraDeLinhaDeixamAsNotasSemDescricao)
{
  struct Caso {
    const char* descricoes;
    const char* primeira;
    const char* segunda;
  };
  const Caso casos[] = {
      {"A\nB\n", "A", "B"},
      {"A", "", ""},
      {"A\n", "A", ""},
      {"", "", ""},
  };
  for (const Caso& caso : casos) {
    // Each case stores its text anew and uses a new object, since an object that has read a
    // title's values keeps them and would answer with the previous case.
    GravaValores(caso.descricoes);
    const auto recPag = NovoRecPag();
    recPag->SetTitulo(titulo_, -1);
    ASSERT_EQ(recPag->GetQuantidadeNotas(0), 2) << caso.descricoes;
    EXPECT_STREQ(recPag->GetNota(0, 0).descricao, caso.primeira) << caso.descricoes;
    EXPECT_STREQ(recPag->GetNota(0, 1).descricao, caso.segunda) << caso.descricoes;
  }
}

// The lines are stored on the server on purpose: the zeros then prove that the flag on the record
// stopped the read, not that there was nothing to find.
TEST_F(CRecPagTesTest, TituloSemValoresNaoChamaOServidor)
{
  const tagREG_RECPAGPS titulo = Titulo(1);  // byte 459 is not 'S'
  const tagREG_VALORES_RECPAGPS linhas[] = {Linha(1, 100, "F"), Linha(2, 100, "N")};
  Grava([&](Fixture& f) {
    f.Titulo(titulo);
    f.Valores(DonoValores::Titulo, ChaveDe(titulo), linhas, "x\n");
  });
  const auto recPag = NovoRecPag();
  recPag->SetTitulo(titulo, -1);
  EXPECT_EQ(recPag->GetQuantidadeNotas(0), 0);
  EXPECT_TRUE(Zerado(recPag->GetFatura(0)));
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaValores"), 0);
}

// Until a type 2 line opens a note there is nothing for a deduction or tax line to attach to, so
// code 7 and the 20 of type 5 are dropped. The 40 of type 6 follows the note and becomes its
// valorIss.
TEST_F(CRecPagTesTest, LinhasAntesDaPrimeiraNotaSoValemSeForemFatura)
{
  tagREG_RECPAGPS titulo = Titulo(1);
  titulo.temValores = 'S';
  const tagREG_VALORES_RECPAGPS linhas[] = {Destaque(7, 10), Linha(5, 20), Linha(2, 30, "NF"), Linha(6, 40)};
  Grava([&](Fixture& f) {
    f.Titulo(titulo);
    f.Valores(DonoValores::Titulo, ChaveDe(titulo), linhas, "");
  });
  const auto recPag = NovoRecPag();
  recPag->SetTitulo(titulo, -1);
  ASSERT_EQ(recPag->GetQuantidadeNotas(0), 1);
  EXPECT_EQ(recPag->GetQuantidadeDestaques(0, 0), 0);
  EXPECT_EQ(recPag->GetNota(0, 0).valorInss.int64, 0);
  EXPECT_EQ(recPag->GetNota(0, 0).valorIss.int64, 40);
  EXPECT_TRUE(Zerado(recPag->GetFatura(0)));
  // The only deduction was dropped with the lines before the note, so no code is left to look up
  // and the name request is not made.
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaDestaque"), 0);
}

// Feeds one line of each type after a note and compares the whole note with an expected one.
// Comparing all bytes shows both that the value reached its field and that no other field was
// touched.
TEST_F(CRecPagTesTest, CadaTipoDeLinhaVaiParaOCampoDaNota)
{
  using N = CRecPagTes::REG_NOTA;
  // Pointers to members let one loop check every type. A case without codigo must leave base, rate
  // and flag at null too, since the loop tests codigo alone before using the other three.
  struct Caso {
    BYTE tipo;
    CY N::*valor;
    char (N::*codigo)[6] = nullptr;  // null: a type without code, base, rate and flag
    CY N::*base = nullptr;
    CY N::*aliquota = nullptr;
    char N::*contabiliza = nullptr;
  };
  // Types 4, 21, 22 and 23 share the same IRRF fields, so the note also records which of them it
  // was in tipoIrrf. A new line type needs a row here to be covered.
  const Caso casos[] = {
      {4, &N::valorIrrf, &N::codigoIrrf, &N::baseIrrf, &N::aliquotaIrrf, &N::contabilizaIrrf},
      {21, &N::valorIrrf, &N::codigoIrrf, &N::baseIrrf, &N::aliquotaIrrf, &N::contabilizaIrrf},
      {22, &N::valorIrrf, &N::codigoIrrf, &N::baseIrrf, &N::aliquotaIrrf, &N::contabilizaIrrf},
      {23, &N::valorIrrf, &N::codigoIrrf, &N::baseIrrf, &N::aliquotaIrrf, &N::contabilizaIrrf},
      {7, &N::valorPis, &N::codigoPis, &N::basePis, &N::aliquotaPis, &N::contabilizaPis},
      {8, &N::valorCofins, &N::codigoCofins, &N::baseCofins, &N::aliquotaCofins, &N::contabilizaCofins},
      {10, &N::valorCsll, &N::codigoCsll, &N::baseCsll, &N::aliquotaCsll, &N::contabilizaCsll},
      {16, &N::valorPisCofinsCsll, &N::codigoPisCofinsCsll, &N::basePisCofinsCsll, &N::aliquotaPisCofinsCsll,
       &N::contabilizaPisCofinsCsll},
      {5, &N::valorInss}, {6, &N::valorIss}, {9, &N::valorIrpj}, {11, &N::valorFunrural}, {12, &N::valorIcms},
      {13, &N::valorIpi}, {17, &N::valorCaucao}, {18, &N::valorOutros1}, {19, &N::valorOutros2},
      {52, &N::valorTipo52}, {53, &N::valorTipo53}, {54, &N::valorTipo54}, {55, &N::valorTipo55},
  };
  // Raised before each title is built, so the cases use numbers 1, 2, 3 and so on, and no case
  // finds the values stored under another's key.
  LONG numero = 0;
  for (const Caso& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(++numero);
    titulo.temValores = 'S';
    // Code, base, rate and flag are filled in for every type, even those that have no place for
    // them. For a type such as 5 the expected note leaves them out, so a stray copy would show up
    // in the comparison.
    tagREG_VALORES_RECPAGPS linha = Linha(caso.tipo, 7777);
    std::strcpy(linha.codigoImposto, "1708");
    linha.base.int64 = 50000;
    linha.aliquota.int64 = 15000;
    linha.contabilizaNaBaixa = 'S';
    const tagREG_VALORES_RECPAGPS linhas[] = {Linha(2, 1, "NF"), linha};
    Grava([&](Fixture& f) {
      f.Titulo(titulo);
      f.Valores(DonoValores::Titulo, ChaveDe(titulo), linhas, "");
    });
    const auto recPag = NovoRecPag();
    recPag->SetTitulo(titulo, -1);
    ASSERT_EQ(recPag->GetQuantidadeNotas(0), 1);
    const N nota = recPag->GetNota(0, 0);
    // Starts from an empty note and adds what the type 2 line gives, number NF and gross value 1,
    // then what this case's line adds.
    N esperada{};
    std::strcpy(esperada.numero, "NF");
    esperada.valorBruto.int64 = 1;
    esperada.*caso.valor = linha.valor;
    if (caso.codigo != nullptr) {
      std::strcpy(esperada.*caso.codigo, "1708");
      esperada.*caso.base = CyDe(50000);
      esperada.*caso.aliquota = CyDe(15000);
      esperada.*caso.contabiliza = 'S';
    }
    // Comparing the member pointer picks out the four IRRF types without listing them again: type
    // 21 must give tipoIrrf 21, and a type such as 7 must leave it at 0.
    if (caso.valor == &N::valorIrrf)
      esperada.tipoIrrf = caso.tipo;
    EXPECT_TRUE(MesmosBytes(nota, esperada)) << "tipo " << int(caso.tipo);
  }
}

// Commission 903 is stored for the title flagged 'N', so its count of 0 comes from the flag and
// not from missing data. Asking twice for title 0 still makes one count call and one records call.
TEST_F(CRecPagTesTest, ComissoesSaoLidasUmaVezEPorTituloQueAsTem)
{
  tagREG_RECPAGPS comTitulos = Titulo(1);
  comTitulos.temComissoes = 'S';
  tagREG_RECPAGPS semTitulos = Titulo(2);
  semTitulos.temComissoes = 'N';
  Grava([&](Fixture& f) {
    f.Titulo(comTitulos);
    f.Titulo(semTitulos);
    f.Comissao(comTitulos, Titulo(901));
    f.Comissao(comTitulos, Titulo(902));
    f.Comissao(semTitulos, Titulo(903));
  });
  const auto recPag = NovoRecPag();
  // A zeroed selection filters nothing out, so both stored titles are loaded, in the order in
  // which they were stored.
  recPag->SetTitulos(REG_SELECAO_TITULOS{});
  ASSERT_EQ(recPag->GetQuantidadeTitulos(), 2);
  EXPECT_EQ(recPag->GetQuantidadeComissoes(0), 2);
  EXPECT_EQ(recPag->GetQuantidadeComissoes(0), 2);
  EXPECT_EQ(NumeroDe(recPag->GetComissao(0, 1)), 902);
  EXPECT_TRUE(Zerado(recPag->GetComissao(0, 2)));
  EXPECT_EQ(recPag->GetQuantidadeComissoes(1), 0);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaQuantidadeComissao"), 1);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosComissao"), 1);
}

// The type of the title picks the origin under which its accounting lines are looked up: 'P' uses
// ORIGEM_PAGAR, logged as origem=2. Only title 0 has quantidadeContabeis set, so the lines stored
// for title 1 must stay unread.
TEST_F(CRecPagTesTest, ContabeisDoTituloLevamFilialComplementoEGerenciais)
{
  tagREG_RECPAGPS titulo = Titulo(1, 'P');
  titulo.quantidadeContabeis = 2;
  titulo.filial = 7;
  tagREG_RECPAGPS semContas = Titulo(2);
  Grava([&](Fixture& f) {
    f.Titulo(titulo);
    f.Titulo(semContas);
    f.Contas(ORIGEM_PAGAR, ChaveDe(titulo), DuasLinhasContabeis());
    f.Contas(ORIGEM_RECEBER, ChaveDe(semContas), DuasLinhasContabeis());
  });
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    // GetContasTitulo does not fetch anything by itself; it answers null until
    // GetQuantidadeContabeisTitulo has read the lines.
    EXPECT_EQ(recPag->GetContasTitulo(0), nullptr);
    ASSERT_EQ(recPag->GetQuantidadeContabeisTitulo(0), 2);
    EXPECT_EQ(recPag->GetQuantidadeContabeisTitulo(0), 2);

    const CRecPagTes::REG_CONTABIL primeira = recPag->GetContabilTitulo(0, 0);
    EXPECT_EQ(primeira.iConta, 310);
    EXPECT_EQ(primeira.vValor.int64, 1000000);
    EXPECT_EQ(primeira.iFilial, 7);  // the title's branch
    EXPECT_EQ(primeira.iHistorico, 5);
    EXPECT_EQ(Texto(primeira.bsComplemento), "Frete\r");
    EXPECT_EQ(recPag->GetContabilTitulo(0, 1).iFilial, 3);
    EXPECT_EQ(Texto(recPag->GetContabilTitulo(0, 1).bsComplemento), "");
    EXPECT_TRUE(Zerado(recPag->GetContabilTitulo(0, 2).vValor));

    EXPECT_EQ(recPag->GetQuantidadeGerenciaisTitulo(0, 0), 2);
    EXPECT_EQ(recPag->GetQuantidadeGerenciaisTitulo(0, 1), 1);
    EXPECT_EQ(recPag->GetGerencialTitulo(0, 0, 1).iContaGerencial, 12);
    EXPECT_EQ(recPag->GetGerencialTitulo(0, 0, 1).vValor.int64, 400000);
    EXPECT_EQ(recPag->GetGerencialTitulo(0, 1, 0).iContaGerencial, 21);
    EXPECT_TRUE(Zerado(recPag->GetGerencialTitulo(0, 1, 1)));

    // The text as rebuilt: the branch filled in.
    CContaFin relida;
    // Parses the text held by the object again, to show that the branch was written into the text
    // itself and not only into the records handed out by GetContabilTitulo.
    relida.SetTexto(recPag->GetContasTitulo(0));
    ASSERT_EQ(relida.GetQtdeContabeis(), 2);
    EXPECT_EQ(relida.GetContabeis()[0].iFilial, 7);

    // No accounting lines on the record: nothing read.
    EXPECT_EQ(recPag->GetQuantidadeContabeisTitulo(1), 0);
    EXPECT_EQ(recPag->GetContasTitulo(1), nullptr);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaContas"), 1);
    // The last call in the log is still the one for title 0, so asking for title 1 afterwards
    // reached no server.
    EXPECT_EQ(Regras()->Chamadas().back().argumentos,
              "mesAno=" + std::to_string(MesAnoDaData(Emissao())) + " numero=1 origem=2");
  }
  ExpectSemVazamentos();
}

// The two records are marked at different bytes, 11 at position 0 and 22 at position 51, so a swap
// or a partly copied record would fail. One server call brings both occurrences, and the unmarked
// title makes none.
TEST_F(CRecPagTesTest, OcorrenciasSoDeTitulosMarcados)
{
  tagREG_RECPAGPS marcado = Titulo(1);
  marcado.temOcorrencias = 'S';
  const tagREG_RECPAGPS semMarca = Titulo(2);
  tagREG_OCORRENCIA_1_PS primeira{};
  primeira.bytes[0] = 11;
  tagREG_OCORRENCIA_1_PS segunda{};
  segunda.bytes[51] = 22;
  Grava([&](Fixture& f) {
    f.Titulo(marcado);
    f.Titulo(semMarca);
    f.Ocorrencia(marcado, 1, primeira);
    f.Ocorrencia(marcado, 2, segunda);
    f.Ocorrencia(semMarca, 1, primeira);
  });
  const auto recPag = NovoRecPag();
  recPag->SetTitulos(REG_SELECAO_TITULOS{});
  ASSERT_EQ(recPag->GetQuantidadeOcorrencias(0), 2);
  EXPECT_TRUE(MesmosBytes(recPag->GetOcorrencia(0, 0), primeira));
  EXPECT_TRUE(MesmosBytes(recPag->GetOcorrencia(0, 1), segunda));
  EXPECT_TRUE(Zerado(recPag->GetOcorrencia(0, 2)));
  EXPECT_EQ(recPag->GetQuantidadeOcorrencias(0), 2);
  EXPECT_EQ(recPag->GetQuantidadeOcorrencias(1), 0);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "GetOcorrencia_1"), 1);
}

// The texts of the occurrences read are the object's: good while the titles
// are loaded, freed with them (they used to be left behind).
TEST_F(CRecPagTesTest, TextosDasOcorrenciasLiberadosComOsTitulos)
{
  tagREG_RECPAGPS titulo = Titulo(1);
  titulo.temOcorrencias = 'S';
  Grava([&](Fixture& f) {
    f.Titulo(titulo);
    f.Ocorrencia(titulo, 7, tagREG_OCORRENCIA_1_PS{}, "Cliente pediu prazo");
  });
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    ASSERT_EQ(recPag->GetQuantidadeOcorrencias(0), 1);
    const tagREG_OCORRENCIA_1_PS ocorrencia = recPag->GetOcorrencia(0, 0);
    BstrSlot texto;
    // The text's slot sits 14 bytes into the record, where it may be misaligned, so it is copied
    // out with memcpy instead of being read through a cast pointer.
    std::memcpy(&texto, ocorrencia.bytes + 14, sizeof texto);
    ASSERT_NE(texto.Resolve(), nullptr);
    EXPECT_EQ(std::u16string(texto.Resolve()), u"Cliente pediu prazo");
    recPag->RemoveTitulos();
    // The copied slot no longer finds a text, which shows that RemoveTitulos freed the text
    // itself. A caller must therefore not keep an occurrence's text beyond the titles it came
    // from.
    EXPECT_EQ(texto.Resolve(), nullptr);
    // Loading and reading again gives the object a new text to own; this time the destructor has
    // to free it, which the leak check after the block confirms.
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    EXPECT_EQ(recPag->GetQuantidadeOcorrencias(0), 1);
  }
  ExpectSemVazamentos();
}

// Title 0 without settlements; title 1 with three, the first two sharing
// receipt 77, the third without one and with a classification.
class CRecPagTesBaixasTest : public CRecPagTesTest {
 protected:
  // Settlements are read only where valorBaixado is not zero, so quantidadeBaixas alone must not
  // trigger a read. The settlements are numbered 500, 501 and 502 with receipts 77, 77 and 0, and
  // only 502 has accounting lines, stored under the title's issue month and the settlement's own
  // number.
  CRecPagTesBaixasTest()
  {
    semBaixas_.quantidadeBaixas = 3;  // not read: nothing settled
    comBaixas_.valorBaixado.int64 = 10000;
    comBaixas_.quantidadeBaixas = 3;
    tagREG_RECIBOPS recibo{};
    recibo.reservado0[0] = 77;
    recibo.textos[0].Guarda(SysAllocString(u"Recebi de"));
    Grava([&](Fixture& f) {
      f.Titulo(semBaixas_);
      f.Titulo(comBaixas_);
      for (LONG i = 0; i < 3; ++i) {
        tagREG_BAIXAPS baixa{};
        baixa.numeroBaixa = 500 + i;
        baixa.numeroRecibo = i < 2 ? 77 : 0;
        baixa.texto.Guarda(SysAllocString(u"texto da baixa"));
        f.Baixa(comBaixas_, baixa);
        // The loop allocates a text for each settlement and frees it after storing, so these texts
        // do not show up in the leak checks.
        baixa.texto.Libera();
      }
      f.Contas(ORIGEM_BAIXA_RECEBER, REG_PONTEIRO_PS{MesAnoDaData(Emissao()), 502}, DuasLinhasContabeis());
      f.Recibo(77, recibo);
    });
    // Freed only after Grava has returned, because the lambda stores the receipt with this text.
    recibo.textos[0].Libera();
  }

  tagREG_RECPAGPS semBaixas_ = Titulo(1);
  tagREG_RECPAGPS comBaixas_ = Titulo(2);
};

// Takes the settlements of title 1 through all their getters. The count method does the fetching,
// one call for all three records, and the accounting lines of a settlement are fetched separately
// by their own count method.
TEST_F(CRecPagTesBaixasTest, BaixasVemDoRegistroDoTituloNumaChamada)
{
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    EXPECT_EQ(recPag->GetQuantidadeBaixas(0), 0);
    ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    EXPECT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    for (WORD i = 0; i < 3; ++i) {
      // Copied into a local because the EXPECT macros bind their arguments by reference, which a
      // field of a packed record may not allow.
      const LONG numeroBaixa = recPag->GetBaixa(1, i).numeroBaixa;
      EXPECT_EQ(numeroBaixa, 500 + i);
    }
    EXPECT_EQ(Texto(recPag->GetBaixa(1, 0).texto.Resolve()), "texto da baixa");
    EXPECT_TRUE(Zerado(recPag->GetBaixa(1, 3)));
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosBaixa"), 1);

    // Title 1, settlement 2, line 0.
    EXPECT_EQ(recPag->GetContasBaixa(1, 2), nullptr);
    ASSERT_EQ(recPag->GetQuantidadeContabeisBaixa(1, 2), 2);
    EXPECT_EQ(recPag->GetQuantidadeContabeisBaixa(1, 2), 2);
    EXPECT_EQ(recPag->GetContabilBaixa(1, 2, 0).iConta, 310);
    EXPECT_EQ(recPag->GetContabilBaixa(1, 2, 0).iFilial, 0);  // the title's branch, 0 here
    EXPECT_EQ(Texto(recPag->GetContabilBaixa(1, 2, 0).bsComplemento), "Frete\r");
    EXPECT_EQ(recPag->GetQuantidadeGerenciaisBaixa(1, 2, 0), 2);
    EXPECT_EQ(recPag->GetGerencialBaixa(1, 2, 0, 1).iContaGerencial, 12);
    EXPECT_NE(recPag->GetContasBaixa(1, 2), nullptr);
    // Settlement 1 was never asked for its accounting count, so reading a line of it gives zeros
    // instead of making a call.
    EXPECT_TRUE(Zerado(recPag->GetContabilBaixa(1, 1, 0).vValor));
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaContas"), 1);
    // The number sent is 502, the settlement's own, not the title's 2, and origem=5 marks a
    // settlement of a receivable title.
    EXPECT_EQ(Regras()->Chamadas().back().argumentos,
              "mesAno=" + std::to_string(MesAnoDaData(Emissao())) + " numero=502 origem=5");
  }
  ExpectSemVazamentos();
}

// A walk of the settlements reads them for itself and keeps none (a second
// walk asks the server again); once GetQuantidadeBaixas has read them, a
// walk hands the kept ones. Either way the same settlements, in order.
TEST_F(CRecPagTesBaixasTest, PercorreBaixasLeSemGuardarOuUsaAsJaLidas)
{
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    // Turns a walk into one string of number and text pairs, so content and order are checked
    // together. The text is copied inside the callback, the only place where a record that is not
    // kept can be relied on.
    const auto percorre = [&](LONG indice) {
      std::string lidas;
      recPag->PercorreBaixas(indice, [&](const tagREG_BAIXAPS& baixa) {
        lidas += std::to_string(baixa.numeroBaixa) + ":" + Texto(baixa.texto.Resolve()) + ",";
      });
      return lidas;
    };
    const std::string todas = "500:texto da baixa,501:texto da baixa,502:texto da baixa,";
    EXPECT_EQ(percorre(0), "");
    EXPECT_EQ(percorre(1), todas);
    EXPECT_EQ(percorre(1), todas);
    // Both calls come from the two walks of title 1. The walk of title 0 made none, because
    // nothing is settled there.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosBaixa"), 2);
    EXPECT_TRUE(Zerado(recPag->GetBaixa(1, 0)));  // nothing kept

    ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    EXPECT_EQ(percorre(1), todas);
    // The third call was made by GetQuantidadeBaixas; the walk after it used the records kept by
    // that read.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosBaixa"), 3);
  }
  ExpectSemVazamentos();
}

// The last title taken off: a title appended in its place reads its own
// settlements, nothing of what was read for the one before.
TEST_F(CRecPagTesBaixasTest, TituloRemovidoNaoDeixaBaixasParaOSeguinte)
{
  {
    // Settlements and accounting lines are read for index 1 first, so that something is there to
    // be left behind. The title appended next takes the same index, and each getter that answered
    // before must now answer empty.
    const auto recPag = NovoRecPag();
    recPag->SetTitulo(semBaixas_, -1);
    recPag->SetTitulo(comBaixas_, -1);
    ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    ASSERT_EQ(recPag->GetQuantidadeContabeisBaixa(1, 2), 2);
    recPag->RemoveUltimoTitulo();
    EXPECT_EQ(recPag->GetQuantidadeTitulos(), 1);
    EXPECT_THROW(recPag->GetTitulo(1), std::out_of_range);
    recPag->SetTitulo(semBaixas_, -1);
    EXPECT_TRUE(MesmosBytes(recPag->GetTitulo(1), semBaixas_));
    EXPECT_EQ(recPag->GetQuantidadeBaixas(1), 0);
    EXPECT_TRUE(Zerado(recPag->GetBaixa(1, 0)));
    EXPECT_TRUE(Zerado(recPag->GetContabilBaixa(1, 2, 0).vValor));
    EXPECT_EQ(recPag->GetQuantidadeGerenciaisBaixa(1, 2, 0), 0);
    recPag->RemoveUltimoTitulo();
    recPag->RemoveUltimoTitulo();
    recPag->RemoveUltimoTitulo();  // an empty list stays empty
    EXPECT_EQ(recPag->GetQuantidadeTitulos(), 0);
  }
  ExpectSemVazamentos();
}

// Receipts are kept by number, not by settlement: settlements 0 and 1 share receipt 77 and cost
// one call. Number 0 means no receipt and gives zeros without a call. RemoveTitulos drops the kept
// receipts, so the next request makes a second call.
TEST_F(CRecPagTesBaixasTest, ReciboLidoUmaVezPorNumeroEDeNovoDepoisDeRemoveTitulos)
{
  {
    const auto recPag = NovoRecPag();
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    EXPECT_EQ(recPag->GetReciboBaixa(1, 0).reservado0[0], 77);
    EXPECT_EQ(Texto(recPag->GetReciboBaixa(1, 1).textos[0].Resolve()), "Recebi de");
    EXPECT_TRUE(Zerado(recPag->GetReciboBaixa(1, 2)));  // no receipt
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 1);

    recPag->RemoveTitulos();
    EXPECT_EQ(recPag->GetQuantidadeTitulos(), 0);
    recPag->SetTitulos(REG_SELECAO_TITULOS{});
    ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
    EXPECT_EQ(recPag->GetReciboBaixa(1, 0).reservado0[0], 77);
    EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 2);
  }
  ExpectSemVazamentos();
}

TEST_F(CRecPagTesBaixasTest, ReciboPerdidoQuandoOsLancamentosSaoEsvaziadosELidoDeNovo)
{
  // Emptying the entries emptied the shared receipts too, and the settlement
  // answered zeros from then on.
  const auto recPag = NovoRecPag();
  recPag->SetTitulos(REG_SELECAO_TITULOS{});
  ASSERT_EQ(recPag->GetQuantidadeBaixas(1), 3);
  EXPECT_EQ(recPag->GetReciboBaixa(1, 0).reservado0[0], 77);
  // Drops the shared receipts but leaves titles and settlements loaded, so the next request still
  // finds number 77 on the settlement and fetches the receipt again.
  recPag->RemoveLancamentos();
  EXPECT_EQ(recPag->GetReciboBaixa(1, 0).reservado0[0], 77);
  EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaRecibo"), 2);
}

// Each commission is numbered owner * 1000 + position, for example 1203 for title 1 and 102003 for
// title 102, so a record answered for the wrong pair is recognized by its number. Counts stay
// below 1000, which keeps these numbers distinct.
TEST_F(CRecPagTesTest, ChavesDeTuplasDiferentesNaoSeConfundem)
{
  // Title 1 with commission 203 and title 102 with commission 3 both had
  // the key 10203, so one answered the other's record.
  const std::pair<LONG, WORD> comissoes[] = {{1, 204}, {102, 4}, {12, 4}, {0, 6}, {5, 1}};
  Grava([&](Fixture& f) {
    // The loop runs to 103 titles so that index 102 exists. All are flagged, but only the five
    // owners in the table get commissions.
    for (LONG indice = 0; indice < 103; ++indice) {
      tagREG_RECPAGPS titulo = Titulo(indice + 1);
      titulo.temComissoes = 'S';
      f.Titulo(titulo);
      for (const auto& [dono, quantidade] : comissoes)
        if (dono == indice)
          for (WORD i = 0; i < quantidade; ++i)
            f.Comissao(titulo, Titulo(dono * 1000 + i));
    }
  });
  const auto recPag = NovoRecPag();
  recPag->SetTitulos(REG_SELECAO_TITULOS{});
  ASSERT_EQ(recPag->GetQuantidadeTitulos(), 103);
  // All the lists are loaded before any record is read, so they are in memory together; mixed-up
  // keys could stay hidden if each list were checked right after loading.
  for (const auto& [dono, quantidade] : comissoes)
    ASSERT_EQ(recPag->GetQuantidadeComissoes(dono), quantidade);
  const std::pair<LONG, WORD> tuplas[] = {{1, 203}, {102, 3}, {12, 3}, {0, 5}, {5, 0}, {1, 2}, {0, 0}};
  for (const auto& [indice, posicao] : tuplas)
    EXPECT_EQ(NumeroDe(recPag->GetComissao(indice, posicao)), indice * 1000 + posicao) << indice << "/" << posicao;
}

// One title with every detail, so each server call of these methods runs.
class CRecPagTesFalhasTest : public CRecPagTesTest {
 protected:
  // Sets each flag and count that opens a read, and stores data behind each of them, so that no
  // server call is skipped for want of data. Settlement 600 leads on to its own accounting lines
  // and to receipt 5.
  CRecPagTesFalhasTest()
  {
    titulo_.temValores = 'S';
    titulo_.temComissoes = 'S';
    titulo_.temOcorrencias = 'S';
    titulo_.quantidadeContabeis = 2;
    titulo_.valorBaixado.int64 = 100;
    titulo_.quantidadeBaixas = 1;
    const tagREG_VALORES_RECPAGPS linhas[] = {Linha(2, 10, "NF"), Destaque(7, 5)};
    Grava([&](Fixture& f) {
      f.Titulo(titulo_);
      f.Valores(DonoValores::Titulo, ChaveDe(titulo_), linhas, "n\n");
      f.Destaque(7, "Frete");
      f.Comissao(titulo_, Titulo(900));
      f.Contas(ORIGEM_RECEBER, ChaveDe(titulo_), DuasLinhasContabeis());
      f.Ocorrencia(titulo_, 1, tagREG_OCORRENCIA_1_PS{});
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = 600;
      baixa.numeroRecibo = 5;
      f.Baixa(titulo_, baixa);
      f.Contas(ORIGEM_BAIXA_RECEBER, REG_PONTEIRO_PS{MesAnoDaData(Emissao()), 600}, DuasLinhasContabeis());
      f.Recibo(5, tagREG_RECIBOPS{});
    });
  }

  tagREG_RECPAGPS titulo_ = Titulo(1);
};

// Makes one server call fail per case and checks the report it leaves. S_FALSE is a success code
// in COM, yet it is expected to be reported as well, so these calls must not be judged by
// SUCCEEDED alone.
TEST_F(CRecPagTesFalhasTest, CadaChamadaQueFalhaERelatadaComSeuNumeroFonteELinha)
{
  // Says which call fails and how, when the failure is armed, what triggers the call and what the
  // report must contain. The error number, source and line are compared exactly, so changing one
  // in the class means changing its row here.
  struct Caso {
    std::string_view servidor;
    const char* metodo;
    HRESULT resultado;
    bool antesDeInicializar;
    std::function<void(CRecPagTes&)> acao;
    DWORD numeroErro;
    DWORD fonte;
    int linha;
    std::size_t relatos = 1;  // the first is this call's
  };
  const auto nada = [](CRecPagTes&) {};
  const auto titulos = [](CRecPagTes& r) { r.SetTitulos(REG_SELECAO_TITULOS{}); };
  // The error number belongs to the place of the call, not to the method: SetFiltro gives 285153
  // during Inicializa and 268640 during SetTitulos. BuscaContas gives the same number for a title
  // and for a settlement. Source 200 goes with the RecPag calls and 201 with the Tesouraria calls.
  const Caso casos[] = {
      // The filter is still set on the server that refused to start: a second report.
      {SERVIDOR_RECPAG, "Inicializa", E_FAIL, true, nada, 268631, 200, 57, 2},
      {SERVIDOR_RECPAG, "SetFiltro", S_FALSE, true, nada, 285153, 200, 68},
      {SERVIDOR_TESOURARIA, "Inicializa", E_FAIL, true, nada, 268739, 201, 84},
      {SERVIDOR_RECPAG, "SetFiltro", E_FAIL, false, titulos, 268640, 200, 438},
      {SERVIDOR_RECPAG, "BuscaQuantidade", E_FAIL, false, titulos, 268658, 200, 447},
      // The records are still asked for, with positions the server refuses.
      {SERVIDOR_RECPAG, "BuscaPonteiros", E_FAIL, false, titulos, 268666, 200, 458, 2},
      {SERVIDOR_RECPAG, "BuscaRegistros", S_FALSE, false, titulos, 268674, 200, 467},
      {SERVIDOR_RECPAG, "BuscaValores", E_FAIL, false, [](CRecPagTes& r) { r.GetQuantidadeNotas(0); }, 268747, 200, 102},
      {SERVIDOR_RECPAG, "BuscaDestaque", E_FAIL, false, [](CRecPagTes& r) { r.GetFatura(0); }, 268763, 200, 146},
      // The records are still asked for, without a count the server knows.
      {SERVIDOR_RECPAG, "BuscaQuantidadeComissao", E_FAIL, false,
       [](CRecPagTes& r) { r.GetQuantidadeComissoes(0); }, 268909, 200, 595, 2},
      {SERVIDOR_RECPAG, "BuscaRegistrosComissao", S_FALSE, false,
       [](CRecPagTes& r) { r.GetQuantidadeComissoes(0); }, 268917, 200, 604},
      {SERVIDOR_RECPAG, "BuscaContas", E_FAIL, false,
       [](CRecPagTes& r) { r.GetQuantidadeContabeisTitulo(0); }, 268755, 200, 311},
      {SERVIDOR_RECPAG, "BuscaContas", E_FAIL, false,
       [](CRecPagTes& r) {
         // The settlements must be read first, since the number to look up, 600, comes from the
         // settlement record.
         r.GetQuantidadeBaixas(0);
         r.GetQuantidadeContabeisBaixa(0, 0);
       },
       268755, 200, 311},
      {SERVIDOR_RECPAG, "GetOcorrencia_1", E_FAIL, false,
       [](CRecPagTes& r) { r.GetQuantidadeOcorrencias(0); }, 270512, 200, 699},
      {SERVIDOR_RECPAG, "BuscaRegistrosBaixa", E_FAIL, false,
       [](CRecPagTes& r) { r.GetQuantidadeBaixas(0); }, 268704, 200, 747},
      {SERVIDOR_TESOURARIA, "BuscaRecibo", E_FAIL, false,
       [](CRecPagTes& r) {
         // The receipt number 5 is on the settlement record, so without this read there would be
         // no receipt to request.
         r.GetQuantidadeBaixas(0);
         r.GetReciboBaixa(0, 0);
       },
       281786, 201, 416},
  };
  // Month name, day, year and time, as __DATE__ and __TIME__ give them. A day below 10 is padded
  // with a blank, which is why the first day position accepts a space.
  const std::regex dataCompilacao("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
  for (const Caso& caso : casos) {
    // Reports pile up over the cases, so each case looks only at what came after this count. With
    // 3 earlier reports and 2 expected, the total must be 5 and this call's report is at index 3.
    const std::size_t antes = Relatos().size();
    {
      CRecPagTes recPag;
      if (caso.antesDeInicializar)
        Regras()->FalhaNaChamada(caso.servidor, caso.metodo, caso.resultado, 1);
      recPag.Inicializa(kEmpresa, 1, 0);
      recPag.SetTitulo(titulo_, -1);
      // Armed only after the object is initialized and holds the title, so that the calls made
      // during setup succeed and the failure meets the call made by acao.
      if (!caso.antesDeInicializar)
        Regras()->FalhaNaChamada(caso.servidor, caso.metodo, caso.resultado, 1);
      caso.acao(recPag);
    }
    const std::vector<RelatoErro> relatos = Relatos();
    ASSERT_EQ(relatos.size(), antes + caso.relatos) << caso.metodo;
    const RelatoErro& relato = relatos[antes];
    EXPECT_EQ(relato.resultado, caso.resultado) << caso.metodo;
    EXPECT_EQ(relato.numeroErro, caso.numeroErro) << caso.metodo;
    EXPECT_EQ(relato.numeroClasse, caso.fonte) << caso.metodo;
    EXPECT_EQ(relato.linha, caso.linha) << caso.metodo;
    EXPECT_EQ(relato.contexto, kEmpresa) << caso.metodo;
    EXPECT_EQ(relato.fonte, "RecPagTes") << caso.metodo;
    EXPECT_TRUE(std::regex_match(relato.dataCompilacao, dataCompilacao)) << relato.dataCompilacao;
  }
  ExpectSemVazamentos();
}

// A failed read counts as done: asking again returns the same count, with no second call and no
// second report. Without this, a server that is down would be called and reported again for each
// access to the detail.
TEST_F(CRecPagTesFalhasTest, DetalheQueFalhaFicaLidoENaoEPedidoDeNovo)
{
  struct Caso {
    const char* metodo;
    std::function<WORD(CRecPagTes&)> conta;
  };
  const Caso casos[] = {
      {"BuscaValores", [](CRecPagTes& r) { return r.GetQuantidadeNotas(0); }},
      {"GetOcorrencia_1", [](CRecPagTes& r) { return r.GetQuantidadeOcorrencias(0); }},
      {"BuscaContas", [](CRecPagTes& r) { return r.GetQuantidadeContabeisTitulo(0); }},
      {"BuscaRegistrosBaixa", [](CRecPagTes& r) { return r.GetQuantidadeBaixas(0); }},
  };
  for (const Caso& caso : casos) {
    const auto recPag = NovoRecPag();
    recPag->SetTitulo(titulo_, -1);
    // Armed after Inicializa, which calls this same server and would otherwise use up the failure.
    Regras()->IndisponivelNasChamadas(SERVIDOR_RECPAG, 1);
    const int chamadasAntes = Chamadas(SERVIDOR_RECPAG, caso.metodo);
    const std::size_t relatosAntes = Relatos().size();
    const WORD primeira = caso.conta(*recPag);
    EXPECT_EQ(caso.conta(*recPag), primeira) << caso.metodo;
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, caso.metodo), chamadasAntes + 1) << caso.metodo;
    ASSERT_EQ(Relatos().size(), relatosAntes + 1) << caso.metodo;
    // The HRESULT form of the Windows error for an unavailable RPC server, so the report must pass
    // on the original code and not a general failure.
    EXPECT_EQ(Relatos().back().resultado, static_cast<HRESULT>(0x800706BA)) << caso.metodo;
  }
  // The settlement count comes from the title record; its records stay zeros.
  const auto recPag = NovoRecPag();
  recPag->SetTitulo(titulo_, -1);
  Regras()->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaRegistrosBaixa", E_FAIL, 1);
  EXPECT_EQ(recPag->GetQuantidadeBaixas(0), 1);
  EXPECT_TRUE(Zerado(recPag->GetBaixa(0, 0)));
}

// Removes one server class at a time and runs all the readers. The missing server must be reported
// once, when its creation fails, and every later method must do without it instead of reporting
// again.
TEST_F(CRecPagTesFalhasTest, ServidorNaoRegistradoERelatadoENuncaChamado)
{
  struct Caso {
    CLSID classe;
    DWORD numeroErro;
    DWORD fonte;
    int linha;
    std::string_view servidor;
  };
  const Caso casos[] = {
      {CLSID_QVZR_RecPag, 268623, 200, 49, SERVIDOR_RECPAG},
      {CLSID_QVZR_Tesouraria, 268721, 201, 76, SERVIDOR_TESOURARIA},
  };
  for (const Caso& caso : casos) {
    RemoveClasse(caso.classe);
    // Starts the call log afresh after the class is removed, so the loop at the end sees only the
    // calls of this case.
    Regras()->Limpa();
    Regras()->LigaRegistro(true);
    const std::size_t antes = Relatos().size();
    {
      const auto recPag = NovoRecPag();
      recPag->SetTitulos(REG_SELECAO_TITULOS{});
      recPag->SetTitulo(titulo_, -1);
      recPag->GetQuantidadeNotas(0);
      recPag->GetQuantidadeComissoes(0);
      recPag->GetQuantidadeContabeisTitulo(0);
      recPag->GetQuantidadeOcorrencias(0);
      recPag->GetQuantidadeBaixas(0);
      recPag->GetQuantidadeContabeisBaixa(0, 0);
      recPag->GetReciboBaixa(0, 0);
      // Without RecPag, SetTitulos loads nothing and only the title given to SetTitulo is there.
      // Without Tesouraria, SetTitulos still loads the stored title and SetTitulo appends a
      // second.
      EXPECT_EQ(recPag->GetQuantidadeTitulos(), caso.classe == CLSID_QVZR_RecPag ? 1 : 2);
    }
    // Registers the classes again before the first ASSERT, which leaves the test when it fails;
    // otherwise a failure here would carry the missing class into whatever runs next.
    RegistraServidores();
    const std::vector<RelatoErro> relatos = Relatos();
    ASSERT_EQ(relatos.size(), antes + 1);
    EXPECT_EQ(relatos.back().numeroErro, caso.numeroErro);
    EXPECT_EQ(relatos.back().numeroClasse, caso.fonte);
    EXPECT_EQ(relatos.back().linha, caso.linha);
    for (const ChamadaServidor& chamada : Regras()->Chamadas())
      EXPECT_NE(chamada.servidor, caso.servidor) << chamada.metodo;
  }
  ExpectSemVazamentos();
}

// Each line of the timer's report is an eight-digit count followed by a section name.
// GetQuantidadeComissoes is called twice and shows 00000002, while the server calls behind it show
// 00000001, because the second request uses what was kept.
TEST_F(CRecPagTesFalhasTest, ComOTimerLigadoCadaMetodoECadaChamadaSaoSecoes)
{
  // Collects message boxes so the report can be read as text; it is declared outside the block
  // because the report is complete only after the objects inside are gone.
  RoteiroMensagens mensagens;
  {
    // Must be declared before recPag, which holds its address: locals are destroyed in reverse
    // order, so the timer still exists when the destructor of CRecPagTes records its own section.
    CTimer timer;
    timer.SetGravaArquivo(FALSE);
    timer.Liga();
    CRecPagTes recPag;
    recPag.SetTimer(&timer);
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetTitulo(titulo_, -1);
    recPag.GetQuantidadeComissoes(0);
    recPag.GetQuantidadeComissoes(0);
  }
  ASSERT_EQ(mensagens.Mostradas().size(), 1u);
  const std::string relatorio = mensagens.Mostradas()[0].texto;
  for (const char* secao : {"00000001 - CRecPagTes::Inicializa", "00000001 - m_pIRecPag.CoCreateInstance",
                            "00000001 - m_pIRecPag->Inicializa", "00000001 - m_pIRecPag->SetFiltro",
                            "00000001 - m_pITesouraria.CoCreateInstance", "00000001 - m_pITesouraria->Inicializa",
                            "00000001 - CRecPagTes::SetTitulo", "00000002 - CRecPagTes::GetQuantidadeComissoes",
                            "00000001 - m_pIRecPag->BuscaQuantidadeComissao",
                            "00000001 - m_pIRecPag->BuscaRegistrosComissao", "00000001 - CRecPagTes::~CRecPagTes"})
    EXPECT_NE(relatorio.find(secao), std::string::npos) << secao << "\n" << relatorio;
  // The timer is attached after construction, so the constructor cannot appear as a section.
  EXPECT_EQ(relatorio.find("CRecPagTes::CRecPagTes"), std::string::npos);
}

}  // namespace
