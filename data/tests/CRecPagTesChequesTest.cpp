/*
 * Checks how CRecPagTes loads, replaces and frees the list of third-party cheques, how it reads
 * the withheld taxes of titles and entries, and which profiler it reports to. Each test fills the
 * test servers through Grava, drives a CRecPagTes and compares its getters with what was stored.
 * The servers' call log shows what was read again and what came from memory, while Relatos holds
 * the error reports. Tests that end with ExpectSemVazamentos close the scope of the CRecPagTes
 * first, because the texts it still holds would otherwise count as leaks.
 */
#include "data/CRecPagTes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tests/AmbienteRecPagTes.h"
#include "framework/Datas.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "win32/MessageBox.h"

namespace {

// Fields of packed records are read as copies (unary + in the checks).
constexpr LONGLONG kUm = 10000;
// The HRESULT form of Win32 error 1722 (0x6BA), RPC server unavailable. The literal does not fit a
// signed 32-bit value, hence the explicit cast.
constexpr HRESULT kIndisponivel = static_cast<HRESULT>(0x800706BA);
const WORD kData = DataCompacta(2, 3, 2026);

// A null BSTR stands for an empty string, so a missing text and an empty one compare equal here.
std::string Texto(BSTR texto) { return texto == nullptr ? std::string() : CString(texto).Texto(); }

// A cheque with its number, situation and notes (none when null); the
// caller frees the notes.
tagREG_CHEQUE_3PS Cheque(const char* numero, BYTE situacao, const char16_t* observacoes)
{
  // Zeroed first, so the fields not set below hold the same bytes in every cheque.
  tagREG_CHEQUE_3PS cheque{};
  cheque.valor.int64 = 150 * kUm;
  cheque.emissao = kData;
  cheque.cliente = 7;
  // strncpy pads a short number with zeros but writes no terminator when the number fills the
  // field, so readers must bound the length as Numeros does.
  std::strncpy(cheque.numeroCheque, numero, sizeof cheque.numeroCheque);
  cheque.situacao = situacao;
  // Without notes the slot stays empty and no BSTR is allocated; the leak and BSTR counts in the
  // tests depend on that.
  if (observacoes != nullptr)
    cheque.observacoes.Guarda(SysAllocString(observacoes));
  return cheque;
}

// The places after the listed situations stay zero, so {1, 6} becomes 1, 6, 0 and so on. The copy
// is unchecked: the list must not be longer than the filter's array. A filter of zeros alone
// selects every cheque.
REG_FILTRO_CHEQUES Situacoes(std::initializer_list<BYTE> situacoes)
{
  REG_FILTRO_CHEQUES filtro{};
  std::copy(situacoes.begin(), situacoes.end(), filtro.situacoes);
  return filtro;
}

// The numbers of the loaded cheques in list order, so one comparison checks content, order and
// count together.
std::vector<std::string> Numeros(const CRecPagTes& recPag)
{
  std::vector<std::string> numeros;
  for (LONG i = 0; i < recPag.GetQuantidadeChequesTerceiros(); ++i) {
    const tagREG_CHEQUE_3PS cheque = recPag.GetChequeTerceiros(i);
    // The length is limited to the field, since a number that fills it has no terminating zero.
    numeros.emplace_back(cheque.numeroCheque, strnlen(cheque.numeroCheque, sizeof cheque.numeroCheque));
  }
  return numeros;
}

// The cheques are stored by a call from the tests that need them and not by a constructor, so the
// tax tests run on servers without cheques.
class CRecPagTesChequesTest : public AmbienteRecPagTes {
 protected:
  // Three cheques: "000101" available with notes, "000102" unavailable,
  // "000103" returned with notes.
  void GravaCheques()
  {
    Grava([](Fixture& f) {
      // Taken by value because the elements of an initializer list are const and Libera changes
      // the slot. The copy shares its BSTR with the element, which is not used again after the
      // release.
      for (tagREG_CHEQUE_3PS cheque : {Cheque("000101", 1, u"primeiro"), Cheque("000102", 2, nullptr),
                                       Cheque("000103", 6, u"terceiro")}) {
        f.ChequeTerceiro(cheque);
        // Freed after the fixture has taken the cheque; the tests still read the notes later, so
        // the stored cheque does not depend on this BSTR.
        cheque.observacoes.Libera();
      }
    });
  }
};

// Runs several selections on one object. Results that were added instead of replaced would show at
// the second one, as three numbers where only "000102" is expected.
TEST_F(CRecPagTesChequesTest, EachSelectionReplacesTheChequeList)
{
  GravaCheques();
  {
    // The scope ends before the leak check so that the destructor has freed the last list by then.
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetChequesTerceiros(Situacoes({1, 6}));
    EXPECT_EQ(Numeros(recPag), (std::vector<std::string>{"000101", "000103"}));
    const tagREG_CHEQUE_3PS primeiro = recPag.GetChequeTerceiros(0);
    EXPECT_EQ(primeiro.valor.int64, 150 * kUm);
    EXPECT_EQ(+primeiro.emissao, kData);
    EXPECT_EQ(+primeiro.cliente, 7);
    EXPECT_EQ(Texto(primeiro.observacoes.Resolve()), "primeiro");
    EXPECT_EQ(Texto(recPag.GetChequeTerceiros(1).observacoes.Resolve()), "terceiro");

    recPag.SetChequesTerceiros(Situacoes({2}));
    EXPECT_EQ(Numeros(recPag), (std::vector<std::string>{"000102"}));

    // An empty answer empties the cheque list, unlike SetLancamentos, which keeps the entries it
    // had.
    recPag.SetChequesTerceiros(Situacoes({9}));  // matches nothing
    EXPECT_EQ(recPag.GetQuantidadeChequesTerceiros(), 0);

    // A zeroed filter restricts nothing, so the unavailable cheque comes back along with the other
    // two.
    recPag.SetChequesTerceiros(REG_FILTRO_CHEQUES{});
    EXPECT_EQ(recPag.GetQuantidadeChequesTerceiros(), 3);
    recPag.RemoveChequesTerceiros();
    EXPECT_EQ(recPag.GetQuantidadeChequesTerceiros(), 0);
    recPag.SetChequesTerceiros(REG_FILTRO_CHEQUES{});  // held until the object goes
  }
  EXPECT_TRUE(Relatos().empty());
  ExpectSemVazamentos();
}

// A list's notes are freed as soon as it is replaced or emptied, not kept
// until the object goes.
TEST_F(CRecPagTesChequesTest, ReplacedChequeListFreesItsNotesAtOnce)
{
  GravaCheques();
  CRecPagTes recPag;
  recPag.Inicializa(kEmpresa, 1, 0);
  // The baseline is taken after the cheques are stored and the object is ready, so BSTRs held by
  // the servers are not counted as the list's.
  const LONG semLista = BstrsVivos();
  const struct {
    const char* nome;
    REG_FILTRO_CHEQUES filtro;
    LONG notas;
  } listas[] = {{"all three", REG_FILTRO_CHEQUES{}, 2}, {"the one without notes", Situacoes({2}), 0},
                {"the returned one", Situacoes({6}), 1}, {"all again", REG_FILTRO_CHEQUES{}, 2}};
  // The expected counts are 2, 0, 1 and 2. Were the notes of replaced lists kept until the end,
  // they would grow to 2, 2, 3 and 5.
  for (const auto& lista : listas) {
    SCOPED_TRACE(lista.nome);
    recPag.SetChequesTerceiros(lista.filtro);
    EXPECT_EQ(BstrsVivos() - semLista, lista.notas);
  }
  // Three cheques have the indexes 0 to 2, so 3 is the first one past the end. This getter throws,
  // where the tax getters answer a zeroed record.
  EXPECT_THROW(recPag.GetChequeTerceiros(3), std::out_of_range);
  EXPECT_THROW(recPag.GetChequeTerceiros(-1), std::out_of_range);
  recPag.RemoveChequesTerceiros();
  EXPECT_EQ(BstrsVivos(), semLista);
  EXPECT_THROW(recPag.GetChequeTerceiros(0), std::out_of_range);
}

// The first selection succeeds and the second fails at the server; the object must then still show
// the three cheques of the first.
TEST_F(CRecPagTesChequesTest, FailedChequeReadIsReportedAndKeepsTheList)
{
  GravaCheques();
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetChequesTerceiros(REG_FILTRO_CHEQUES{});
    // Set up only after the first selection, so it is the second call that fails.
    Regras()->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaChequeTerceiro", kIndisponivel, 1);
    recPag.SetChequesTerceiros(Situacoes({2}));
    EXPECT_EQ(Numeros(recPag), (std::vector<std::string>{"000101", "000102", "000103"}));
    // Checks the notes as well as the numbers: a list kept with its notes already freed would pass
    // the comparison above.
    EXPECT_EQ(Texto(recPag.GetChequeTerceiros(2).observacoes.Resolve()), "terceiro");
  }
  const std::vector<RelatoErro> relatos = Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].resultado, kIndisponivel);
  // These values are written out here, so changing what CRecPagTes reports for this call fails the
  // test.
  EXPECT_EQ(relatos[0].numeroErro, 276111u);
  EXPECT_EQ(relatos[0].numeroClasse, 201u);
  EXPECT_EQ(relatos[0].linha, 1256);
  EXPECT_EQ(relatos[0].contexto, kEmpresa);
  EXPECT_EQ(relatos[0].fonte, "RecPagTes");
  EXPECT_EQ(Chamadas(SERVIDOR_TESOURARIA, "BuscaChequeTerceiro"), 2);
  ExpectSemVazamentos();
}

// The sections a profiler measured, from the report it shows when it goes.
std::string RelatorioDe(std::unique_ptr<CTimer>& timer, const RoteiroMensagens& caixas)
{
  // The count taken before tells whether this timer showed a box. If the first timer's report is
  // box 1 and the second shows none, the size stays 1 and the answer is empty, not the first
  // timer's report again.
  const std::size_t antes = caixas.Mostradas().size();
  timer.reset();
  const std::vector<MensagemMostrada> mostradas = caixas.Mostradas();
  return mostradas.size() > antes ? mostradas.back().texto : std::string();
}

// The caller needs a RoteiroMensagens alive when the timer is destroyed, since the report comes
// out as a message box at that moment.
std::unique_ptr<CTimer> TimerLigado()
{
  auto timer = std::make_unique<CTimer>();
  timer->SetGravaArquivo(FALSE);  // the report in a message box
  timer->Liga();
  return timer;
}

// The separator before the name and the line break after it make the match exact, so a section
// whose name merely contains this one does not count.
bool Mediu(const std::string& relatorio, const char* secao)
{
  return relatorio.find(std::string(" - ") + secao + "\n") != std::string::npos;
}

// Two running timers are offered to one object, and the sections in their reports tell which of
// them it used.
TEST_F(CRecPagTesChequesTest, SetTimerKeepsTheFirstProfilerAttached)
{
  GravaCheques();
  // Declared before the timers so that it is still there when they show their reports.
  RoteiroMensagens caixas;
  const struct {
    const char* nome;
    bool primeiroNulo;  // SetTimer(null) first, then SetTimer(T)
  } casos[] = {{"a second timer is ignored", false}, {"null leaves the object without a timer", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::unique_ptr<CTimer> primeiro = TimerLigado();
    std::unique_ptr<CTimer> segundo = TimerLigado();
    {
      // The object goes before the timers do: its destructor is itself a measured section and
      // needs the attached timer alive.
      CRecPagTes recPag;
      recPag.Inicializa(kEmpresa, 1, 0);
      // With a first timer, this call attaches it unmeasured and the next call is measured by it
      // but attaches nothing. With null, neither call finds a timer attached, so SetTimer appears
      // in no report.
      recPag.SetTimer(caso.primeiroNulo ? nullptr : primeiro.get());
      recPag.SetTimer(segundo.get());
      recPag.SetChequesTerceiros(REG_FILTRO_CHEQUES{});
      // Called for its timer section alone; the count is checked in other tests.
      recPag.GetQuantidadeChequesTerceiros();
    }
    const std::string relatorioPrimeiro = RelatorioDe(primeiro, caixas);
    const std::string relatorioSegundo = RelatorioDe(segundo, caixas);
    const std::string& medido = caso.primeiroNulo ? relatorioSegundo : relatorioPrimeiro;
    const std::string& vazio = caso.primeiroNulo ? relatorioPrimeiro : relatorioSegundo;
    for (const char* secao : {"CRecPagTes::SetChequesTerceiros", "m_pITesouraria->BuscaChequeTerceiro",
                              "CRecPagTes::GetQuantidadeChequesTerceiros", "CRecPagTes::~CRecPagTes"}) {
      EXPECT_TRUE(Mediu(medido, secao)) << secao << "\n" << medido;
      EXPECT_FALSE(Mediu(vazio, secao)) << secao << "\n" << vazio;
    }
    // The SetTimer call is measured by the timer attached before it.
    EXPECT_EQ(Mediu(medido, "CRecPagTes::SetTimer"), !caso.primeiroNulo) << medido;
    EXPECT_FALSE(Mediu(vazio, "CRecPagTes::SetTimer")) << vazio;
  }
  ExpectSemVazamentos();
}

// Stores a tax under the payable title's key with the receivable origin; it would be found only if
// the title's kind were ignored when asking.
TEST_F(CRecPagTesChequesTest, WithheldTaxesOfTitlesAskTheOriginOfTheirKind)
{
  const tagREG_RECPAGPS receber = NovoTitulo(10, 'R', kData, 1000 * kUm);
  const tagREG_RECPAGPS pagar = NovoTitulo(11, 'P', kData, 1000 * kUm);
  Grava([&](Fixture& f) {
    // Stored as 901 before 900, so an answer sorted by number would differ from delivery order.
    f.Retencao(ORIGEM_RECEBER, ChaveDoTitulo(receber), NovoTitulo(901, 'P', kData, 15 * kUm));
    f.Retencao(ORIGEM_RECEBER, ChaveDoTitulo(receber), NovoTitulo(900, 'P', kData, 10 * kUm));
    f.Retencao(ORIGEM_PAGAR, ChaveDoTitulo(pagar), NovoTitulo(902, 'P', kData, 20 * kUm));
    f.Retencao(ORIGEM_RECEBER, ChaveDoTitulo(pagar), NovoTitulo(903, 'P', kData, 20 * kUm));  // wrong origin
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    // The index -1 appends, so the receivable becomes title 0 and the payable title 1.
    recPag.SetTitulo(receber, -1);
    recPag.SetTitulo(pagar, -1);
    // The second round must be answered from memory; the two requests compared at the end leave no
    // room for a repeated one.
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_EQ(recPag.GetQuantidadeRetencoes(0), 2);
      EXPECT_EQ(recPag.GetQuantidadeRetencoes(1), 1);
    }
    EXPECT_EQ(recPag.GetRetencao(0, 0).numero, 901);  // in delivery order
    EXPECT_EQ(recPag.GetRetencao(0, 1).numero, 900);
    // An index equal to the count answers a zeroed record instead of throwing.
    EXPECT_EQ(recPag.GetRetencao(0, 2).numero, 0);
    EXPECT_EQ(recPag.GetRetencao(1, 0).numero, 902);
    EXPECT_EQ(recPag.GetRetencao(1, 1).numero, 0);
    EXPECT_EQ(recPag.GetRetencaoLancamento(0, 0).numero, 0);  // titles' taxes are not the entries'
  }
  std::vector<std::string> pedidos;
  for (const ChamadaServidor& chamada : Regras()->Chamadas())
    if (chamada.metodo == "BuscaRegistrosRetencoes")
      pedidos.push_back(chamada.argumentos);
  const std::string mesAno = std::to_string(DataParaMesAno(kData));
  // One request for each title, with origin 4 for the receivable and 2 for the payable, in the
  // order in which they were counted.
  EXPECT_EQ(pedidos, (std::vector<std::string>{"mesAno=" + mesAno + " numero=10 origem=4",
                                               "mesAno=" + mesAno + " numero=11 origem=2"}));
  EXPECT_TRUE(Relatos().empty());
  ExpectSemVazamentos();
}

TEST_F(CRecPagTesChequesTest, WithheldTaxesOfEntriesAskOriginOne)
{
  const tagREG_TESOURARIAPS lancamento = NovoLancamento(30, kData, 1, 1000 * kUm);
  Grava([&](Fixture& f) {
    f.Lancamento(lancamento);
    f.Retencao(ORIGEM_LANCAMENTO, ChaveDoLancamento(lancamento), NovoTitulo(910, 'P', kData, 15 * kUm));
    f.Retencao(ORIGEM_LANCAMENTO, ChaveDoLancamento(lancamento), NovoTitulo(911, 'P', kData, 15 * kUm));
  });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetLancamento(lancamento);
    EXPECT_EQ(recPag.GetQuantidadeRetencoesLancamento(0), 2);
    EXPECT_EQ(recPag.GetQuantidadeRetencoesLancamento(0), 2);
    EXPECT_EQ(recPag.GetRetencaoLancamento(0, 1).numero, 911);
    EXPECT_EQ(recPag.GetRetencaoLancamento(0, 2).numero, 0);
    // The first count reads the taxes; the second count and both getters use what it loaded.
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosRetencoes"), 1);
  }
  ExpectSemVazamentos();
}

// Runs the same steps for titles and entries through member pointers, as the two differ only in
// the methods, the tax expected and the linha reported.
TEST_F(CRecPagTesChequesTest, FailedTaxReadIsReportedByTheCountAndTriedAgain)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(10, 'R', kData, 1000 * kUm);
  const tagREG_TESOURARIAPS lancamento = NovoLancamento(30, kData, 1, 1000 * kUm);
  Grava([&](Fixture& f) {
    f.Lancamento(lancamento);
    f.Retencao(ORIGEM_RECEBER, ChaveDoTitulo(titulo), NovoTitulo(900, 'P', kData, 10 * kUm));
    f.Retencao(ORIGEM_LANCAMENTO, ChaveDoLancamento(lancamento), NovoTitulo(910, 'P', kData, 10 * kUm));
  });
  const struct {
    const char* nome;
    WORD (CRecPagTes::*conta)(LONG);
    tagREG_RECPAGPS (CRecPagTes::*imposto)(LONG, WORD) const;
    LONG numero;
    int linha;
  } casos[] = {
      {"title", &CRecPagTes::GetQuantidadeRetencoes, &CRecPagTes::GetRetencao, 900, 1309},
      {"entry", &CRecPagTes::GetQuantidadeRetencoesLancamento, &CRecPagTes::GetRetencaoLancamento, 910, 1337},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Reports add up over the cases, so each case measures its own growth.
    const std::size_t relatosAntes = Relatos().size();
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetTitulo(titulo, -1);
    recPag.SetLancamento(lancamento);
    Regras()->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaRegistrosRetencoes", kIndisponivel, 1);
    // A failed read answers 0 and is not remembered as an empty result, so the next count asks the
    // server again and finds the tax.
    EXPECT_EQ((recPag.*caso.conta)(0), 0);
    EXPECT_EQ((recPag.*caso.conta)(0), 1);  // asked again
    // The getter is const and reads what the second count loaded.
    EXPECT_EQ((recPag.*caso.imposto)(0, 0).numero, caso.numero);
    const std::vector<RelatoErro> relatos = Relatos();
    ASSERT_EQ(relatos.size(), relatosAntes + 1);
    EXPECT_EQ(relatos.back().resultado, kIndisponivel);
    EXPECT_EQ(relatos.back().numeroErro, 268704u);
    EXPECT_EQ(relatos.back().numeroClasse, 200u);
    EXPECT_EQ(relatos.back().linha, caso.linha);
  }
  ExpectSemVazamentos();
}

// Calls the read directly, with origin 2 for a payable title: the failure comes back as the result
// and leaves no report, unlike the count methods.
TEST_F(CRecPagTesChequesTest, BuscaRetencaoAnswersTheServersResultUnreported)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(10, 'P', kData, 1000 * kUm);
  Grava([&](Fixture& f) { f.Retencao(ORIGEM_PAGAR, ChaveDoTitulo(titulo), NovoTitulo(900, 'P', kData, kUm)); });
  {
    CRecPagTes recPag;
    recPag.Inicializa(kEmpresa, 1, 0);
    recPag.SetTitulo(titulo, -1);
    Regras()->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaRegistrosRetencoes", E_FAIL, 1);
    EXPECT_EQ(recPag.BuscaRetencao(0, 2), E_FAIL);
    EXPECT_TRUE(Relatos().empty());
    EXPECT_EQ(recPag.BuscaRetencao(0, 2), S_OK);
    // The successful read above marked the taxes as loaded, so the log stays at two calls: the
    // failed one and its repetition.
    EXPECT_EQ(recPag.GetQuantidadeRetencoes(0), 1);  // read: no further call
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistrosRetencoes"), 2);
  }
  ExpectSemVazamentos();
}

}  // namespace
