/*
 * Converts dates and month/years between 16-bit numbers, separate parts and text. The compact
 * number counts days with 1 for 01/01/1848, the absolute one with 1 for 01/01/1850. MontaData and
 * DesmontaData build and split compact numbers; they work on two digits of the year and restore
 * the century through a window, 00 to 26 for the 2000s and 27 to 99 for the 1900s. Absolute
 * numbers use the whole year. The text functions join these with a parser or a formatter. Zero
 * stands for the empty date, and every fourth year counts as leap, 1900 included.
 */
#include "framework/Datas.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "framework/CopiaLimitada.h"
#include "mfc/COleDateTime.h"
#include "mfc/CTime.h"
#include "win32/Crt.h"

namespace {

// Indexed by month; entry 13 continues into January of the following year.
// February counts 29 days here: common years are corrected where used.
constexpr WORD kDiasDoMes[14] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
// Counted for a common year, so from March on the code that uses it has to allow for the leap day
// itself.
constexpr WORD kDiasAntesDoMes[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

constexpr WORD kDataMinima = 28856;   // 01/01/1927
constexpr WORD kDataMaxima = 65380;   // 31/12/2026
constexpr WORD kMesAnoMinimo = 949;   // 01/1927
constexpr WORD kMesAnoMaximo = 2148;  // 12/2026
constexpr WORD kDiasAte1850 = 731;    // the days of 1848 and 1849

// Two-digit years below this one belong to the 2000s.
constexpr int kAnoPivo = 27;

// Months beyond the tables are read as the 13th entry.
int IndiceMes(WORD mes) { return std::min<int>(mes, 13); }

// Plain division rounds towards zero; this rounds down, so years before 1849 count their leap days
// properly: -1 by 4 gives -1, not 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

WORD AnoPelaJanela(int doisDigitos)
{
  return static_cast<WORD>(doisDigitos < kAnoPivo ? 2000 + doisDigitos : 1900 + doisDigitos);
}

// Four-digit year of a count of years since 1848, passed through the window.
WORD AnoDesde1848(int anos)
{
  // Year 151 since 1848 is 1999 and gives 99; year 152 is 2000 and gives 0. Only counts 79 to 178,
  // that is 1927 to 2026, come back as the year they stand for.
  const auto doisDigitos = static_cast<WORD>(anos <= 151 ? anos - 52 : anos - 152);
  return AnoPelaJanela(doisDigitos);
}

// Must use the same pivot as AnoPelaJanela, or the printed century would disagree with the year in
// the numbers.
const char* Seculo(int doisDigitos) { return doisDigitos < kAnoPivo ? "20" : "19"; }

void Preenche(WORD* destino, WORD valor)
{
  // A null output is skipped, which lets DataParaMesAno ask for the month and year without the
  // day.
  if (destino)
    *destino = valor;
}

void PreencheTres(WORD* dia, WORD* mes, WORD* ano, WORD valorDia, WORD valorMes, WORD valorAno)
{
  Preenche(dia, valorDia);
  Preenche(mes, valorMes);
  Preenche(ano, valorAno);
}

// As "%02d" prints a number from 0 up: at least two digits.
void AcrescentaDoisDigitos(std::string& texto, unsigned numero)
{
  // Ten places hold the largest 32-bit number. The digits are produced last first, so they are
  // appended backwards below.
  char digitos[10];
  std::size_t quantos = 0;
  do {
    digitos[quantos++] = static_cast<char>('0' + numero % 10);
    numero /= 10;
  } while (numero != 0);
  if (quantos == 1)
    texto += '0';
  while (quantos > 0)
    texto += digitos[--quantos];
}

// Copies the text into a date buffer, never past TAMANHO_TEXTO_DATA bytes.
int CopiaTexto(const std::string& texto, char* destino)
{
  CopiaLimitada(texto, destino, TAMANHO_TEXTO_DATA);
  return 0;
}

// The digits '0'-'9' among the first `limite` characters of the text.
std::string Digitos(const char* texto, std::size_t limite)
{
  std::string digitos;
  // The limit counts characters read, separators included, not digits kept.
  for (std::size_t i = 0; texto && i < limite && texto[i] != '\0'; ++i) {
    if (texto[i] >= '0' && texto[i] <= '9')
      digitos += texto[i];
  }
  return digitos;
}

// The number written by the digits at [inicio, inicio + quantos); missing
// digits are simply absent, none at all reads 0.
int Numero(const std::string& digitos, std::size_t inicio, std::size_t quantos)
{
  int numero = 0;
  for (std::size_t i = inicio; i < inicio + quantos && i < digitos.size(); ++i)
    numero = numero * 10 + (digitos[i] - '0');
  return numero;
}

// atoi of at most `quantos` characters starting at `inicio`, never reading
// past the end of the text.
int NumeroNaPosicao(const char* texto, std::size_t inicio, std::size_t quantos)
{
  if (!texto)
    return 0;
  std::string trecho;
  // The walk starts at 0 even when inicio is further on, so a shorter text ends it at its
  // terminator before anything beyond is read.
  for (std::size_t i = 0; i < inicio + quantos && texto[i] != '\0'; ++i) {
    if (i >= inicio)
      trecho += texto[i];
  }
  return std::atoi(trecho.c_str());
}

// The digits of a typed date: at most 14 characters, the separators dropped.
// Eight digits carry a century that must be 19 or 20 and is then dropped (the
// year comes back through the window). nullopt for any other century.
std::optional<std::string> DigitosDaData(const char* texto)
{
  std::string digitos = Digitos(texto, 14);
  if (digitos.size() == 8) {
    const std::string seculo = digitos.substr(4, 2);
    if (seculo != "19" && seculo != "20")
      return std::nullopt;
    // "05/03/2026" arrives as "05032026" and leaves as "050326", the same form that "05/03/26"
    // gives.
    digitos.erase(4, 2);
  }
  return digitos;
}

int DiasEmFevereiro(bool bissexto) { return bissexto ? 29 : 28; }

}  // namespace

// The base is the number of days before 1900 or 2000, and (doisDigitos + 3) / 4 counts the leap
// years already past in that century. For 05/03/2026: 55518 + 365 * 26 + 7 + 59 + 5 = 65079.
WORD MontaData(WORD dia, WORD mes, WORD ano)
{
  if (dia == 0 && mes == 0 && ano == 0)
    return 0;
  const int doisDigitos = ano % 100;
  const int base = doisDigitos < kAnoPivo ? 55518 : 18993;
  const int indice = IndiceMes(mes);
  // A day beyond the end of its month is pulled back instead of spilling over: 31/04 becomes
  // 30/04, and 29/02 of a common year becomes 28/02.
  int d = std::min<int>(dia, kDiasDoMes[indice]);
  if (mes == 2 && d == 29 && doisDigitos % 4 != 0)
    d = 28;
  int valor = base + 365 * doisDigitos + (doisDigitos + 3) / 4 + kDiasAntesDoMes[indice] + d;
  if (mes > 2 && doisDigitos % 4 == 0)
    ++valor;
  return static_cast<WORD>(valor);
}

void DesmontaData(WORD data, WORD* dia, WORD* mes, WORD* ano)
{
  if (data == 0) {
    PreencheTres(dia, mes, ano, 0, 0, 0);
    return;
  }
  // Dividing by the mean year gives the years since 1848, and r becomes the day within the year.
  // 65079 gives 178 years and r = 65079 - 64970 - 45 = 64, which is 5 March 2026.
  const int anos = static_cast<int>(data * (1.0 / 365.25));
  auto r = static_cast<WORD>(data - 365 * anos - (anos + 3) / 4);
  // The last day of a year can already divide into the next one: 65380 gives 179 years and r = 0,
  // so it is 31/12 of year 178, 2026.
  if (r == 0) {
    PreencheTres(dia, mes, ano, 31, 12, AnoDesde1848(anos - 1));
    return;
  }
  WORD m = 1;
  WORD d = r;
  if (r <= 31) {
    m = 1;
  } else if (r <= 59) {
    m = 2;
    d = static_cast<WORD>(r - 31);
  } else {
    // Day 60 of a leap year is 29 February. Taking one off makes it 59, which cannot otherwise
    // occur in this branch, and lines the later days up with the common-year table.
    if (anos % 4 == 0)
      --r;
    if (r == 59) {
      m = 2;
      d = 29;
    } else {
      m = 3;
      while (m < 12 && r > kDiasAntesDoMes[m + 1])
        ++m;
      d = static_cast<WORD>(r - kDiasAntesDoMes[m]);
    }
  }
  PreencheTres(dia, mes, ano, d, m, AnoDesde1848(anos));
}

// Counts months with 1 for 01/1848; the bases are the 52 and 152 years before 1900 and 2000 times
// 12. 03/2026 gives 1824 + 312 + 3 = 2139.
WORD MontaMesAno(WORD mes, WORD ano)
{
  if (mes == 0 && ano == 0)
    return 0;
  const int doisDigitos = ano % 100;
  const int base = doisDigitos < kAnoPivo ? 1824 : 624;
  return static_cast<WORD>(base + 12 * doisDigitos + mes);
}

void DesmontaMesAno(WORD mesano, WORD* mes, WORD* ano)
{
  if (mesano == 0) {
    Preenche(mes, 0);
    Preenche(ano, 0);
    return;
  }
  int anos = mesano / 12;
  int m = mesano - 12 * anos;
  // December is an exact multiple of 12 and would otherwise read as month 0 of the next year: 2148
  // gives 179 and 0, corrected to 12/2026.
  if (m == 0) {
    m = 12;
    --anos;
  }
  Preenche(mes, static_cast<WORD>(m));
  Preenche(ano, AnoDesde1848(anos));
}

WORD DataParaMesAno(WORD data)
{
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, nullptr, &mes, &ano);
  return MontaMesAno(mes, ano);
}

// MontaData limits the day, so asking for day 31 yields the last day of a shorter month: 31 with
// 02/2026 gives 28/02/2026.
WORD MesAnoParaData(WORD dia, WORD mesano)
{
  WORD mes = 0;
  WORD ano = 0;
  DesmontaMesAno(mesano, &mes, &ano);
  return MontaData(dia, mes, ano);
}

// Unlike MontaData, it takes the year whole and does not limit the day: 31/02/2026 gets the number
// of 03/03/2026. For 05/03/2026: 365 * 176 + 44 + 59 + 5 = 64348.
WORD MontaDataAbsoluta(WORD dia, WORD mes, WORD ano)
{
  if (dia == 0 && mes == 0 && ano == 0)
    return 0;
  int valor = 365 * (ano - 1850) + FloorDiv(ano - 1849, 4) + kDiasAntesDoMes[IndiceMes(mes)] + dia;
  if (mes > 2 && ano % 4 == 0)
    ++valor;
  return static_cast<WORD>(valor);
}

// Both numbers count the same days from different starts: 65079 - 731 = 64348.
WORD DataParaDataAbsoluta(WORD data) { return static_cast<WORD>(data - kDiasAte1850); }

WORD DataAbsolutaParaData(WORD absoluta) { return static_cast<WORD>(absoluta + kDiasAte1850); }

WORD ConverteDataCompacta(WORD data) { return data; }

bool EhMesAnoValido(WORD mesano) { return mesano >= kMesAnoMinimo && mesano <= kMesAnoMaximo; }

// The empty date 0 lies below the minimum and is therefore not valid; callers that accept an empty
// date must test for it separately.
bool EhDataValida(WORD data) { return data >= kDataMinima && data <= kDataMaxima; }

WORD GetMesAnoMinimo() { return kMesAnoMinimo; }
WORD GetMesAnoMaximo() { return kMesAnoMaximo; }
WORD GetDataMinima() { return kDataMinima; }
WORD GetDataMaxima() { return kDataMaxima; }

void DataParaCTime(CTime* destino, WORD data)
{
  if (!destino)
    return;
  // Date 0 maps to instant 0, and TimeParaData maps it back to 0, so an empty date survives the
  // round trip.
  if (data == 0) {
    *destino = CTime(static_cast<std::time_t>(0));
    return;
  }
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, &dia, &mes, &ano);
  *destino = CTime(ano, mes, dia, 0, 0, 0, 0);
}

std::time_t DataParaTime(WORD data)
{
  CTime instante;
  DataParaCTime(&instante, data);
  return instante.GetTime();
}

WORD TimeParaData(std::time_t instante)
{
  if (instante == 0)
    return 0;
  // The instant is read in local time, so its day can differ from the UTC one.
  const CTime local(instante);
  return MontaData(static_cast<WORD>(local.GetDay()), static_cast<WORD>(local.GetMonth()),
                   static_cast<WORD>(local.GetYear()));
}

int FormataData(WORD dia, WORD mes, WORD ano, char* destino, BOOL quatroDigitos)
{
  const int doisDigitos = ano % 100;
  std::string texto;
  AcrescentaDoisDigitos(texto, dia);
  texto += '/';
  AcrescentaDoisDigitos(texto, mes);
  texto += '/';
  if (quatroDigitos) {
    // Without this case the empty date would take the window's century and print as 00/00/2000
    // instead of 00/00/0000.
    if (dia == 0 && mes == 0 && doisDigitos == 0)
      texto += "00";
    else
      texto += Seculo(doisDigitos);
  }
  AcrescentaDoisDigitos(texto, doisDigitos);
  return CopiaTexto(texto, destino);
}

int DataParaString(WORD data, char* destino, BOOL quatroDigitos)
{
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, &dia, &mes, &ano);
  return FormataData(dia, mes, ano, destino, quatroDigitos);
}

int FormataMesAno(WORD mes, WORD ano, char* destino, BOOL quatroDigitos)
{
  const int doisDigitos = ano % 100;
  std::string texto;
  AcrescentaDoisDigitos(texto, mes);
  texto += '/';
  if (quatroDigitos)
    texto += Seculo(doisDigitos);
  AcrescentaDoisDigitos(texto, doisDigitos);
  return CopiaTexto(texto, destino);
}

int MesAnoParaString(WORD mesano, char* destino, BOOL quatroDigitos)
{
  WORD mes = 0;
  WORD ano = 0;
  DesmontaMesAno(mesano, &mes, &ano);
  return FormataMesAno(mes, ano, destino, quatroDigitos);
}

// The parts are taken by position after the separators are gone, so day and month need two digits
// each: "5/3/26" becomes "5326" and reads as day 53, month 26.
void DesmontaStringData(const char* texto, WORD* dia, WORD* mes, WORD* ano)
{
  const std::optional<std::string> digitos = DigitosDaData(texto);
  if (!digitos) {
    PreencheTres(dia, mes, ano, 0, 0, 0);
    return;
  }
  const int d = Numero(*digitos, 0, 2);
  const int m = Numero(*digitos, 2, 2);
  const int doisDigitos = Numero(*digitos, 4, 2);
  if (d == 0 && m == 0 && doisDigitos == 0) {
    PreencheTres(dia, mes, ano, 0, 0, 0);
    return;
  }
  PreencheTres(dia, mes, ano, static_cast<WORD>(d), static_cast<WORD>(m), AnoPelaJanela(doisDigitos));
}

// Does not reject impossible dates, since MontaData adjusts them: "31/02/2026" gives 28/02/2026.
// Text that must be a real date has to pass ValidaData first.
WORD StringParaData(const char* texto)
{
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaStringData(texto, &dia, &mes, &ano);
  return MontaData(dia, mes, ano);
}

void DesmontaStringMesAno(const char* texto, WORD* mes, WORD* ano)
{
  const int m = NumeroNaPosicao(texto, 0, 2);
  // The year is the two characters after the slash, so the text has to be "mm/aa";
  // StringParaMesAnoAbsoluto reads the four-digit form.
  const int doisDigitos = NumeroNaPosicao(texto, 3, 2);
  if (m == 0 && doisDigitos == 0) {
    Preenche(mes, 0);
    Preenche(ano, 0);
    return;
  }
  Preenche(mes, static_cast<WORD>(m));
  Preenche(ano, AnoPelaJanela(doisDigitos));
}

WORD StringParaMesAno(const char* texto)
{
  WORD mes = 0;
  WORD ano = 0;
  DesmontaStringMesAno(texto, &mes, &ano);
  return MontaMesAno(mes, ano);
}

bool ValidaData(const char* texto, BOOL exigeDia)
{
  const std::optional<std::string> digitos = DigitosDaData(texto);
  if (!digitos)
    return false;
  // At most five digits mark a month/year when no day is demanded: "03/26" leaves four, and only
  // its month is checked.
  if (digitos->size() <= 5 && !exigeDia) {
    const int mes = Numero(*digitos, 0, 2);
    return mes >= 1 && mes <= 12;
  }
  const int dia = Numero(*digitos, 0, 2);
  const int mes = Numero(*digitos, 2, 2);
  const int doisDigitos = Numero(*digitos, 4, 2);
  // The month is tested before it indexes the table, because two typed digits can reach 99. The
  // table lets 29 February through, and the last test settles it by the year.
  if (dia == 0 || mes < 1 || mes > 12 || dia > kDiasDoMes[mes])
    return false;
  return !(mes == 2 && dia > 28 && doisDigitos % 4 != 0);
}

// The year is read as four digits with no window, so a two-digit year would be taken literally as
// a year of the first century.
WORD StringParaDataAbsoluta(const char* texto)
{
  const std::string digitos = Digitos(texto, 15);
  return MontaDataAbsoluta(static_cast<WORD>(Numero(digitos, 0, 2)), static_cast<WORD>(Numero(digitos, 2, 2)),
                           static_cast<WORD>(Numero(digitos, 4, 4)));
}

int DataAbsolutaParaString(WORD absoluta, char* destino)
{
  if (absoluta == 0)
    return CopiaTexto("00/00/0", destino);
  // The same method as DesmontaData, counted from 1850, whose first leap year is 1852; hence (anos
  // + 1) / 4. 64348 gives 176 years and r = 64348 - 64240 - 44 = 64, which prints as 05/03/2026.
  const int anos = static_cast<int>(absoluta * (1.0 / 365.25));
  const int r = absoluta - 365 * anos - (anos + 1) / 4;
  if (r == 0)
    return CopiaTexto(CrtFormat("31/12/%d", 1849 + anos), destino);
  const int fevereiro = DiasEmFevereiro((anos + 2) % 4 == 0);
  int mes = 1;
  int antes = 0;
  for (;; ++mes) {
    const int dias = mes == 2 ? fevereiro : kDiasDoMes[mes];
    // Stops in the month that contains day r, with antes holding the days of the months before it.
    // The test for 12 keeps the index within the year.
    if (antes + dias >= r || mes == 12)
      break;
    antes += dias;
  }
  return CopiaTexto(CrtFormat("%02d/%02d/%d", r - antes, mes, 1850 + anos), destino);
}

WORD StringParaMesAnoAbsoluto(const char* texto)
{
  const std::string digitos = Digitos(texto, 15);
  const int mes = Numero(digitos, 0, 2);
  const int ano = Numero(digitos, 2, 4);
  if (mes == 0 && ano == 0)
    return 0;
  // January 1850 is 1, and 03/2026 is 3 + 12 * 176 = 2115.
  return static_cast<WORD>(mes + 12 * (ano - 1850));
}

int MesAnoAbsolutoParaString(WORD meses, char* destino)
{
  if (meses == 0)
    return CopiaTexto("00/0", destino);
  int mes = meses % 12;
  int ano = 1850 + meses / 12;
  // As in DesmontaMesAno, a remainder of 0 is December of the year before: 2112 gives 12/2025.
  if (mes == 0) {
    mes = 12;
    --ano;
  }
  return CopiaTexto(CrtFormat("%02d/%d", mes, ano), destino);
}

// Goes through the text so that both kinds of number share one path. The fixed positions 0, 3 and
// 6 rely on the "dd/mm/aaaa" layout, which is why the compact form is asked for with four digits.
int GetDiaSemana(WORD data, BOOL absoluta)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  if (absoluta)
    DataAbsolutaParaString(data, texto);
  else
    DataParaString(data, texto, TRUE);
  // An empty date fails here in either form. So does an absolute date before 1900, because
  // ValidaData accepts only the centuries 19 and 20.
  if (!ValidaData(texto, FALSE))
    return 0;
  const COleDateTime dia(NumeroNaPosicao(texto, 6, 4), NumeroNaPosicao(texto, 3, 2), NumeroNaPosicao(texto, 0, 2),
                         0, 0, 0);
  // COleDateTime follows the real calendar and refuses 29/02/1900, which the day counts here
  // include.
  if (dia.GetStatus() != COleDateTime::valid)
    return 0;
  return dia.GetDayOfWeek();
}

CString GetNomeDiaSemana(WORD data, BOOL abreviado, BOOL absoluta)
{
  // Indexed by the result of GetDiaSemana, 1 for Sunday to 7 for Saturday; entry 0 makes a date
  // without a weekday give an empty name.
  static constexpr const char* kNomes[8] = {"",
                                            "Domingo",
                                            "Segunda-feira",
                                            "Terça-feira",
                                            "Quarta-feira",
                                            "Quinta-feira",
                                            "Sexta-feira",
                                            "Sábado"};
  const CString nome(kNomes[GetDiaSemana(data, absoluta)]);
  return abreviado ? nome.Left(3) : nome;
}
