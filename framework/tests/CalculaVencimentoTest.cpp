/*
 * Checks the due dates that CQVCalculaVencimento derives from a base date and a rule: a number of
 * days, fixed days of the month or a weekday, then an optional shift off days that are not
 * business days. The fixture stores a holiday calendar and sets the clock, and each test
 * initialises a calculator before it asks for dates. Other tests vary the holiday options, make
 * the servers refuse to start, and read rules out of two binary layouts.
 */
#include "framework/CalculaVencimento.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "com/FabricaClasses.h"
#include "framework/Datas.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureFeriados.h"
#include "servers/feriados/ServidorFeriados.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

namespace {

constexpr const char* EMPRESA = "EMPRESA";

WORD Data(int dia, int mes, int ano) { return MontaData(static_cast<WORD>(dia), static_cast<WORD>(mes), static_cast<WORD>(ano)); }

// Sets TZ for the scope and gives back the zone in force before.
class FusoHorario {
 public:
  explicit FusoHorario(const char* zona)
  {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. tzset then makes the C library take up the new zone.
    if (const char* atual = ::getenv("TZ"))
      anterior_ = atual;
    ::setenv("TZ", zona, 1);
    ::tzset();
  }
  ~FusoHorario()
  {
    // A variable that was not set is removed again, because an empty TZ is not the same as none.
    if (anterior_)
      ::setenv("TZ", anterior_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  // A copy would restore the zone a second time, at the end of its own life.
  FusoHorario(const FusoHorario&) = delete;
  FusoHorario& operator=(const FusoHorario&) = delete;

 private:
  std::optional<std::string> anterior_;
};

// The defaults mean that a part of the rule is not used, so each table row names only the members
// it needs.
struct Regra {
  char deslocamento = 0;
  std::array<BYTE, 4> diasFixos{};
  signed char diaSemana = 0;
  signed char dias = 0;
  bool proximo = false;
};

CQVCalculaVencimentoDados RegraDe(const Regra& regra)
{
  CQVCalculaVencimentoDados dados;
  dados.deslocamento = regra.deslocamento;
  // Four days are copied; the destination has room for six, and the rest keep what the constructor
  // of dados gave them.
  std::copy(regra.diasFixos.begin(), regra.diasFixos.end(), dados.diasFixos);
  dados.diaSemana = regra.diaSemana;
  dados.dias = regra.dias;
  dados.proximo = regra.proximo ? 1 : 0;
  return dados;
}

// Calendar 1 (branch key 0) with Tiradentes.
class CalculaVencimentoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    FixtureFeriados fixture(armazem_.Caminho(), EMPRESA);
    fixture.Calendario(1, "Nacional");
    fixture.Feriado(1, Data(21, 4, 2026), 1, "Tiradentes");
  }

  RelogioVirtual relogio_{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos_;
  ArmazemTemporario armazem_;
  EscopoFalhas falhas_;
};

TEST_F(CalculaVencimentoTest, RegrasEmUTCEEmSaoPaulo)
{
  // The shift 'P' moves forward to a business day and 'A' moves back. 15 March 2026 plus 20 days
  // is Saturday 4 April: 'P' gives Monday the 6th, while 'A' also passes over Good Friday and
  // gives Thursday the 2nd. Without a shift the Saturday stays. Good Friday is honoured although
  // the fixture stores just Tiradentes.
  const struct {
    const char* caso;
    // Weekdays count from Sunday as 1, so 6 is Friday. The base date itself may match: Wednesday 1
    // April with 4 stays put. With proximo the first match is passed over, so Friday the 3rd
    // becomes the 10th.
    Regra regra;
    // With fixed days the first listed day on or after the base is taken, running into the next
    // month if needed: from 26 May, days 10 and 25 give 10 June. A day that the month lacks
    // becomes its last one, so 31 in April gives the 30th. An entry of 0 is unused.
    WORD base;
    // Zero is the empty date: it results from an empty base and from a due date after the end of
    // 2026.
    WORD esperado;
  } casos[] = {
      {"sexta depois de quarta", {.diaSemana = 6}, Data(1, 4, 2026), Data(3, 4, 2026)},
      {"sexta, a seguinte", {.diaSemana = 6, .proximo = true}, Data(1, 4, 2026), Data(10, 4, 2026)},
      {"quarta na própria quarta", {.diaSemana = 4}, Data(1, 4, 2026), Data(1, 4, 2026)},
      {"segunda depois de quarta", {.diaSemana = 2}, Data(1, 4, 2026), Data(6, 4, 2026)},
      {"30 dias, 'P', dia útil", {.deslocamento = 'P', .dias = 30}, Data(15, 3, 2026), Data(14, 4, 2026)},
      {"20 dias, 'P', sábado antes da Páscoa", {.deslocamento = 'P', .dias = 20}, Data(15, 3, 2026), Data(6, 4, 2026)},
      {"20 dias, 'A': Sexta-Feira Santa pulada", {.deslocamento = 'A', .dias = 20}, Data(15, 3, 2026), Data(2, 4, 2026)},
      {"feriado do calendário, 'P'", {.deslocamento = 'P', .dias = 7}, Data(14, 4, 2026), Data(22, 4, 2026)},
      {"sem deslocamento, sábado fica", {.dias = 20}, Data(15, 3, 2026), Data(4, 4, 2026)},
      {"dias negativos", {.dias = -10}, Data(5, 1, 2026), Data(26, 12, 2025)},
      {"dias fixos 10 e 25", {.diasFixos = {10, 25}}, Data(12, 5, 2026), Data(25, 5, 2026)},
      {"dias fixos, o seguinte", {.diasFixos = {10, 25}, .proximo = true}, Data(12, 5, 2026), Data(10, 6, 2026)},
      {"dias fixos depois do último", {.diasFixos = {10, 25}}, Data(26, 5, 2026), Data(10, 6, 2026)},
      {"dia 31 em abril", {.diasFixos = {31}}, Data(10, 4, 2026), Data(30, 4, 2026)},
      {"dia 30 em fevereiro", {.diasFixos = {30}}, Data(2, 2, 2026), Data(28, 2, 2026)},
      {"dia fixo na própria base", {.diasFixos = {12}}, Data(12, 5, 2026), Data(12, 5, 2026)},
      // Daylight saving began at local midnight on these days in São Paulo.
      {"dias sobre o início do horário de verão 2018", {.dias = 5}, Data(1, 11, 2018), Data(6, 11, 2018)},
      {"dia fixo depois do início do horário de verão", {.diasFixos = {5}}, Data(1, 11, 2018), Data(5, 11, 2018)},
      {"dia fixo no início do horário de verão 2016", {.diasFixos = {16}}, Data(10, 10, 2016), Data(16, 10, 2016)},
      {"semana sobre o fim do horário de verão 2019", {.diaSemana = 2}, Data(15, 2, 2019), Data(18, 2, 2019)},
      {"base vazia", {.dias = 5}, 0, 0},
      {"vencimento além de 2026", {.dias = 10}, Data(28, 12, 2026), 0},
      {"dia fixo além de 2026", {.diasFixos = {5}}, Data(10, 12, 2026), 0},
  };
  // The same table runs in both zones because the result must not depend on local time. Where
  // daylight saving starts at midnight that hour does not exist, and counting days through local
  // times could end on the wrong date.
  for (const char* zona : {"UTC", "America/Sao_Paulo"}) {
    const FusoHorario fuso(zona);
    CQVCalculaVencimento calculo;
    calculo.Inicializa(EMPRESA, 1, 0);
    for (const auto& caso : casos)
      EXPECT_EQ(calculo.Calcula(RegraDe(caso.regra), caso.base), caso.esperado) << zona << ": " << caso.caso;
  }
}

TEST_F(CalculaVencimentoTest, OpcoesDeFeriados)
{
  // The same Saturday is the starting point of each case. Ignoring holidays, or treating Saturday
  // as a business day, leaves it in place; one more business day takes Monday the 6th on to
  // Tuesday the 7th.
  const Regra sabado{.deslocamento = 'P', .dias = 20};  // Saturday 4 April 2026
  const struct {
    const char* caso;
    BYTE usaFeriados;
    BYTE sabadoUtil;
    WORD diasUteis;
    WORD esperado;
  } casos[] = {
      {"sem feriados", 0, 0, 0, Data(4, 4, 2026)},
      {"sábado útil", 1, 1, 0, Data(4, 4, 2026)},
      {"um dia útil a mais", 1, 0, 1, Data(7, 4, 2026)},
  };
  for (const auto& caso : casos) {
    CQVCalculaVencimento calculo;
    calculo.Inicializa(EMPRESA, 1, 0);
    EXPECT_EQ(calculo.SetOpcoesFeriados(caso.usaFeriados, caso.sabadoUtil, caso.diasUteis), caso.diasUteis);
    EXPECT_EQ(calculo.Calcula(RegraDe(sabado), Data(15, 3, 2026)), caso.esperado) << caso.caso;
  }
}

// When the calendars cannot be initialised the due date comes back without
// the shift, and no calendar is asked of a server that is not there.
TEST_F(CalculaVencimentoTest, CalendariosQueNaoInicializamDevolvemOVencimentoSemDeslocamento)
{
  const struct {
    const char* caso;
    const CLSID* recusada;
  } casos[] = {{"servidor de feriados", &CLSID_Feriados}, {"servidor de filiais", &CLSID_QVYH_Filial}};
  for (const auto& caso : casos) {
    // Calls counted for the previous case are cleared, so the count below belongs to this one.
    falhas_->Limpa();
    falhas_->LigaRegistro(true);
    // While this object lives, creating the chosen class fails with E_FAIL; it goes at the end of
    // each pass, so the cases refuse one server at a time.
    const ClasseRegistrada recusa(*caso.recusada, [](IUnknown*, REFIID, void**) { return E_FAIL; });
    CQVCalculaVencimento calculo;
    calculo.Inicializa(EMPRESA, 1, 0);
    EXPECT_EQ(calculo.Calcula(RegraDe({.deslocamento = 'P', .dias = 20}), Data(15, 3, 2026)), Data(4, 4, 2026))
        << caso.caso;
    EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_FERIADOS, "SelecionaCalendario"), 0) << caso.caso;
  }
}

TEST(CalculaVencimentoDadosTest, RegraDoCadastroEDoSegundoLeiaute)
{
  // The rule is scattered over the record: shift at byte 80, six fixed days from 2060, weekday at
  // 2066, the 'S' or 'N' flag at 2067 and the number of days at 2709.
  std::array<BYTE, TAMANHO_CFRT> cfrt{};
  cfrt[80] = 'A';
  const std::array<BYTE, 6> fixos = {5, 15, 25, 31, 9, 9};
  std::copy(fixos.begin(), fixos.end(), cfrt.begin() + 2060);
  cfrt[2066] = 3;
  cfrt[2067] = 'S';
  // Stored as 244 in an unsigned byte, so the reader must take it as signed to get -12 back.
  cfrt[2709] = static_cast<BYTE>(-12);
  const CQVCalculaVencimentoDados doCadastro(ImagemCFRT{cfrt});
  EXPECT_EQ(doCadastro.deslocamento, 'A');
  EXPECT_TRUE(std::equal(fixos.begin(), fixos.end(), doCadastro.diasFixos));
  EXPECT_EQ(doCadastro.diaSemana, 3);
  EXPECT_EQ(doCadastro.proximo, 1);
  EXPECT_EQ(doCadastro.dias, -12);
  cfrt[2067] = 'N';
  CQVCalculaVencimentoDados copia = doCadastro;
  copia = ImagemCFRT{cfrt};
  EXPECT_EQ(copia.proximo, 0);

  std::array<BYTE, 160> segundo{};
  std::copy(fixos.begin(), fixos.end(), segundo.begin() + 144);
  segundo[150] = 7;
  // Starting from a filled rule shows that the assignment replaces all of it: the second layout
  // holds just the fixed days and the weekday, so the shift, the days and the flag must return to
  // 0.
  CQVCalculaVencimentoDados doSegundo = doCadastro;
  doSegundo = ImagemDiasFixos{segundo};
  EXPECT_EQ(doSegundo.deslocamento, 0);
  EXPECT_EQ(doSegundo.dias, 0);
  EXPECT_EQ(doSegundo.proximo, 0);
  EXPECT_EQ(doSegundo.diaSemana, 7);
  EXPECT_TRUE(std::equal(fixos.begin(), fixos.end(), doSegundo.diasFixos));
  // Too few bytes for the layout: an empty rule, nothing read past them.
  doSegundo = ImagemDiasFixos{std::span<const BYTE>(segundo).first(150)};
  // The 150 bytes include the six fixed days at 144 to 149 but not the weekday at 150. The whole
  // rule comes back empty, not half filled.
  EXPECT_EQ(doSegundo.diaSemana, 0);
  EXPECT_EQ(doSegundo.diasFixos[0], 0);
}

}  // namespace
