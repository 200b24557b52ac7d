/*
 * Exercises the dispatch of report requests by code: a function is entered in a table under a
 * one-byte code, a request carrying that code is dispatched, and the test checks the HRESULT and
 * what was written into the request. The table outlives a single test, so RelatorioRegistrado
 * clears its code at scope exit, and the test that loads the server's own reports clears the range
 * itself. The last test goes through the COM object instead and watches the module's lock count.
 */
#include "reportserver/server/GeraRelatorio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mfc/CException.h"
#include "reportserver/server/ModuloServidor.h"
#include "reportserver/server/QVZR_Relatorio.h"
#include "reportserver/server/RelatoriosVedrol.h"
#include "servers/fixtures/Fixture.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/TemporaryRegistry.h"

namespace {

// Shared by the tests that register RelatorioQueConta, so a test that checks it sets it to zero
// first.
std::atomic<int> g_chamadas{0};

HRESULT RelatorioQueConta(REG_VEDROLPS* pedido)
{
  ++g_chamadas;
  pedido->iNumeroLivro = 77;  // reports write into the caller's record
  // A success code other than S_OK, so a dispatcher that flattened successes to S_OK would fail
  // the comparisons.
  return 0x00040228;
}

HRESULT RelatorioQueLanca(REG_VEDROLPS*) { throw std::runtime_error("falha no relatorio"); }

// The class library's way: a heap exception the catcher deletes.
HRESULT RelatorioQueLancaCException(REG_VEDROLPS*) { throw new CException; }

// Answers from the request alone, as every report must.
HRESULT RelatorioDoPedido(REG_VEDROLPS* pedido)
{
  // Cut to 16 bits; the largest number the concurrency test sends, 7199, gives 14398 and fits.
  pedido->iNumeroLivro = static_cast<WORD>(pedido->lNumeroIni * 2);
  return static_cast<HRESULT>(pedido->lNumeroIni);
}

// Enters a report in the table for the test's lifetime.
class RelatorioRegistrado {
 public:
  RelatorioRegistrado(BYTE codigo, FuncaoRelatorio funcao) : m_codigo(codigo) { RegistraRelatorio(codigo, funcao); }
  // Leaves the code empty; an earlier entry is not put back, so two objects alive at once need
  // different codes.
  ~RelatorioRegistrado() { RegistraRelatorio(m_codigo, nullptr); }
  // A copy would clear the code when it died, while the original still counted on its report.
  RelatorioRegistrado(const RelatorioRegistrado&) = delete;
  RelatorioRegistrado& operator=(const RelatorioRegistrado&) = delete;

 private:
  BYTE m_codigo;
};

REG_VEDROLPS Pedido(BYTE codigo)
{
  // Value initialisation leaves the dates and iNumeroLivro at 0, and a 0 there is what shows that
  // no report wrote to the record.
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = codigo;
  return pedido;
}

}  // namespace

TEST(GeraRelatorio, CodigoForaDe1a35NaoRodaNadaERetorna0)
{
  // Both ends of the range hold a counting report, so an off-by-one that took 0 for 1 or 36 for 35
  // would show in the counter.
  RelatorioRegistrado primeiro(1, RelatorioQueConta);
  RelatorioRegistrado ultimo(35, RelatorioQueConta);
  g_chamadas = 0;
  for (const BYTE codigo : {BYTE{0}, BYTE{36}, BYTE{255}}) {
    REG_VEDROLPS pedido = Pedido(codigo);
    EXPECT_EQ(DespachaRelatorio(&pedido), S_OK) << int{codigo};
    EXPECT_EQ(pedido.iNumeroLivro, 0);
  }
  EXPECT_EQ(g_chamadas.load(), 0);
  // Registration refuses, by returning false, the same codes that dispatch passes over with S_OK.
  EXPECT_FALSE(RegistraRelatorio(0, RelatorioQueConta));
  EXPECT_FALSE(RegistraRelatorio(36, RelatorioQueConta));
}

TEST(GeraRelatorio, ORelatorioDoCodigoTrabalhaNoRegistroDoChamadorESeuResultadoVolta)
{
  RelatorioRegistrado primeiro(1, RelatorioQueConta);
  RelatorioRegistrado ultimo(35, RelatorioQueConta);
  g_chamadas = 0;
  for (const BYTE codigo : {BYTE{1}, BYTE{35}}) {
    // A fresh record per code, so the 77 below can only come from this dispatch.
    REG_VEDROLPS pedido = Pedido(codigo);
    EXPECT_EQ(DespachaRelatorio(&pedido), 0x00040228);
    EXPECT_EQ(pedido.iNumeroLivro, 77);
  }
  EXPECT_EQ(g_chamadas.load(), 2);
}

TEST(GeraRelatorio, CodigoSemRelatorioOuSemPedido)
{
  // Code 3 is inside the range but has no report, which gives E_NOTIMPL rather than the S_OK of a
  // code outside it. This depends on other tests having cleared what they registered.
  REG_VEDROLPS pedido = Pedido(3);
  EXPECT_EQ(DespachaRelatorio(&pedido), E_NOTIMPL);
  EXPECT_EQ(DespachaRelatorio(nullptr), E_POINTER);
}

// A reversed period was "nothing to print" in some reports and an invalid
// argument in others; now no report runs and every code answers the same.
TEST(GeraRelatorio, PeriodoInvertidoEArgumentoInvalidoEmTodoCodigo)
{
  struct Caso {
    const char* nome;
    WORD inicial, final, ocorreInicial, ocorreFinal;
    bool invertido;
  };
  // A pair of dates is reversed only when both are set and the start is later: 201 to 200 is
  // refused, 150 to 150 runs, and 300 to 0 runs because 0 means no end. The two pairs are judged
  // apart, so 100 to 200 does not save a request whose second pair is 300 to 200.
  const Caso casos[] = {
      {"periodo em ordem", 100, 200, 0, 0, false},
      {"um dia", 150, 150, 0, 0, false},
      {"sem fim", 300, 0, 0, 0, false},
      {"sem inicio", 0, 100, 0, 0, false},
      {"periodo invertido", 201, 200, 0, 0, true},
      {"baixas em ordem", 0, 0, 100, 200, false},
      {"baixas invertidas", 100, 200, 300, 200, true},
      {"baixas sem fim", 0, 0, 300, 0, false},
  };
  RelatorioRegistrado primeiro(17, RelatorioQueConta);
  RelatorioRegistrado segundo(22, RelatorioQueConta);
  for (const Caso& caso : casos) {
    for (const BYTE codigo : {BYTE{17}, BYTE{22}}) {
      g_chamadas = 0;
      REG_VEDROLPS pedido = Pedido(codigo);
      pedido.iDataInicial = caso.inicial;
      pedido.iDataFinal = caso.final;
      pedido.iDataOcorreInicial = caso.ocorreInicial;
      pedido.iDataOcorreFinal = caso.ocorreFinal;
      EXPECT_EQ(DespachaRelatorio(&pedido), caso.invertido ? E_INVALIDARG : 0x00040228) << caso.nome << " " << int{codigo};
      EXPECT_EQ(g_chamadas.load(), caso.invertido ? 0 : 1) << caso.nome;
    }
  }
}

// Codes 22 and 35 answered a request without a company, or with one the
// store does not have, with success and a file of headings only; the other
// codes with "nothing to print". Now no report runs and all answer alike;
// a company is known by its branches.
TEST(RelatoriosVedrol, SemEmpresaOuEmpresaDesconhecidaERecusadaEmTodoRelatorio)
{
  const TemporaryRegistry registro;  // no reports folder: a report that runs fails on it
  ArmazemTemporario armazem;
  {
    // The fixture's scope ends before the first dispatch and leaves a store where EMPRESA has one
    // branch, which makes it a known company.
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Filial(1, "Matriz");
  }
  RegistraRelatoriosVedrol();
  const BYTE codigos[] = {4, 5, 6, 8, 17, 20, 21, 22, 23, 26, 28, 30, 33, 35};
  for (const BYTE codigo : codigos) {
    // EMPRESAX begins with a known name, so a lookup by prefix would wrongly let it through.
    for (const char16_t* empresa : {u"", static_cast<const char16_t*>(nullptr), u"OUTRA", u"EMPRESAX"}) {
      REG_VEDROLPS pedido = Pedido(codigo);
      // With a null pointer the request keeps no company string at all, a different case from the
      // allocated empty one.
      if (empresa != nullptr)
        pedido.bsEmpresa.Guarda(SysAllocString(empresa));
      pedido.bsArquivo.Guarda(SysAllocString(u"relatorio.txt"));
      EXPECT_EQ(DespachaRelatorio(&pedido), E_INVALIDARG) << int{codigo};
      pedido.bsEmpresa.Libera();
      pedido.bsArquivo.Libera();
    }
  }
  for (const BYTE codigo : {BYTE{17}, BYTE{22}, BYTE{35}}) {
    REG_VEDROLPS pedido = Pedido(codigo);
    pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));  // named: the report runs
    pedido.bsArquivo.Guarda(SysAllocString(u"relatorio.txt"));
    // Only the refusal is ruled out: without a reports folder the run ends in some other result,
    // which is not compared.
    EXPECT_NE(DespachaRelatorio(&pedido), E_INVALIDARG) << int{codigo} << ": the company is known";
    pedido.bsEmpresa.Libera();
    pedido.bsArquivo.Libera();
  }
  // No RelatorioRegistrado guards these entries, so the range is emptied here; otherwise a later
  // test would find reports under codes it expects to be free.
  for (BYTE codigo = PRIMEIRO_CODIGO_RELATORIO; codigo <= ULTIMO_CODIGO_RELATORIO; ++codigo)
    RegistraRelatorio(codigo, nullptr);
}

// An exception out of a report ended the whole server, with every client's call.
TEST(GeraRelatorio, ExcecaoDoRelatorioViraEUnexpectedEAProximaChamadaFunciona)
{
  RelatorioRegistrado lanca(7, RelatorioQueLanca);
  RelatorioRegistrado conta(8, RelatorioQueConta);
  REG_VEDROLPS pedido = Pedido(7);
  testing::internal::CaptureStdout();
  EXPECT_EQ(DespachaRelatorio(&pedido), E_UNEXPECTED);
  const std::string registrado = testing::internal::GetCapturedStdout();
  EXPECT_EQ(registrado, "GeraRelatorio: report 7 raised an exception: falha no relatorio\n");

  RelatorioRegistrado lancaCException(9, RelatorioQueLancaCException);
  pedido = Pedido(9);
  testing::internal::CaptureStdout();
  EXPECT_EQ(DespachaRelatorio(&pedido), E_UNEXPECTED);  // deleted, so no leak either
  // For a CException the line ends with the type name, where the standard exception gave its
  // what() text.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GeraRelatorio: report 9 raised an exception: CException\n");

  // Code 8 was registered before both failures and still answers, so an exception harms neither
  // the table nor later calls.
  pedido = Pedido(8);
  EXPECT_EQ(DespachaRelatorio(&pedido), 0x00040228);
}

TEST(GeraRelatorio, ChamadasSimultaneasNaoSeMisturam)
{
  RelatorioRegistrado doPedido(12, RelatorioDoPedido);
  std::vector<std::thread> clientes;
  std::atomic<int> erradas{0};
  for (ULONG cliente = 0; cliente < 8; ++cliente) {
    clientes.emplace_back([cliente, &erradas] {
      for (ULONG chamada = 0; chamada < 200; ++chamada) {
        REG_VEDROLPS pedido = Pedido(12);
        // Unique per call, since calls stay below 1000: client 3, call 17 sends 3017 and expects
        // 3017 back with 6034 in the record.
        pedido.lNumeroIni = cliente * 1000 + chamada;
        if (DespachaRelatorio(&pedido) != static_cast<HRESULT>(pedido.lNumeroIni) ||
            pedido.iNumeroLivro != static_cast<WORD>(pedido.lNumeroIni * 2))
          ++erradas;
      }
    });
  }
  // The threads hold a reference to erradas, so they must end before it is read and destroyed.
  for (std::thread& cliente : clientes)
    cliente.join();
  EXPECT_EQ(erradas.load(), 0);
}

TEST(QVZR_Relatorio, SoIUnknownEIQVZR_RelatorioEContaNoBloqueioAteOUltimoRelease)
{
  RelatorioRegistrado conta(5, RelatorioQueConta);
  // Compared relatively, so locks already held in the process do not matter.
  const LONG antes = ModuloServidor().ContagemBloqueios();
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(CriaQVZR_Relatorio(nullptr, IID_IQVZR_Relatorio, reinterpret_cast<void**>(&relatorio)), S_OK);
  EXPECT_EQ(ModuloServidor().ContagemBloqueios(), antes + 1);

  void* outra = nullptr;
  EXPECT_EQ(relatorio->QueryInterface(IID_IUnknown, &outra), S_OK);
  static_cast<IUnknown*>(outra)->Release();
  const IID qualquer{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};  // IDispatch
  // outra still holds the pointer from the previous query, so the null below shows that a refused
  // query clears its output.
  EXPECT_EQ(relatorio->QueryInterface(qualquer, &outra), E_NOINTERFACE);
  EXPECT_EQ(outra, nullptr);

  REG_VEDROLPS pedido = Pedido(5);
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), 0x00040228);
  relatorio->Release();
  EXPECT_EQ(ModuloServidor().ContagemBloqueios(), antes);

  // Only its being non-null matters: that asks for aggregation, which is refused without leaving a
  // lock behind.
  IUnknown* externo = reinterpret_cast<IUnknown*>(relatorio);  // never used
  void* agregado = nullptr;
  EXPECT_EQ(CriaQVZR_Relatorio(externo, IID_IUnknown, &agregado), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(agregado, nullptr);
  EXPECT_EQ(ModuloServidor().ContagemBloqueios(), antes);
}
