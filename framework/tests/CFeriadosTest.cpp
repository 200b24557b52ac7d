/*
 * These tests run CFeriados against a temporary store that the fixture fills with calendars and
 * branches, under a virtual clock. A load goes through the branch and holiday servers, then the
 * tests ask for working days, look up dates, walk a period or write a holiday back. The Falhas
 * scope does two jobs: it makes chosen server calls fail, and it keeps a log of calls that shows
 * how often and in what batches data was read. Movable feasts need no load, so they are checked
 * against an Easter computed here with separate arithmetic.
 */
#include "framework/CFeriados.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "framework/Datas.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureFeriados.h"
#include "servers/feriados/ServidorFeriados.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

namespace {

using namespace std::chrono;

// The fixture writes the store under this name and each load asks for it again, so both sides must
// use the same constant.
constexpr const char* EMPRESA = "EMPRESA";

// Takes ints so that the tables can hold plain literals; the casts do the narrowing to WORD in one
// place. The tests add and subtract days directly on the result, so they rely on consecutive days
// having consecutive values.
WORD Data(int dia, int mes, int ano) { return MontaData(static_cast<WORD>(dia), static_cast<WORD>(mes), static_cast<WORD>(ano)); }

// Easter by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), as a
// civil date.
year_month_day PascoaIndependente(int ano)
{
  // For 2026: a = 12, b = 20, c = 26, d = 5 and e = 0. Then f = 1, g = 6, h = 12, i = 6, k = 2, l
  // = 2 and m = 0, so h + l + 114 = 128, which gives month 128 / 31 = 4 and day 128 % 31 + 1 = 5:
  // 5 April.
  const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // m is 0 in most years and 1 in the few where the date must come one week earlier. In 1954 h =
  // 28 and l = 6, so m = 456 / 451 = 1 and Easter is 18 April; without the correction it would be
  // 25 April.
  const int m = (a + 11 * h + 22 * l) / 451;
  const int mes = (h + l - 7 * m + 114) / 31;
  const int dia = (h + l - 7 * m + 114) % 31 + 1;
  return year_month_day{year{ano}, month{static_cast<unsigned>(mes)}, day{static_cast<unsigned>(dia)}};
}

// Turns a chrono day into the compact date. Offsets from Easter are added in sys_days before this
// call, so month ends and leap days are handled by chrono and not by the date code under test.
WORD DataCivil(sys_days dia)
{
  // The chrono day and month convert explicitly to unsigned only, hence the double cast on the way
  // to int.
  const year_month_day ymd{dia};
  return Data(static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(ymd.year()));
}

// A store with two calendars and two branches: calendar 1 (national, with
// Tiradentes and a working-day entry on Corpus Christi 2026), calendar 2
// (national plus 09/07 and a marked day); branch 1 uses calendar 1, branch 2
// calendar 2, branch 3 a byte below 1 (calendar 1).
class CFeriadosTest : public ::testing::Test {
 protected:
  // Runs before each test on a store of its own, so holidays added by one test are not seen by the
  // next. The local fixture object is destroyed when SetUp returns, before a test loads anything.
  void SetUp() override
  {
    FixtureFeriados fixture(armazem_.Caminho(), EMPRESA);
    fixture.Calendario(1, "Nacional");
    fixture.Calendario(2, "Estado de São Paulo");
    for (const LONG calendario : {1, 2})
      fixture.Feriado(calendario, Data(21, 4, 2026), 1, "Tiradentes");
    // Kind 0 marks a working day. 4 June 2026 is Easter (5 April) plus 60 days, so this entry
    // competes with the computed Corpus Christi, and the tests expect the entry to win in calendar
    // 1.
    fixture.Feriado(1, Data(4, 6, 2026), 0, "Expediente normal");
    fixture.Feriado(2, Data(9, 7, 2026), 2, "Revolução Constitucional");
    // The final true marks the day. EhFeriado counts it as a holiday unless its last argument asks
    // for marked days to be ignored.
    fixture.Feriado(2, Data(20, 1, 2026), 3, "São Sebastião", true);
    fixture.Filial(1, "Matriz", 1);
    fixture.Filial(2, "Filial Santos", 2);
    fixture.Filial(3, "Filial Sorocaba", 0);
  }

  // Time stands at 5 March 2026 and moves only when the code under test pauses, which lets the
  // retry tests measure long waits exactly without really waiting. As the first member it is built
  // before the store and the failure scope and destroyed after them.
  RelogioVirtual relogio_{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos_;
  ArmazemTemporario armazem_;
  // Lets a test make a named server method fail and read back the calls made, with their arguments
  // as text.
  EscopoFalhas falhas_;
};

TEST(CalculaPascoaTest, ConfereComOAlgoritmoAnonimoGregoriano)
{
  // The range is wider than that of the compact date because CalculaPascoa works on plain
  // integers. It takes in 1900 and 2100, which are not leap years, and 2000, which is.
  for (int ano = 1900; ano <= 2100; ++ano) {
    int mes = 0, dia = 0;
    CalculaPascoa(ano, &mes, &dia);
    const year_month_day esperada = PascoaIndependente(ano);
    EXPECT_EQ(mes, static_cast<int>(static_cast<unsigned>(esperada.month()))) << ano;
    EXPECT_EQ(dia, static_cast<int>(static_cast<unsigned>(esperada.day()))) << ano;
  }
}

// Every movable feast of the compact-date range, against Easter computed
// independently; with no calendar loaded.
TEST(FeriadosMoveisTest, CadaAnoDoIntervaloSemCalendario)
{
  struct Movel {
    int diasDaPascoa;
    int tipo;
    const char* nome;
  };
  // Offsets are in days from Easter Sunday. With Easter on 5 April 2026 they give Carnival on 17
  // February, Good Friday on 3 April and Corpus Christi on 4 June.
  const Movel moveis[] = {{-47, 4, "Carnaval"}, {-2, 1, "Sexta-Feira Santa"}, {0, 1, "Domingo de Páscoa"},
                          {60, 4, "Corpus Christi"}};
  CFeriados feriados;
  for (int ano = 1927; ano <= 2026; ++ano) {
    const sys_days pascoa{PascoaIndependente(ano)};
    for (const Movel& movel : moveis) {
      const WORD data = DataCivil(pascoa + days{movel.diasDaPascoa});
      EXPECT_TRUE(feriados.EhFeriado(DataParaDataAbsoluta(data), 0, 0)) << ano << " " << movel.nome;
      // A successful lookup also leaves the feast in the object, and the getters below describe
      // it. They are read before the lookup of the following day, which must find nothing: no two
      // of these feasts are adjacent.
      EXPECT_TRUE(feriados.VerificaFeriadoMovel(data));
      EXPECT_EQ(feriados.GetData(), data);
      EXPECT_EQ(feriados.GetTipo(), movel.tipo);
      EXPECT_EQ(std::string(feriados.GetDescricao()), movel.nome);
      EXPECT_FALSE(feriados.VerificaFeriadoMovel(static_cast<WORD>(data + 1))) << ano << " " << movel.nome;
    }
  }
}

// The feasts were looked up with the Easter of 20yy for every date before
// 1975 (1960 got the Easter of 2060): each year now uses its own Easter.
TEST(FeriadosMoveisTest, DataAntesDe1975UsaAPascoaDoProprioAno)
{
  CFeriados feriados;
  EXPECT_TRUE(feriados.VerificaFeriadoMovel(Data(17, 4, 1960)));   // Easter 1960
  EXPECT_FALSE(feriados.VerificaFeriadoMovel(Data(18, 4, 1960)));  // Easter 2060's day
}

TEST_F(CFeriadosTest, SomaDiasUteisPorFilial)
{
  // The start date is first moved to a working day, forward or, with paraTras, backward; only then
  // are the n days counted. So from Saturday 4 April, n 1 settles on Monday 6 and ends on Tuesday
  // 7, while n -1 settles on the same Monday and goes back over Easter, Saturday and Good Friday
  // to Thursday 2. From Friday 17 April, n 5 counts 20, 22, 23, 24 and 27, as the 21st is a
  // holiday. A result of 0 means no date, for an empty input or one past the range.
  const struct {
    const char* caso;
    LONG filial;
    WORD data;
    BYTE sabadoUtil;
    BYTE paraTras;
    LONG n;
    WORD esperado;
  } casos[] = {
      {"sábado antes da Páscoa, n 0: segunda", 1, Data(4, 4, 2026), 0, 0, 0, Data(6, 4, 2026)},
      {"n 1: terça", 1, Data(4, 4, 2026), 0, 0, 1, Data(7, 4, 2026)},
      {"n -1: vai à segunda e volta à quinta", 1, Data(4, 4, 2026), 0, 0, -1, Data(2, 4, 2026)},
      {"para trás, n 0: quinta", 1, Data(4, 4, 2026), 0, 1, 0, Data(2, 4, 2026)},
      {"sábado útil", 1, Data(4, 4, 2026), 1, 0, 0, Data(4, 4, 2026)},
      {"sábado útil, n 1: a Páscoa é pulada", 1, Data(4, 4, 2026), 1, 0, 1, Data(6, 4, 2026)},
      {"feriado do calendário", 1, Data(21, 4, 2026), 0, 0, 0, Data(22, 4, 2026)},
      {"dia útil marcado no calendário vence Corpus Christi", 1, Data(4, 6, 2026), 0, 0, 0, Data(4, 6, 2026)},
      {"Corpus Christi em outro calendário", 2, Data(4, 6, 2026), 0, 0, 0, Data(5, 6, 2026)},
      {"feriado só do calendário 2", 2, Data(9, 7, 2026), 0, 0, 0, Data(10, 7, 2026)},
      {"o mesmo dia na filial do calendário 1", 1, Data(9, 7, 2026), 0, 0, 0, Data(9, 7, 2026)},
      {"byte abaixo de 1 é o calendário 1", 3, Data(4, 6, 2026), 0, 0, 0, Data(4, 6, 2026)},
      {"chave 0 é o calendário 1", 0, Data(21, 4, 2026), 0, 0, 0, Data(22, 4, 2026)},
      {"filial sem registro: só fins de semana e móveis", 9, Data(21, 4, 2026), 0, 0, 0, Data(21, 4, 2026)},
      {"n 5 atravessa fim de semana", 1, Data(17, 4, 2026), 0, 0, 5, Data(27, 4, 2026)},
      {"além do último dia do intervalo", 1, Data(31, 12, 2026), 0, 0, 1, 0},
      {"data vazia", 1, 0, 0, 0, 0, 0},
  };
  CFeriados feriados;
  LONG erro = 0;
  // Only the servers and the company are set up here; no calendar is named. Each SomaDiasUteis
  // call then finds the calendar through the branch it is given, so one object serves all the
  // rows.
  ASSERT_EQ(feriados.InicializaCalendarios(EMPRESA, &erro), S_OK);
  for (const auto& caso : casos)
    EXPECT_EQ(feriados.SomaDiasUteis(caso.filial, caso.data, caso.sabadoUtil, caso.paraTras, caso.n), caso.esperado)
        << caso.caso;
}

TEST_F(CFeriadosTest, CalendarioDeCadaCodigoLidoUmaVez)
{
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.InicializaCalendarios(EMPRESA, &erro), S_OK);
  // Four calls, three branches, two calendars: branches 1 and 3 both resolve to calendar 1, so the
  // second and third calls must be answered from what is already loaded. The log is expected to
  // hold one selection per calendar, in order of first use.
  feriados.SomaDiasUteis(1, Data(4, 4, 2026), 0, 0, 0);
  feriados.SomaDiasUteis(3, Data(4, 4, 2026), 0, 0, 0);
  feriados.SomaDiasUteis(1, Data(4, 6, 2026), 0, 0, 0);
  feriados.SomaDiasUteis(2, Data(4, 6, 2026), 0, 0, 0);
  std::vector<std::string> selecionados;
  for (const ChamadaServidor& chamada : falhas_->Chamadas())
    if (chamada.servidor == SERVIDOR_FERIADOS && chamada.metodo == "SelecionaCalendario")
      selecionados.push_back(chamada.argumentos);
  EXPECT_EQ(selecionados, (std::vector<std::string>{"codigo=1", "codigo=2"}));
}

TEST_F(CFeriadosTest, EhFeriadoNoCalendarioUnico)
{
  CFeriados feriados;
  LONG erro = 0;
  // With the last argument 1 the code 2 is a branch, whose record leads to calendar 2. EhFeriado
  // then needs no branch, since one calendar is loaded.
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 2, &erro, 1), S_OK);
  const struct {
    WORD data;
    BYTE ignoraMarcados;
    bool esperado;
  } casos[] = {
      {Data(9, 7, 2026), 0, true},  {Data(20, 1, 2026), 0, true}, {Data(20, 1, 2026), 1, false},
      {Data(3, 4, 2026), 0, true},  {Data(8, 7, 2026), 0, false},
  };
  // 20 January appears twice, as only the ignore flag decides its answer. 3 April is in no
  // calendar and comes from the Easter computation.
  for (const auto& caso : casos)
    EXPECT_EQ(feriados.EhFeriado(DataParaDataAbsoluta(caso.data), 0, caso.ignoraMarcados), caso.esperado)
        << caso.data << " " << int{caso.ignoraMarcados};
}

TEST_F(CFeriadosTest, PeriodoContaEPercorreOsFeriados)
{
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
  // Good Friday, Easter and Tiradentes; Corpus Christi is a working day here.
  EXPECT_EQ(feriados.SelecionaPeriodo(Data(1, 4, 2026), Data(30, 6, 2026)), 3);
  // This counts the working-day entries inside the selected period, not its ordinary weekdays:
  // between April and June calendar 1 has just the one for 4 June.
  EXPECT_EQ(feriados.ContaDiasUteis(), 1);
  ASSERT_TRUE(feriados.PrimeiroFeriado());
  EXPECT_EQ(std::string(feriados.GetDataTexto()), "03/04/26");
  EXPECT_EQ(std::string(feriados.GetDescricao()), "Sexta-Feira Santa");
  // Posiciona takes text or a compact date and moves the current record that the getters read. A
  // date in the period that is no holiday gives false.
  ASSERT_TRUE(feriados.Posiciona(CString("21/04/2026")));
  EXPECT_EQ(std::string(feriados.GetDescricao()), "Tiradentes");
  EXPECT_EQ(feriados.GetTipo(), 1);
  EXPECT_FALSE(feriados.Posiciona(Data(22, 4, 2026)));
  EXPECT_EQ(feriados.SelecionaPeriodo(Data(1, 1, 2026), Data(31, 3, 2026)), 1);  // Carnival
  // A period whose end comes before its start selects nothing and returns 0.
  EXPECT_EQ(feriados.SelecionaPeriodo(Data(1, 5, 2026), Data(1, 4, 2026)), 0);
}

// Selecting a period again appended its movable feasts again, so each was
// counted twice.
TEST_F(CFeriadosTest, SelecionarDeNovoNaoDuplicaOsFeriadosMoveis)
{
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
  // The first count is kept and compared instead of a fixed number, so the test holds whatever the
  // fixture has in that year.
  const LONG primeira = feriados.SelecionaPeriodo(Data(1, 1, 2026), Data(31, 12, 2026));
  EXPECT_EQ(feriados.SelecionaPeriodo(Data(1, 1, 2026), Data(31, 12, 2026)), primeira);
}

TEST_F(CFeriadosTest, ListaDeCalendarios)
{
  CFeriados feriados;
  LONG erro = 0;
  // With the last argument 0 the load reads the list of calendars instead of the holidays of one
  // branch.
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 0, &erro, 0), S_OK);
  EXPECT_EQ(feriados.GetQuantidadeCalendarios(), 2);
  std::vector<std::string> lidos;
  for (bool ha = feriados.PrimeiroCalendario(); ha; ha = feriados.ProximoCalendario())
    lidos.push_back(std::to_string(feriados.GetCodigoCalendario()) + " " + std::string(feriados.GetNomeCalendario()));
  EXPECT_EQ(lidos, (std::vector<std::string>{"1 Nacional", "2 Estado de São Paulo"}));
}

TEST_F(CFeriadosTest, LeituraEmLotesDe455)
{
  {
    FixtureFeriados fixture(armazem_.Caminho(), EMPRESA);
    fixture.Calendario(5, "Grande");
    // Dates run from 1 January 2000 to 999 days later, written in descending order. The lookups at
    // the end try the first, one inside and the last, so they also fail if the load depends on the
    // stored order.
    for (int i = 0; i < 1000; ++i)
      fixture.Feriado(5, static_cast<WORD>(Data(1, 1, 2000) + 999 - i), 1, "Dia");  // stored newest first
    fixture.Filial(5, "Filial", 5);
  }
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 5, &erro, 1), S_OK);
  std::vector<std::string> leituras;
  for (const ChamadaServidor& chamada : falhas_->Chamadas())
    if (chamada.metodo == "BuscaRegistros")
      leituras.push_back(chamada.argumentos);
  // The last request is cut to what remains, 1000 - 910 = 90, so no read goes past the quantity
  // the server reported.
  EXPECT_EQ(leituras, (std::vector<std::string>{"primeiro=0 quantidade=455", "primeiro=455 quantidade=455",
                                                "primeiro=910 quantidade=90"}));
  for (const WORD data : {Data(1, 1, 2000), Data(1, 1, 2001), static_cast<WORD>(Data(1, 1, 2000) + 999)})
    EXPECT_TRUE(feriados.Posiciona(data)) << data;
  EXPECT_FALSE(feriados.Posiciona(static_cast<WORD>(Data(1, 1, 2000) + 1000)));
}

// Each step under an unavailable server: 499 answers are waited out, the
// 500th ends the step with its code; one pause of 100 ms follows each.
TEST_F(CFeriadosTest, RepeticaoDe500VezesCom100ms)
{
  const struct {
    const char* metodo;
    BYTE porFilial;
    LONG erroEsperado;
  } passos[] = {
      {"Inicializa", 1, ERRO_FILIAL_CARREGA},  // the branch server's, first
      {"SelecionaCalendario", 1, ERRO_SELECIONA_CALENDARIO},
      {"BuscaQuantidade", 1, ERRO_QUANTIDADE_FERIADOS},
      {"BuscaRegistros", 1, ERRO_LE_FERIADOS},
      {"AbreCalendarios", 0, ERRO_ABRE_CALENDARIOS},
      {"BuscaQuantidadeCalendarios", 0, ERRO_QUANTIDADE_CALENDARIOS},
      {"BuscaCalendarios", 0, ERRO_LE_CALENDARIOS},
  };
  for (const auto& passo : passos) {
    // The servers are told apart by method name here. The string_view makes this a comparison of
    // text; two const char pointers would be compared by address.
    const std::string_view servidor = std::string_view(passo.metodo) == "Inicializa" ? SERVIDOR_FILIAL : SERVIDOR_FERIADOS;
    for (const int vezes : {499, 500}) {
      // Clears the failures and the log left by the previous round, so that each count starts from
      // nothing.
      falhas_->Limpa();
      falhas_->FalhaNaChamada(servidor, passo.metodo, RPC_E_SERVIDOR_INDISPONIVEL, vezes);
      CFeriados feriados;
      LONG erro = 0;
      const DWORD antes = GetTickCount();
      const HRESULT hr = feriados.CarregaFeriados(EMPRESA, 2, &erro, passo.porFilial);
      // The virtual clock makes this exact: 499 failures take 49900 ms and 500 take 50000 ms, so
      // the final failure is followed by a pause too. A pause anywhere else in the load would
      // break the equality.
      EXPECT_EQ(GetTickCount() - antes, static_cast<DWORD>(vezes) * 100) << passo.metodo << " " << vezes;
      if (vezes == 499) {
        EXPECT_EQ(hr, S_OK) << passo.metodo;
      } else {
        EXPECT_EQ(hr, RPC_E_SERVIDOR_INDISPONIVEL) << passo.metodo;
        EXPECT_EQ(erro, passo.erroEsperado) << passo.metodo;
      }
    }
  }
}

TEST_F(CFeriadosTest, FalhaQueNaoEIndisponibilidadeNaoERepetida)
{
  falhas_->FalhaNaChamada(SERVIDOR_FERIADOS, "BuscaQuantidade", E_FAIL, 1);
  CFeriados feriados;
  LONG erro = 0;
  const DWORD antes = GetTickCount();
  EXPECT_EQ(feriados.CarregaFeriados(EMPRESA, 2, &erro, 1), E_FAIL);
  EXPECT_EQ(erro, ERRO_QUANTIDADE_FERIADOS);
  // An unchanged tick count proves that no pause was made: only the unavailable-server code is
  // retried, and other failures come back at once.
  EXPECT_EQ(GetTickCount(), antes);
  // A failed load is made again rather than answered 0 with nothing loaded.
  EXPECT_EQ(feriados.CarregaFeriados(EMPRESA, 2, &erro, 1), S_OK);
  EXPECT_TRUE(feriados.EhFeriado(DataParaDataAbsoluta(Data(9, 7, 2026)), 0, 0));
}

TEST_F(CFeriadosTest, ServidorDeFeriadosQueNaoECriado)
{
  // While this object lives, creating the holiday server gives E_FAIL.
  const ClasseRegistrada recusa(CLSID_Feriados, [](IUnknown*, REFIID, void**) { return E_FAIL; });
  CFeriados feriados;
  LONG erro = 0;
  EXPECT_EQ(feriados.InicializaCalendarios(EMPRESA, &erro), E_FAIL);
  EXPECT_EQ(erro, ERRO_CRIA_SERVIDOR_FERIADOS);
  // No server: weekends and movable feasts only.
  EXPECT_EQ(feriados.SomaDiasUteis(2, Data(9, 7, 2026), 0, 0, 0), Data(9, 7, 2026));
  EXPECT_EQ(feriados.SomaDiasUteis(2, Data(3, 4, 2026), 0, 0, 0), Data(6, 4, 2026));
  EXPECT_EQ(feriados.IncluiFeriado(Data(10, 7, 2026), CString("Novo"), 1, 0, &erro, 0), E_UNEXPECTED);
  EXPECT_EQ(erro, ERRO_INCLUI_FERIADO);
}

// A new holiday is written to the server and is there on the next load;
// an existing one is rewritten in place.
TEST_F(CFeriadosTest, IncluiFeriadoGravaNoServidor)
{
  {
    CFeriados feriados;
    LONG erro = 0;
    ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
    // The date is new to the calendar, so this adds a record; the next call hits the existing 21
    // April and rewrites it. The last argument becomes the indicator that is read back as 1 after
    // the reload.
    ASSERT_EQ(feriados.IncluiFeriado(Data(10, 7, 2026), CString("Aniversário"), 3, 0, &erro, 1), S_OK);
    ASSERT_EQ(feriados.IncluiFeriado(Data(21, 4, 2026), CString("Tiradentes (ponto)"), 2, 0, &erro, 0), S_OK);
    EXPECT_TRUE(feriados.Posiciona(Data(10, 7, 2026)));
    EXPECT_NE(feriados.GetIndicador(), 0);
  }
  // A second object has nothing in memory from the first, so what it finds can only have come from
  // the store.
  CFeriados relido;
  LONG erro = 0;
  ASSERT_EQ(relido.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
  ASSERT_TRUE(relido.Posiciona(Data(10, 7, 2026)));
  EXPECT_EQ(std::string(relido.GetDescricao()), "Aniversário");
  EXPECT_EQ(relido.GetTipo(), 3);
  EXPECT_EQ(relido.GetIndicador(), 1);
  ASSERT_TRUE(relido.Posiciona(Data(21, 4, 2026)));
  EXPECT_EQ(std::string(relido.GetDescricao()), "Tiradentes (ponto)");
  EXPECT_EQ(relido.GetTipo(), 2);
  EXPECT_EQ(relido.SelecionaPeriodo(Data(21, 4, 2026), Data(21, 4, 2026)), 1);  // rewritten, not added
}

TEST_F(CFeriadosTest, IncluiFeriadoRepetido)
{
  // The repetition is 0 for the given year alone, 1 for that year to 2026 and 2 for 1970 to 2026.
  // All rows write to the same store, so their order matters: 8 December 2025 must be absent in
  // the first row but is added by the second, and 1969 must be absent in the third but is added by
  // the last. A new row must not expect a date to be missing that an earlier one created.
  const struct {
    const char* caso;
    WORD data;
    int repeticao;
    std::vector<WORD> presentes;
    std::vector<WORD> ausentes;
  } casos[] = {
      {"só o ano", Data(8, 12, 2024), 0, {Data(8, 12, 2024)}, {Data(8, 12, 2025)}},
      {"até 2026", Data(8, 12, 2024), 1, {Data(8, 12, 2024), Data(8, 12, 2026)}, {Data(8, 12, 2023)}},
      {"de 1970 a 2026", Data(8, 12, 2024), 2, {Data(8, 12, 1970), Data(8, 12, 2026)}, {Data(8, 12, 1969)}},
      {"29/02 só nos anos bissextos", Data(29, 2, 2020), 1, {Data(29, 2, 2020), Data(29, 2, 2024)},
       {Data(28, 2, 2021), Data(1, 3, 2021)}},
      // A year before 1970 read as 20yy: "to 2026" added nothing.
      {"ano antes de 1970 até 2026", Data(8, 12, 1950), 1, {Data(8, 12, 1950), Data(8, 12, 1969), Data(8, 12, 2026)},
       {Data(8, 12, 1949)}},
  };
  for (const auto& caso : casos) {
    CFeriados feriados;
    LONG erro = 0;
    // A fresh object per row loads what the earlier rows stored, then adds its own dates.
    ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
    ASSERT_EQ(feriados.IncluiFeriado(caso.data, CString("Imaculada"), 3, caso.repeticao, &erro, 0), S_OK) << caso.caso;
    for (const WORD data : caso.presentes) {
      EXPECT_TRUE(feriados.Posiciona(data)) << caso.caso << " " << data;
      EXPECT_EQ(std::string(feriados.GetDescricao()), "Imaculada") << caso.caso;
    }
    for (const WORD data : caso.ausentes)
      EXPECT_FALSE(feriados.Posiciona(data)) << caso.caso << " " << data;
  }
}

TEST_F(CFeriadosTest, IncluiFeriadoSemTipoNemNomeNaoCriaDia)
{
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
  ASSERT_EQ(feriados.IncluiFeriado(Data(10, 7, 2026), CString(), 0, 0, &erro, 0), S_OK);
  // The call succeeds without reaching the server: with neither kind nor name there is nothing to
  // create on a day that has no record.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_FERIADOS, "GravaFeriado"), 0);
  // A kind 0 on an existing day makes it a working day.
  ASSERT_EQ(feriados.IncluiFeriado(Data(21, 4, 2026), CString("Expediente"), 0, 0, &erro, 0), S_OK);
  EXPECT_FALSE(feriados.EhFeriado(DataParaDataAbsoluta(Data(21, 4, 2026)), 0, 0));
}

TEST_F(CFeriadosTest, FalhaAoGravarDaOCodigoDoPasso)
{
  CFeriados feriados;
  LONG erro = 0;
  ASSERT_EQ(feriados.CarregaFeriados(EMPRESA, 1, &erro, 1), S_OK);
  // No count is given, and the failure applies to both writes below.
  falhas_->FalhaNaChamada(SERVIDOR_FERIADOS, "GravaFeriado", E_FAIL);
  EXPECT_EQ(feriados.IncluiFeriado(Data(10, 7, 2026), CString("Novo"), 1, 0, &erro, 0), E_FAIL);
  EXPECT_EQ(erro, ERRO_INCLUI_FERIADO);
  EXPECT_FALSE(feriados.Posiciona(Data(10, 7, 2026)));  // nothing kept that the server refused
  // The same server method fails, but the error code tells a rewrite from an addition. The old
  // description must survive in memory, so that the object keeps agreeing with the store.
  EXPECT_EQ(feriados.IncluiFeriado(Data(21, 4, 2026), CString("Outro"), 1, 0, &erro, 0), E_FAIL);
  EXPECT_EQ(erro, ERRO_REGRAVA_FERIADO);
  ASSERT_TRUE(feriados.Posiciona(Data(21, 4, 2026)));
  EXPECT_EQ(std::string(feriados.GetDescricao()), "Tiradentes");
}

}  // namespace
