/*
 * Converts between local calendar parts and a count of seconds. Construction from parts goes
 * through MomentoLocal and mktime; the getters and Format go back through Local. Arithmetic works
 * on the seconds alone, and the calendar plays no part in it.
 */
#include "mfc/CTime.h"

#include "win32/Clock.h"

#include <locale.h>

namespace {

bool PartesValidas(int ano, int mes, int dia, int hora, int minuto, int segundo)
{
  return ano >= 1900 && ano <= 3000 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31 && hora >= 0 && hora <= 23 &&
         minuto >= 0 && minuto <= 59 && segundo >= 0 && segundo <= 59;
}

// mktime answers -1 both for an error and for one second before 1970 UTC;
// the untouched weekday tells the error apart.
std::time_t MomentoLocal(int ano, int mes, int dia, int hora, int minuto, int segundo, int horarioVerao)
{
  // Checked beforehand because mktime would normalise bad parts instead of refusing them, turning
  // month 13 into January of the next year.
  if (!PartesValidas(ano, mes, dia, hora, minuto, segundo))
    return 0;
  std::tm partes{};
  partes.tm_year = ano - 1900;
  partes.tm_mon = mes - 1;
  partes.tm_mday = dia;
  partes.tm_hour = hora;
  partes.tm_min = minuto;
  partes.tm_sec = segundo;
  partes.tm_isdst = horarioVerao < 0 ? -1 : (horarioVerao > 0 ? 1 : 0);
  partes.tm_wday = -1;
  const std::time_t momento = std::mktime(&partes);
  return partes.tm_wday < 0 ? 0 : momento;
}

// The C locale for strftime, whatever locale the process runs under.
class LocaleC {
public:
  LocaleC() : m_locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {}
  // The object owns its locale_t; a copy would free the same locale a second time.
  LocaleC(const LocaleC&) = delete;
  LocaleC& operator=(const LocaleC&) = delete;
  ~LocaleC()
  {
    // newlocale can fail and leave 0, which freelocale must not receive.
    if (m_locale != static_cast<locale_t>(0))
      freelocale(m_locale);
  }
  locale_t Get() const { return m_locale; }

private:
  locale_t m_locale;
};

}  // namespace

// The casts widen before multiplying: 25000 days are 2,160,000,000 seconds, too many for a 32-bit
// int. Parts are not range-checked, so (1, -1, 0, 0) gives 82800.
CTimeSpan::CTimeSpan(LONG dias, int horas, int minutos, int segundos)
    : m_segundos(static_cast<std::time_t>(dias) * 86400 + static_cast<std::time_t>(horas) * 3600 +
                 static_cast<std::time_t>(minutos) * 60 + segundos)
{
}

CTime::CTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int horarioVerao)
    : m_momento(MomentoLocal(ano, mes, dia, hora, minuto, segundo, horarioVerao))
{
}

// Milliseconds and the weekday of the SYSTEMTIME are not used.
CTime::CTime(const SYSTEMTIME& horaLocal, int horarioVerao)
    : CTime(horaLocal.wYear, horaLocal.wMonth, horaLocal.wDay, horaLocal.wHour, horaLocal.wMinute, horaLocal.wSecond,
            horarioVerao)
{
}

CTime CTime::GetCurrentTime()
{
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  return CTime(agora);
}

std::tm CTime::Local() const
{
  // localtime_r fills this local struct rather than a static one shared between threads.
  std::tm partes{};
  localtime_r(&m_momento, &partes);
  return partes;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }

CString CTime::Format(const char* formato) const
{
  if (formato == nullptr)
    return CString();
  const LocaleC localeC;
  if (localeC.Get() == static_cast<locale_t>(0))
    return CString();
  const std::tm partes = Local();
  char texto[256];
  // strftime_l returns 0 when the result does not fit and leaves the buffer contents unspecified;
  // passing the count to CString then gives an empty text.
  const std::size_t tamanho = strftime_l(texto, sizeof texto, formato, &partes, localeC.Get());
  return CString(texto, static_cast<int>(tamanho));
}

CTime& CTime::operator+=(CTimeSpan intervalo)
{
  // A day is a fixed 86400 seconds, so adding one across a daylight-saving change shifts the local
  // hour.
  m_momento += intervalo.GetTotalSeconds();
  return *this;
}

CTime& CTime::operator-=(CTimeSpan intervalo)
{
  m_momento -= intervalo.GetTotalSeconds();
  return *this;
}
