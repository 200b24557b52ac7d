// CTime and CTimeSpan: a moment as seconds since 1970 and a span of seconds.
//
// A CTime is built from local date and time parts through mktime under the
// process time zone (TZ). The daylight-saving flag says how the parts are
// read: 0 = standard time, 1 = summer time, -1 = the run-time decides.
// Parts out of range (year 1900-3000, month 1-12, day 1-31, hour 0-23,
// minute and second 0-59) or a moment mktime cannot give make the CTime 0.
// A day past the month's end rolls into the next month, as mktime does.
// Format uses strftime under the C locale, so "%b" is the English month.
//
//   CTime dia(2026, 3, 5, 0, 0, 0, 0);
//   CString texto = (dia + CTimeSpan(1, 0, 0, 0)).Format("%d %b %y");  // "06 Mar 26"
#pragma once

#include <compare>
#include <ctime>

#include "mfc/CString.h"
#include "win32/FileTime.h"
#include "win32/WinTypes.h"

class CTimeSpan {
public:
  CTimeSpan() = default;
  explicit CTimeSpan(std::time_t segundos) : m_segundos(segundos) {}
  CTimeSpan(LONG dias, int horas, int minutos, int segundos);

  std::time_t GetTotalSeconds() const { return m_segundos; }
  // Whole days, truncated toward zero.
  LONG GetDays() const { return static_cast<LONG>(m_segundos / 86400); }

  friend bool operator==(const CTimeSpan&, const CTimeSpan&) = default;
  friend auto operator<=>(const CTimeSpan&, const CTimeSpan&) = default;

private:
  std::time_t m_segundos = 0;
};

class CTime {
public:
  CTime() = default;
  CTime(std::time_t momento) : m_momento(momento) {}
  CTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int horarioVerao = -1);
  explicit CTime(const SYSTEMTIME& horaLocal, int horarioVerao = -1);

  // The local time of the platform clock (never the system clock directly).
  static CTime GetCurrentTime();

  std::time_t GetTime() const { return m_momento; }
  int GetYear() const;
  int GetMonth() const;       // 1-12
  int GetDay() const;         // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;   // 1 = Sunday ... 7 = Saturday

  // strftime of the local time under the C locale; an empty text when the
  // format is null or the result does not fit 256 bytes.
  CString Format(const char* formato) const;

  CTime& operator+=(CTimeSpan intervalo);
  CTime& operator-=(CTimeSpan intervalo);
  friend CTime operator+(CTime momento, CTimeSpan intervalo) { return momento += intervalo; }
  friend CTime operator-(CTime momento, CTimeSpan intervalo) { return momento -= intervalo; }
  friend CTimeSpan operator-(const CTime& a, const CTime& b) { return CTimeSpan(a.m_momento - b.m_momento); }

  friend bool operator==(const CTime&, const CTime&) = default;
  friend auto operator<=>(const CTime&, const CTime&) = default;

private:
  std::tm Local() const;

  std::time_t m_momento = 0;
};
