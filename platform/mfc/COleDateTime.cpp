/*
 * Converts between calendar parts and the automation day number. SetDateTime validates the parts
 * and stores m_dt with its status; the getters go through Parte, which has Decompoe rebuild all
 * the parts on each call and picks one. Both directions pass through a day count from 1970,
 * shifted by kDiasAte1970.
 */
#include "mfc/COleDateTime.h"

#include <cmath>

namespace {

constexpr LONG kDiasAte1970 = 25569;  // 30/12/1899 to 01/01/1970
constexpr double kPrimeiroDia = -657434.0;  // 01/01/0100
constexpr double kAposUltimoDia = 2958466.0;  // 01/01/10000

bool EhBissexto(int ano)
{
  return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int DiasNoMes(int ano, int mes)
{
  static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && EhBissexto(ano) ? 29 : kDias[mes - 1];
}

// Days from 01/01/1970 in the proleptic Gregorian calendar, and back.
LONG DiasDesde1970(int ano, int mes, int dia)
{
  // Years are counted from March, so the leap day falls at the end: January and February belong to
  // the year before. For 01/01/2000 this gives year 1999, era 4, year 399 of the era, day 306 of
  // the year and a result of 10957.
  ano -= mes <= 2 ? 1 : 0;
  const int era = (ano >= 0 ? ano : ano - 399) / 400;
  const int anoDaEra = ano - era * 400;
  const int diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
  const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
  return era * 146097 + diaDaEra - 719468;
}

void DataCivil(LONG dias, int& ano, int& mes, int& dia)
{
  dias += 719468;
  // Division in C++ truncates toward zero, so negative counts are shifted first to get the floor.
  const LONG era = (dias >= 0 ? dias : dias - 146096) / 146097;
  const LONG diaDaEra = dias - era * 146097;
  // Removes the leap days gathered so far before dividing by 365; otherwise the last days of a
  // cycle would spill into the next year.
  const LONG anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
  const LONG diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
  const LONG mesDeMarco = (5 * diaDoAno + 2) / 153;
  dia = static_cast<int>(diaDoAno - (153 * mesDeMarco + 2) / 5 + 1);
  mes = static_cast<int>(mesDeMarco < 10 ? mesDeMarco + 3 : mesDeMarco - 9);
  ano = static_cast<int>(anoDaEra + era * 400 + (mes <= 2 ? 1 : 0));
}

}  // namespace

COleDateTime::COleDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo)
{
  SetDateTime(ano, mes, dia, hora, minuto, segundo);
}

COleDateTime::COleDateTime(const SYSTEMTIME& momento)
{
  SetDateTime(momento.wYear, momento.wMonth, momento.wDay, momento.wHour, momento.wMinute, momento.wSecond);
}

int COleDateTime::SetDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo)
{
  const bool valido = ano >= 100 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
                      dia <= DiasNoMes(ano, mes) && hora >= 0 && hora <= 23 && minuto >= 0 && minuto <= 59 &&
                      segundo >= 0 && segundo <= 59;
  if (!valido) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  const double dias = DiasDesde1970(ano, mes, dia) + kDiasAte1970;
  const double fracao = (hora * 3600 + minuto * 60 + segundo) / 86400.0;
  // Before day 0 the fraction is subtracted, because its magnitude is the time of day: 28/12/1899
  // 18:00 is stored as -2.75.
  m_dt = dias >= 0 ? dias + fracao : dias - fracao;
  m_status = valid;
  return 0;
}

bool COleDateTime::Decompoe(Partes& partes) const
{
  // The range test is negated as a whole so that a NaN fails it too.
  if (m_status != valid || !(m_dt >= kPrimeiroDia && m_dt < kAposUltimoDia))
    return false;
  const double inteiro = std::trunc(m_dt);
  LONG dias = static_cast<LONG>(inteiro);
  LONG segundos = static_cast<LONG>(std::llround(std::fabs(m_dt - inteiro) * 86400.0));
  // Rounding can reach a full day: a fraction of 0.999999 is 86399.91 seconds, which becomes 86400
  // and must turn into midnight of the next day.
  if (segundos >= 86400) {
    ++dias;
    segundos = 0;
  }
  DataCivil(dias - kDiasAte1970, partes.ano, partes.mes, partes.dia);
  partes.hora = static_cast<int>(segundos / 3600);
  partes.minuto = static_cast<int>(segundos / 60 % 60);
  partes.segundo = static_cast<int>(segundos % 60);
  // The remainder of a negative day lies in -6..0; adding 13 makes it positive and aligns day 0
  // with 7.
  partes.diaDaSemana = static_cast<int>(((dias % 7) + 13) % 7) + 1;  // day 0 was a Saturday
  return true;
}

int COleDateTime::Parte(int Partes::*campo) const
{
  Partes partes{};
  return Decompoe(partes) ? partes.*campo : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetYear() const { return Parte(&Partes::ano); }
int COleDateTime::GetMonth() const { return Parte(&Partes::mes); }
int COleDateTime::GetDay() const { return Parte(&Partes::dia); }
int COleDateTime::GetHour() const { return Parte(&Partes::hora); }
int COleDateTime::GetMinute() const { return Parte(&Partes::minuto); }
int COleDateTime::GetSecond() const { return Parte(&Partes::segundo); }
int COleDateTime::GetDayOfWeek() const { return Parte(&Partes::diaDaSemana); }
