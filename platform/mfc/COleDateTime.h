// COleDateTime: a civil date and time held as an automation date (DATE).
//
// The DATE counts days from 30 December 1899; the fraction is the time of
// day (for days before that date the fraction still adds time: -1.25 is
// 29 December 1899, 06:00). Building from parts checks them: year
// 100-9999, a real day of the month (Gregorian calendar), hour 0-23,
// minute and second 0-59; otherwise the status is invalid and the getters
// answer AFX_OLE_DATETIME_ERROR.
//
//   COleDateTime dia(2000, 1, 1, 0, 0, 0);
//   int semana = dia.GetDayOfWeek();   // 7: Saturday (1 = Sunday)
#pragma once

#include "win32/FileTime.h"
#include "win32/WinTypes.h"

constexpr int AFX_OLE_DATETIME_ERROR = -1;

class COleDateTime {
public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  explicit COleDateTime(DATE data) : m_dt(data) {}
  COleDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo);
  explicit COleDateTime(const SYSTEMTIME& momento);

  // 0 when the parts make a valid moment; 1 (and status invalid) otherwise.
  int SetDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo);
  int SetDate(int ano, int mes, int dia) { return SetDateTime(ano, mes, dia, 0, 0, 0); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  int GetYear() const;
  int GetMonth() const;       // 1-12
  int GetDay() const;         // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;   // 1 = Sunday ... 7 = Saturday

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

private:
  struct Partes {
    int ano, mes, dia, hora, minuto, segundo, diaDaSemana;
  };
  // The parts of m_dt, rounded to the nearest second; false when the status
  // is not valid or m_dt lies outside years 100-9999.
  bool Decompoe(Partes& partes) const;
  int Parte(int Partes::*campo) const;
};
