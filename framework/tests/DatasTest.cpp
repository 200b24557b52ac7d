/*
 * Checks 16-bit date numbers against std::chrono and fixed tables. Three scales are in play: day
 * numbers where 1 is 01/01/1848, month numbers where 1 is January 1848, and absolute numbers, of
 * days or months, that start in 1850. Two sweeps walk the hundred-year window 1927 to 2026 and
 * send each value through building, splitting, printing and reading; the tables cover empty,
 * out-of-range and malformed input. Small helpers turn the output-buffer functions into values
 * that the assertions can compare and print. The last tests switch the process time zone and
 * restore it afterwards.
 */
#include "framework/Datas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "mfc/CTime.h"

namespace {

using namespace std::chrono;

struct Partes {
  WORD dia;
  WORD mes;
  WORD ano;
};

// ASSERT_EQ needs this to compare two dates as one value, so a failure reports day, month and year
// together.
bool operator==(const Partes& a, const Partes& b) { return a.dia == b.dia && a.mes == b.mes && a.ano == b.ano; }

// GoogleTest finds this through the argument's namespace and prints 15/3/2024 on a failure instead
// of the raw bytes of the struct.
void PrintTo(const Partes& p, std::ostream* os) { *os << p.dia << '/' << p.mes << '/' << p.ano; }

Partes Desmonta(WORD data)
{
  // 99 is no valid day or month, so an output that DesmontaData left unwritten shows up as a
  // mismatch instead of as random stack content.
  Partes p{99, 99, 99};
  DesmontaData(data, &p.dia, &p.mes, &p.ano);
  return p;
}

Partes PartesDe(const year_month_day& ymd)
{
  // The chrono types convert only explicitly, day and month to unsigned and year to int. The outer
  // casts are needed because narrowing to WORD inside braces is an error.
  return {static_cast<WORD>(static_cast<unsigned>(ymd.day())), static_cast<WORD>(static_cast<unsigned>(ymd.month())),
          static_cast<WORD>(static_cast<int>(ymd.year()))};
}

// Builds the expected text independently of the functions under test, so a mistake in their
// formatting cannot hide in both sides of a comparison.
std::string TextoData(const Partes& p, bool quatroDigitos)
{
  char texto[32];
  // The * takes the year's width from the argument list: 2005 gives "2005" with width 4, or 2005 %
  // 100 = 5 padded to "05" with width 2.
  std::snprintf(texto, sizeof texto, "%02u/%02u/%0*u", p.dia, p.mes, quatroDigitos ? 4 : 2,
                quatroDigitos ? p.ano : p.ano % 100u);
  return texto;
}

std::string DataComoTexto(WORD data, BOOL quatroDigitos)
{
  char texto[TAMANHO_TEXTO_DATA];
  DataParaString(data, texto, quatroDigitos);
  return texto;
}

std::string MesAnoComoTexto(WORD mesano, BOOL quatroDigitos)
{
  char texto[TAMANHO_TEXTO_DATA];
  MesAnoParaString(mesano, texto, quatroDigitos);
  return texto;
}

std::string AbsolutaComoTexto(WORD absoluta)
{
  char texto[TAMANHO_TEXTO_DATA];
  DataAbsolutaParaString(absoluta, texto);
  return texto;
}

// Counting from 01/01/1848 = 1, the 79 years up to 1927 give 79 * 365 + 20 leap days + 1 = 28856.
// The 20 include 1900, which this calendar treats as a leap year.
constexpr WORD kPrimeiroDia = 28856;  // 01/01/1927
constexpr WORD kUltimoDia = 65380;    // 31/12/2026

// Every day of the window, checked against the civil calendar: consecutive
// numbers, both texts and their reading, month/year, absolute date, weekday.
TEST(DatasTest, TodoDiaDaJanelaIdaEVolta)
{
  // Moves in step with the calendar day, so a skipped or repeated number fails at the first day it
  // affects. ASSERT rather than EXPECT stops there, instead of repeating the failure for the
  // thousands of days that follow.
  WORD esperado = kPrimeiroDia;
  for (sys_days dia = sys_days{1927y / 1 / 1}; dia <= sys_days{2026y / 12 / 31}; dia += days{1}, ++esperado) {
    const Partes partes = PartesDe(year_month_day{dia});
    const std::string curto = TextoData(partes, false);
    const std::string longo = TextoData(partes, true);
    ASSERT_EQ(MontaData(partes.dia, partes.mes, partes.ano), esperado) << longo;
    // A two-digit year must land on the same number. The window spans exactly 100 years, so each
    // pair of digits names one year: 27 to 99 are 1927 to 1999, and 00 to 26 are 2000 to 2026.
    ASSERT_EQ(MontaData(partes.dia, partes.mes, partes.ano % 100), esperado) << longo;
    ASSERT_EQ(Desmonta(esperado), partes) << longo;
    ASSERT_TRUE(EhDataValida(esperado)) << longo;
    ASSERT_EQ(DataComoTexto(esperado, FALSE), curto);
    ASSERT_EQ(DataComoTexto(esperado, TRUE), longo);
    ASSERT_EQ(StringParaData(curto.c_str()), esperado) << curto;
    ASSERT_EQ(StringParaData(longo.c_str()), esperado) << longo;
    ASSERT_TRUE(ValidaData(curto.c_str(), TRUE)) << curto;
    // Months count from January 1848 = 1, so 15/03/2024 gives (2024 - 1848) * 12 + 3 = 2115.
    ASSERT_EQ(DataParaMesAno(esperado), (partes.ano - 1848) * 12 + partes.mes) << longo;
    // The conversion is compared with a number built directly from the parts, so the two routes to
    // an absolute date have to agree.
    const WORD absoluta = DataParaDataAbsoluta(esperado);
    ASSERT_EQ(MontaDataAbsoluta(partes.dia, partes.mes, partes.ano), absoluta) << longo;
    ASSERT_EQ(AbsolutaComoTexto(absoluta), longo);
    ASSERT_EQ(StringParaDataAbsoluta(longo.c_str()), absoluta) << longo;
    // chrono encodes Sunday as 0, while GetDiaSemana numbers the week from Sunday = 1 to Saturday
    // = 7. The flag tells it which of the two day scales the number is on.
    ASSERT_EQ(GetDiaSemana(esperado, FALSE), static_cast<int>(weekday{dia}.c_encoding()) + 1) << longo;
    ASSERT_EQ(GetDiaSemana(absoluta, TRUE), static_cast<int>(weekday{dia}.c_encoding()) + 1) << longo;
  }
  // The loop leaves the counter one past the last day. The window holds 100 * 365 + 25 = 36525
  // days, and 28856 + 36525 - 1 = 65380.
  EXPECT_EQ(esperado - 1, kUltimoDia);
}

// Every month of the window: numbers, texts, first and last day.
TEST(DatasTest, TodoMesDaJanelaIdaEVolta)
{
  // January 1927 is (1927 - 1848) * 12 + 1 = 949. The 1200 months of the window then end at 2148.
  WORD esperado = 949;
  for (year_month mes = 1927y / 1; mes <= 2026y / 12; mes += months{1}, ++esperado) {
    const auto numeroMes = static_cast<WORD>(static_cast<unsigned>(mes.month()));
    const auto ano = static_cast<WORD>(static_cast<int>(mes.year()));
    char curto[16];
    char longo[16];
    std::snprintf(curto, sizeof curto, "%02u/%02u", numeroMes, ano % 100u);
    std::snprintf(longo, sizeof longo, "%02u/%04u", numeroMes, ano);
    ASSERT_EQ(MontaMesAno(numeroMes, ano), esperado) << longo;
    WORD mesLido = 0;
    WORD anoLido = 0;
    DesmontaMesAno(esperado, &mesLido, &anoLido);
    ASSERT_EQ(mesLido, numeroMes) << longo;
    ASSERT_EQ(anoLido, ano) << longo;
    ASSERT_TRUE(EhMesAnoValido(esperado));
    ASSERT_EQ(MesAnoComoTexto(esperado, FALSE), curto);
    ASSERT_EQ(MesAnoComoTexto(esperado, TRUE), longo);
    ASSERT_EQ(StringParaMesAno(curto), esperado) << curto;
    ASSERT_TRUE(ValidaData(curto, FALSE)) << curto;
    const year_month_day ultimo{mes / last};
    // Asking for day 31 must give the month's real last day, such as 29/02/2024, so callers can
    // use 31 for "end of month" without knowing its length.
    ASSERT_EQ(Desmonta(MesAnoParaData(31, esperado)), PartesDe(ultimo)) << longo;
    ASSERT_EQ(Desmonta(MesAnoParaData(1, esperado)), PartesDe(year_month_day{mes / 1})) << longo;
  }
  EXPECT_EQ(esperado - 1, 2148);
}

// Shows how MontaData repairs parts that form no real date instead of rejecting them. The expected
// side often calls MontaData with the repaired parts, which is sound because the fixed numbers and
// the sweep above pin valid dates.
TEST(DatasTest, MontaDataAncorasEDiasForaDoMes)
{
  struct Caso {
    const char* nome;
    WORD dia, mes, ano;
    WORD esperado;
  };
  // Only the last two digits of the year count here, so 1900 becomes 2000 and 2027 becomes 1927. A
  // day past the month's end drops to its last day, and day 0 steps back to the day before the
  // 1st. A month above 12 means January of the next year however large it is: month 200 of 2023
  // gives 01/2024, with no further years carried.
  const Caso casos[] = {
      {"primeiro dia", 1, 1, 1927, 28856},
      {"primeiro dia, dois digitos", 1, 1, 27, 28856},
      {"ultimo dia", 31, 12, 2026, 65380},
      {"ultimo dia, dois digitos", 31, 12, 26, 65380},
      {"2000", 1, 1, 2000, 55519},
      {"2000, ano 0", 1, 1, 0, 55519},
      {"1900 guardado como 2000", 1, 1, 1900, 55519},
      {"2027 guardado como 1927", 1, 1, 2027, 28856},
      {"vazia", 0, 0, 0, 0},
      {"29/02/2000", 29, 2, 2000, 55519 + 59},
      {"31/02/2001 vira 28/02", 31, 2, 2001, MontaData(28, 2, 2001)},
      {"30/02/2000 vira 29/02", 30, 2, 2000, MontaData(29, 2, 2000)},
      {"31/04 vira 30/04", 31, 4, 2024, MontaData(30, 4, 2024)},
      {"dia 40 vira 31/01", 40, 1, 2024, MontaData(31, 1, 2024)},
      {"dia 0 e o dia anterior", 0, 3, 2024, MontaData(29, 2, 2024)},
      {"mes 13 e janeiro seguinte", 15, 13, 2024, MontaData(15, 1, 2025)},
      {"mes 200 e janeiro seguinte", 15, 200, 2023, MontaData(15, 1, 2024)},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(MontaData(caso.dia, caso.mes, caso.ano), caso.esperado) << caso.nome;
}

TEST(DatasTest, DesmontaDataForaDaJanela)
{
  struct Caso {
    WORD data;
    Partes esperado;
  };
  // Just outside the window the year shifts by a century: 28855 would be 31/12/1926 and comes back
  // as 2026, while 65381 would be 01/01/2027 and comes back as 1927. The highest number, 65535,
  // lies 154 days after that, on 4 June. Number 1 still gives 1848.
  const Caso casos[] = {
      {0, {0, 0, 0}},          {1, {1, 1, 1848}},         {28855, {31, 12, 2026}},
      {55518, {31, 12, 1999}}, {65381, {1, 1, 1927}},     {65535, {4, 6, 1927}},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(Desmonta(caso.data), caso.esperado) << caso.data;
}

// No day number, in or out of the window, decodes to an impossible month or
// day (the month tables are never read past their end).
TEST(DatasTest, TodoNumeroDecodificaUmDiaDoCalendario)
{
  // Index 0 only pads the table so that the month is the index. February allows 29 in any year, so
  // this checks ranges and not leap years.
  constexpr WORD kDiasDoMes[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The counter is an int because a WORD would wrap from 65535 to 0 and the loop would not end.
  for (int data = 1; data <= 65535; ++data) {
    const Partes p = Desmonta(static_cast<WORD>(data));
    // Must come before the day check: a failed ASSERT leaves the test, so the month is known to be
    // 1 to 12 when it indexes the table.
    ASSERT_TRUE(p.mes >= 1 && p.mes <= 12) << data;
    ASSERT_TRUE(p.dia >= 1 && p.dia <= kDiasDoMes[p.mes]) << data;
  }
}

TEST(DatasTest, LeituraDeTextosDeData)
{
  struct Caso {
    const char* texto;
    WORD esperado;
  };
  // Reading follows MontaData's repairs. In "99/99/99" the year is 1999, month 99 moves to January
  // 2000 and day 99 drops to 31, giving 31/01/2000. Separators may be any of those shown or
  // absent, and text after the date is ignored. Four-digit years are folded into the window, 1920
  // to 2020 and 2030 to 1930, but 1824 gives the empty date 0.
  const Caso casos[] = {
      {"15/03/2024", MontaData(15, 3, 2024)},
      {"15032024", MontaData(15, 3, 2024)},
      {"15/03/24", MontaData(15, 3, 2024)},
      {"15-03-24", MontaData(15, 3, 2024)},
      {"01/01/1927", 28856},
      {"31/12/2026", 65380},
      {"01/01/2027", 28856},
      {"01/01/2030", MontaData(1, 1, 1930)},
      {"15/03/1920", MontaData(15, 3, 2020)},
      {"15/03/1824", 0},
      {"00/00/0000", 0},
      {"00/00/00", 0},
      {"", 0},
      {nullptr, 0},
      {"15/13/2024", MontaData(15, 1, 2025)},
      {"99/99/99", MontaData(31, 1, 2000)},
      {"15/03/24 texto longo 1999", MontaData(15, 3, 2024)},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(StringParaData(caso.texto), caso.esperado) << (caso.texto ? caso.texto : "(null)");
}

// Validation is stricter than reading: 31/04/2024 is refused here, though MontaData would turn it
// into 30/04.
TEST(DatasTest, ValidaData)
{
  struct Caso {
    const char* texto;
    BOOL exigeDia;
    bool esperado;
  };
  // The flag only decides whether a month/year text such as "12/24" is acceptable; a full date has
  // its day checked either way. 29/02/1900 passes and 31/12/1899 does not.
  const Caso casos[] = {
      {"29/02/2023", FALSE, false}, {"29/02/2024", FALSE, true},  {"31/04/2024", FALSE, false},
      {"13/24", FALSE, false},      {"12/24", FALSE, true},       {"12/24", TRUE, false},
      {"00/03/2024", TRUE, false},  {"01/00/2024", TRUE, false},  {"31/12/1899", TRUE, false},
      {"31/12/2026", TRUE, true},   {"29/02/1900", TRUE, true},   {"29/02/21", TRUE, false},
      {"", FALSE, false},           {nullptr, TRUE, false},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(ValidaData(caso.texto, caso.exigeDia), caso.esperado)
        << (caso.texto ? caso.texto : "(null)") << " exigeDia=" << caso.exigeDia;
}

TEST(DatasTest, DataVaziaELimites)
{
  EXPECT_EQ(DataComoTexto(0, TRUE), "00/00/0000");
  EXPECT_EQ(DataComoTexto(0, FALSE), "00/00/00");
  // An empty month/year prints its year as 2000 when four digits are asked for, unlike the empty
  // date, whose year prints as 0000.
  EXPECT_EQ(MesAnoComoTexto(0, TRUE), "00/2000");
  EXPECT_EQ(MesAnoComoTexto(0, FALSE), "00/00");
  // Each output pointer is optional; the call has no result to check and passes by returning.
  DesmontaData(MontaData(1, 1, 2000), nullptr, nullptr, nullptr);

  struct Caso {
    WORD valor;
    bool dataValida;
    bool mesAnoValido;
  };
  // Each number is tried both as a day and as a month, with the neighbours on either side of each
  // limit. The valid ranges, 949 to 2148 and 28856 to 65380, do not overlap.
  const Caso casos[] = {{0, false, false},     {948, false, false},   {949, false, true},    {2148, false, true},
                        {2149, false, false},  {28855, false, false}, {28856, true, false},  {65380, true, false},
                        {65381, false, false}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(EhDataValida(caso.valor), caso.dataValida) << caso.valor;
    EXPECT_EQ(EhMesAnoValido(caso.valor), caso.mesAnoValido) << caso.valor;
  }
  EXPECT_EQ(GetDataMinima(), 28856);
  EXPECT_EQ(GetDataMaxima(), 65380);
  EXPECT_EQ(GetMesAnoMinimo(), 949);
  EXPECT_EQ(GetMesAnoMaximo(), 2148);
}

TEST(DatasTest, MesAnoForaDaJanelaEVazio)
{
  struct Caso {
    const char* texto;
    WORD esperado;
  };
  // Only two digits of the year are read, so "12/2026" is December 2020. A text without a year
  // takes year 0, which means 2000.
  const Caso casos[] = {
      {"01/27", 949}, {"12/26", 2148}, {"03/24", MontaMesAno(3, 2024)}, {"00/00", 0},
      {"", 0},        {nullptr, 0},    {"3", MontaMesAno(3, 2000)},    {"12/2026", MontaMesAno(12, 2020)},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(StringParaMesAno(caso.texto), caso.esperado) << (caso.texto ? caso.texto : "(null)");
  EXPECT_EQ(MontaMesAno(0, 0), 0);
  // Non-zero start values prove that splitting the empty month writes both outputs. The year comes
  // back as 0 here, not as 2000.
  WORD mes = 9;
  WORD ano = 9;
  DesmontaMesAno(0, &mes, &ano);
  EXPECT_EQ(mes, 0);
  EXPECT_EQ(ano, 0);
}

// A day or month above 99 makes a longer text than the 11 bytes the callers
// provide; the text is cut instead of running over the caller's buffer.
TEST(DatasTest, TextoDeDataNaoPassaDoBuffer)
{
  char area[32];
  std::memset(area, 'X', sizeof area);
  // Uncut, the text would be "65535/65535/2024", 16 characters. Ten characters and the terminator
  // fit, and the X filling after them must survive.
  FormataData(65535, 65535, 2024, area, TRUE);
  EXPECT_EQ(std::strlen(area), static_cast<std::size_t>(TAMANHO_TEXTO_DATA - 1));
  for (std::size_t i = TAMANHO_TEXTO_DATA; i < sizeof area; ++i)
    EXPECT_EQ(area[i], 'X') << i;
  FormataData(1, 1, 2024, nullptr, TRUE);
}

TEST(DatasTest, DataAbsolutaEMesesDesde1850)
{
  EXPECT_EQ(MontaDataAbsoluta(1, 1, 1850), 1);
  EXPECT_EQ(MontaDataAbsoluta(0, 0, 0), 0);
  EXPECT_EQ(DataParaDataAbsoluta(MontaData(1, 1, 2000)), MontaDataAbsoluta(1, 1, 2000));
  // 731 is the distance between the two day scales: 366 days of 1848 plus 365 of 1849.
  EXPECT_EQ(MontaDataAbsoluta(1, 1, 2000), 55519 - 731);
  EXPECT_EQ(DataAbsolutaParaData(MontaDataAbsoluta(15, 3, 2024)), MontaData(15, 3, 2024));
  EXPECT_EQ(ConverteDataCompacta(12345), 12345);
  EXPECT_EQ(AbsolutaComoTexto(1), "01/01/1850");
  // The absolute text does not pad the year, so the empty date ends in a single 0.
  EXPECT_EQ(AbsolutaComoTexto(0), "00/00/0");

  struct Caso {
    const char* texto;
    WORD meses;
  };
  // Months on this scale start at January 1850 = 1, so 03/2010 is (2010 - 1850) * 12 + 3 = 1923.
  const Caso casos[] = {{"03/2010", 1923}, {"12/2010", 1932}, {"01/1850", 1}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(StringParaMesAnoAbsoluto(caso.texto), caso.meses) << caso.texto;
  }
  char texto[TAMANHO_TEXTO_DATA];
  MesAnoAbsolutoParaString(1923, texto);
  EXPECT_STREQ(texto, "03/2010");
  MesAnoAbsolutoParaString(1932, texto);
  EXPECT_STREQ(texto, "12/2010");
  MesAnoAbsolutoParaString(0, texto);
  EXPECT_STREQ(texto, "00/0");
  EXPECT_EQ(StringParaMesAnoAbsoluto("00/0000"), 0);
}

// Every absolute date prints a text that reads back as itself.
TEST(DatasTest, TodaDataAbsolutaIdaEVolta)
{
  // The numbers reach from 1850 into 2029, beyond the 1927 to 2026 window, so the round trip holds
  // only if all four year digits count and no century is folded. An int counter lets the loop
  // finish after 65535.
  for (int absoluta = 1; absoluta <= 65535; ++absoluta) {
    const std::string texto = AbsolutaComoTexto(static_cast<WORD>(absoluta));
    ASSERT_EQ(StringParaDataAbsoluta(texto.c_str()), absoluta) << texto;
  }
}

TEST(DatasTest, NomesDosDiasDaSemanaEmCp1252)
{
  struct Caso {
    WORD data;
    BOOL absoluta;
    const char* completo;
    const char* abreviado;
  };
  // The expected names are CP1252 bytes, E1 for a-acute and E7 for c-cedilla. The literals are
  // split because a hex escape takes in every hex digit that follows, and the b or a after it
  // would become part of the number.
  const Caso casos[] = {
      {MontaData(1, 1, 2000), FALSE, "S\xE1" "bado", "S\xE1" "b"},
      {MontaData(2, 1, 2024), FALSE, "Ter\xE7" "a-feira", "Ter"},
      {MontaData(31, 12, 2023), FALSE, "Domingo", "Dom"},
      {MontaData(1, 1, 2024), FALSE, "Segunda-feira", "Seg"},
      {MontaData(3, 1, 2024), FALSE, "Quarta-feira", "Qua"},
      {MontaData(4, 1, 2024), FALSE, "Quinta-feira", "Qui"},
      {MontaData(5, 1, 2024), FALSE, "Sexta-feira", "Sex"},
      {MontaDataAbsoluta(1, 1, 2000), TRUE, "S\xE1" "bado", "S\xE1" "b"},
      {0, FALSE, "", ""},
      {0, TRUE, "", ""},
      // Years before 1900 fail the century check of the text.
      {MontaDataAbsoluta(1, 1, 1899), TRUE, "", ""},
      // 29/02/1900 exists only in the system's calendar.
      {MontaDataAbsoluta(29, 2, 1900), TRUE, "", ""},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(GetNomeDiaSemana(caso.data, FALSE, caso.absoluta), caso.completo) << caso.data;
    EXPECT_EQ(GetNomeDiaSemana(caso.data, TRUE, caso.absoluta), caso.abreviado) << caso.data;
  }
}

// Fixes the process time zone, since the expected instants depend on it, and puts the old one back
// so that other tests in the same process are not affected.
class DatasComFusoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The value is copied because setenv may invalidate the pointer getenv returned. An absent
    // variable leaves the optional empty, which TearDown keeps apart from a variable set to an
    // empty text.
    if (const char* anterior = std::getenv("TZ"))
      m_anterior = anterior;
    setenv("TZ", "America/Sao_Paulo", 1);
    // Makes the C library reread TZ; changing the variable alone need not affect later local-time
    // conversions.
    tzset();
  }
  void TearDown() override
  {
    if (m_anterior)
      setenv("TZ", m_anterior->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  std::optional<std::string> m_anterior;
};

// Midnight is built as standard time: in summer time it is 01:00, and on the
// days summer time began at midnight the date still comes back unchanged.
TEST_F(DatasComFusoTest, CTimeDeCadaDiaVoltaAoMesmoDia)
{
  for (WORD data = kPrimeiroDia; data <= kUltimoDia; ++data) {
    const std::time_t instante = DataParaTime(data);
    // Instant 0 stands for the empty date, so no real day may produce it. Days before 1970 give
    // negative instants, which must also convert back.
    ASSERT_NE(instante, 0) << data;
    ASSERT_EQ(TimeParaData(instante), data) << DataComoTexto(data, TRUE);
  }
  struct Caso {
    WORD data;
    std::time_t instante;
  };
  // Each instant is 03:00 UTC of its day, midnight at UTC-3. For 01/01/2000 that is 946684800 +
  // 10800 = 946695600, which clocks in summer time show as 01:00.
  const Caso casos[] = {
      {MontaData(1, 1, 2000), 946695600},   // summer time
      {MontaData(1, 6, 2000), 959828400},   // standard time
      {MontaData(4, 11, 2018), 1541300400}, // summer time began at midnight
      {0, 0},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(DataParaTime(caso.data), caso.instante) << caso.data;
    // Starting from 123 shows that the empty date really overwrites the target with 0 instead of
    // leaving it alone.
    CTime momento(123);
    DataParaCTime(&momento, caso.data);
    EXPECT_EQ(momento.GetTime(), caso.instante) << caso.data;
  }
  EXPECT_EQ(TimeParaData(0), 0);
  DataParaCTime(nullptr, MontaData(1, 1, 2000));
}

}  // namespace
