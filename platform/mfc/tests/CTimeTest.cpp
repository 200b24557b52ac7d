/*
 * Checks two time classes: one holding seconds since 1970 seen through the local time zone, and
 * one holding a DATE, a day number with the time as its fraction. Tests of the first run in a
 * fixture that pins the zone to São Paulo, because their expected values depend on its offset and
 * summer time. Tests of the second use no fixture. The two classes treat bad parts differently:
 * the first answers the value 0 or rolls a day over, the second sets an invalid status.
 */
#include "mfc/CTime.h"

#include "mfc/COleDateTime.h"
#include "win32/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Every case assumes the zone the tests run under; fix it for direct runs.
class FusoSaoPaulo : public ::testing::Test {
protected:
  // Saves the caller's zone before replacing it, so that TearDown can put it back and later tests
  // in the same process are not affected.
  void SetUp() override
  {
    const char* atual = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    m_anterior = atual == nullptr ? std::string() : atual;
    m_tinha = atual != nullptr;
    setenv("TZ", "America/Sao_Paulo", 1);
    // The C library keeps its own zone data; tzset makes it read the new TZ.
    tzset();
  }
  void TearDown() override
  {
    if (m_tinha)
      setenv("TZ", m_anterior.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  std::string m_anterior;
  // Tells an unset TZ from an empty one, since both leave m_anterior empty and the two mean
  // different things to the C library.
  bool m_tinha = false;
};

using CTimeLocal = FusoSaoPaulo;

TEST_F(CTimeLocal, PartesVoltamComoForamDadas)
{
  // horarioVerao of -1 lets the zone rules decide on summer time, and 0 states standard time.
  // Weekdays count from 1 on Sunday, so Thursday 5 March 2026 is 5.
  const struct {
    int ano, mes, dia, hora, minuto, segundo, horarioVerao;
    int diaDaSemana;
  } casos[] = {
      {2026, 3, 5, 14, 7, 9, -1, 5},
      {2026, 12, 31, 23, 59, 59, 0, 5},
      {2000, 1, 1, 0, 0, 0, -1, 7},
      {2000, 2, 29, 12, 0, 0, -1, 3},
      {1950, 6, 15, 8, 30, 0, 0, 5},
      {2015, 1, 15, 10, 0, 0, -1, 5},  // summer time then
  };
  for (const auto& caso : casos) {
    const CTime momento(caso.ano, caso.mes, caso.dia, caso.hora, caso.minuto, caso.segundo, caso.horarioVerao);
    const std::string nome = std::to_string(caso.dia) + "/" + std::to_string(caso.mes) + "/" + std::to_string(caso.ano);
    // Zero is what refused parts give, so it would hide a failure. The 1950 case lies before 1970
    // and is negative, which is still a proper value.
    EXPECT_NE(momento.GetTime(), 0) << nome;
    EXPECT_EQ(momento.GetYear(), caso.ano) << nome;
    EXPECT_EQ(momento.GetMonth(), caso.mes) << nome;
    EXPECT_EQ(momento.GetDay(), caso.dia) << nome;
    EXPECT_EQ(momento.GetHour(), caso.hora) << nome;
    EXPECT_EQ(momento.GetMinute(), caso.minuto) << nome;
    EXPECT_EQ(momento.GetSecond(), caso.segundo) << nome;
    EXPECT_EQ(momento.GetDayOfWeek(), caso.diaDaSemana) << nome;
  }
}

TEST_F(CTimeLocal, ValorDoMomentoEBandeiraDeHorarioDeVerao)
{
  // Midnight at UTC-3 is 03:00 UTC. Outside summer time the flags -1 and 0 must agree.
  EXPECT_EQ(CTime(2026, 3, 5, 0, 0, 0, -1).GetTime(), 1772679600);
  EXPECT_EQ(CTime(2026, 3, 5, 0, 0, 0, 0).GetTime(), 1772679600);
  // 15/01/2015 was in summer time: midnight read as standard time is 01:00.
  const CTime padrao(2015, 1, 15, 0, 0, 0, 0);
  EXPECT_EQ(padrao.GetTime(), 1421290800);
  EXPECT_EQ(padrao.GetHour(), 1);
  // Read as summer time, at UTC-2, the same midnight is 3600 seconds earlier than padrao.
  EXPECT_EQ(CTime(2015, 1, 15, 0, 0, 0, -1).GetTime(), 1421287200);
}

TEST_F(CTimeLocal, PartesInvalidasDaoMomentoZero)
{
  // Each row puts one part just outside its range and keeps the others valid, so a failure points
  // at a single check. The year rows mark the outer neighbours of 1900 to 3000.
  const struct {
    const char* nome;
    int ano, mes, dia, hora, minuto, segundo;
  } casos[] = {
      {"mes 13", 2026, 13, 1, 0, 0, 0},  {"mes 0", 2026, 0, 1, 0, 0, 0},     {"dia 0", 2026, 1, 0, 0, 0, 0},
      {"dia 32", 2026, 1, 32, 0, 0, 0},  {"hora 24", 2026, 1, 1, 24, 0, 0},  {"minuto 60", 2026, 1, 1, 0, 60, 0},
      {"segundo 60", 2026, 1, 1, 0, 0, 60}, {"ano 1899", 1899, 12, 31, 0, 0, 0}, {"ano 3001", 3001, 1, 1, 0, 0, 0},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(CTime(caso.ano, caso.mes, caso.dia, caso.hora, caso.minuto, caso.segundo).GetTime(), 0) << caso.nome;
}

TEST_F(CTimeLocal, DiaAlemDoFimDoMesPassaAoMesSeguinte)
{
  // The day is held to 31 whatever the month, and the excess carries over: February 2026 has 28
  // days, so day 31 becomes 31 - 28 = 3 March.
  const CTime momento(2026, 2, 31, 0, 0, 0, 0);
  EXPECT_EQ(momento.GetDay(), 3);
  EXPECT_EQ(momento.GetMonth(), 3);
}

TEST_F(CTimeLocal, FormatUsaOsMesesEmIngles)
{
  const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int mes = 1; mes <= 12; ++mes)
    EXPECT_EQ(CTime(2026, mes, 5, 14, 7, 9).Format("%b").Texto(), meses[mes - 1]) << mes;
  const CTime momento(2026, 3, 5, 14, 7, 9);
  EXPECT_EQ(momento.Format("%d %b %y %H:%M:%S").Texto(), "05 Mar 26 14:07:09");
  EXPECT_EQ(momento.Format("%d/%m/%y").Texto(), "05/03/26");
  EXPECT_EQ(momento.Format(nullptr).Texto(), "");
}

TEST_F(CTimeLocal, SomaEDiferencaDeIntervalos)
{
  // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784.
  EXPECT_EQ(CTimeSpan(1, 2, 3, 4).GetTotalSeconds(), 93784);
  EXPECT_EQ(CTimeSpan(-1, 0, 0, 0).GetDays(), -1);
  // The last day of the year makes one added day change day, month and year together.
  const CTime dia(2026, 12, 31, 0, 0, 0);
  const CTime seguinte = dia + CTimeSpan(86400);
  EXPECT_EQ(seguinte.Format("%d/%m/%Y").Texto(), "01/01/2027");
  EXPECT_EQ((seguinte - dia).GetDays(), 1);
  EXPECT_EQ((seguinte - CTimeSpan(1, 0, 0, 0)), dia);
  EXPECT_TRUE(dia < seguinte);
  CTime andando = dia;
  andando += CTimeSpan(0, 1, 0, 0);
  EXPECT_EQ(andando.GetHour(), 1);
}

TEST_F(CTimeLocal, HoraAtualVemDoRelogioDaPlataforma)
{
  // SYSTEMTIME puts the weekday third, before the day, so this is 5 March at 10:00:00 with the
  // weekday left at 0.
  const RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  // 250000 ms is 4 minutes 10 seconds, which moves the reading from 10:00:00 to 10:04:10.
  Sleep(250 * 1000);
  const CTime agora = CTime::GetCurrentTime();
  EXPECT_EQ(agora.Format("%d/%m/%Y %H:%M:%S").Texto(), "05/03/2026 10:04:10");
}

TEST_F(CTimeLocal, ConstroiDeSystemTime)
{
  // The weekday here counts from 0 on Sunday, so Thursday is 4. The 500 ms are lost, as the result
  // equals a time in whole seconds.
  const SYSTEMTIME momento{2026, 3, 4, 5, 14, 7, 9, 500};
  EXPECT_EQ(CTime(momento), CTime(2026, 3, 5, 14, 7, 9));
}

TEST(COleDateTime, DiaDaSemanaComeca1NoDomingo)
{
  // Day 0 is Saturday 30/12/1899, weekday 7. Earlier dates have negative day numbers, for which a
  // plain C++ remainder is negative too: day -1 must still give 6, not a number outside 1 to 7.
  // The rows for the years 100 and 9999 are the two ends of the range.
  const struct {
    int ano, mes, dia;
    int diaDaSemana;
    DATE valor;
  } casos[] = {
      {1899, 12, 30, 7, 0.0},     {1899, 12, 31, 1, 1.0},        {1899, 12, 29, 6, -1.0},
      {1900, 1, 1, 2, 2.0},       {2000, 1, 1, 7, 36526.0},      {2000, 2, 29, 3, 36585.0},
      {2026, 3, 5, 5, 46086.0},   {100, 1, 1, 6, -657434.0},     {9999, 12, 31, 6, 2958465.0},
  };
  for (const auto& caso : casos) {
    const COleDateTime data(caso.ano, caso.mes, caso.dia, 0, 0, 0);
    const std::string nome = std::to_string(caso.dia) + "/" + std::to_string(caso.mes) + "/" + std::to_string(caso.ano);
    ASSERT_EQ(data.GetStatus(), COleDateTime::valid) << nome;
    EXPECT_EQ(static_cast<DATE>(data), caso.valor) << nome;
    EXPECT_EQ(data.GetDayOfWeek(), caso.diaDaSemana) << nome;
    EXPECT_EQ(data.GetYear(), caso.ano) << nome;
    EXPECT_EQ(data.GetMonth(), caso.mes) << nome;
    EXPECT_EQ(data.GetDay(), caso.dia) << nome;
  }
}

TEST(COleDateTime, HoraNaFracaoDoDia)
{
  // For -1.25 the whole part gives the day, -1, and the size of the fraction gives the time, 0.25
  // of a day or 06:00. The last row is under a millisecond short of midnight, so rounding to the
  // second must also carry into the date.
  const struct {
    DATE valor;
    int ano, mes, dia, hora, minuto, segundo;
  } casos[] = {
      {0.25, 1899, 12, 30, 6, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0, 0},  // before day 0 the fraction still adds time
      {36526.5, 2000, 1, 1, 12, 0, 0},
      {36526.99999999, 2000, 1, 2, 0, 0, 0},  // rounds to the second
  };
  for (const auto& caso : casos) {
    const COleDateTime data(caso.valor);
    EXPECT_EQ(data.GetYear(), caso.ano) << caso.valor;
    EXPECT_EQ(data.GetMonth(), caso.mes) << caso.valor;
    EXPECT_EQ(data.GetDay(), caso.dia) << caso.valor;
    EXPECT_EQ(data.GetHour(), caso.hora) << caso.valor;
    EXPECT_EQ(data.GetMinute(), caso.minuto) << caso.valor;
    EXPECT_EQ(data.GetSecond(), caso.segundo) << caso.valor;
  }
  // The way back has to subtract the time from a negative day: -1 - 0.25 = -1.25.
  EXPECT_DOUBLE_EQ(static_cast<DATE>(COleDateTime(1899, 12, 29, 6, 0, 0)), -1.25);
  const COleDateTime deSystemTime(SYSTEMTIME{2026, 3, 4, 5, 14, 7, 9, 0});
  EXPECT_EQ(deSystemTime.GetHour(), 14);
  EXPECT_EQ(deSystemTime.GetMinute(), 7);
  EXPECT_EQ(deSystemTime.GetSecond(), 9);
  EXPECT_EQ(deSystemTime.GetDayOfWeek(), 5);
}

TEST(COleDateTime, PartesQueNaoExistemDaoStatusInvalido)
{
  // Unlike CTime, a day past the end of its month is refused here and not carried into the next.
  const struct {
    const char* nome;
    int ano, mes, dia, hora, minuto, segundo;
  } casos[] = {
      {"29/02 de ano comum", 2023, 2, 29, 0, 0, 0}, {"31/04", 2024, 4, 31, 0, 0, 0},
      {"mes 13", 2024, 13, 1, 0, 0, 0},             {"dia 0", 2024, 1, 0, 0, 0, 0},
      {"ano 99", 99, 1, 1, 0, 0, 0},                {"ano 10000", 10000, 1, 1, 0, 0, 0},
      {"hora 24", 2024, 1, 1, 24, 0, 0},            {"segundo 60", 2024, 1, 1, 0, 0, 60},
  };
  for (const auto& caso : casos) {
    COleDateTime data;
    // SetDateTime answers 1 on failure, and from then on the part getters return the error value
    // instead of a number that looks like a date.
    EXPECT_EQ(data.SetDateTime(caso.ano, caso.mes, caso.dia, caso.hora, caso.minuto, caso.segundo), 1) << caso.nome;
    EXPECT_EQ(data.GetStatus(), COleDateTime::invalid) << caso.nome;
    EXPECT_EQ(data.GetYear(), AFX_OLE_DATETIME_ERROR) << caso.nome;
    EXPECT_EQ(data.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR) << caso.nome;
  }
  // A DATE beyond day 2958465, the end of the year 9999, fails in the same way.
  EXPECT_EQ(COleDateTime(1e9).GetYear(), AFX_OLE_DATETIME_ERROR);
}

}  // namespace
