/*
 * Converts between the edit's text and a 16-bit date number, which is a compact date or a
 * month/year number as EhMesAno tells. The window text is the only place the date is kept: SetData
 * unpacks the number and prints it, and GetDataComoNumero parses the text and packs it again.
 */
#include "ferulon/CQVEditData.h"

#include <cstdio>

#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/Clock.h"

namespace {

constexpr unsigned PRIMEIRO_ANO_SECULO_XX = 27;  // two-digit years from here are 19xx

unsigned AnoCompleto(unsigned ano)
{
  // 26 becomes 2026 and 27 becomes 1927; a year of three or four digits is taken as typed.
  if (ano >= 100) return ano;
  return ano + (ano >= PRIMEIRO_ANO_SECULO_XX ? 1900 : 2000);
}

// The day, month and year of a date text; false when it has another shape.
bool LeData(const char* texto, unsigned& dia, unsigned& mes, unsigned& ano)
{
  char resto = 0;
  // The %c catches a tail after the year, which makes four conversions and fails the test.
  return std::sscanf(texto, "%2u/%2u/%4u%c", &dia, &mes, &ano, &resto) == 3;
}

bool LeMesAno(const char* texto, unsigned& mes, unsigned& ano)
{
  char resto = 0;
  return std::sscanf(texto, "%2u/%4u%c", &mes, &ano, &resto) == 2;
}

}  // namespace

void CQVEditData::SetHoje()
{
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  const WORD hoje = DataCompacta(agora.wDay, agora.wMonth, agora.wYear);
  SetData(EhMesAno() ? MesAnoDaData(hoje) : hoje);
}

void CQVEditData::SetData(WORD data)
{
  WORD dia = 0, mes = 0, ano = 0;
  // A month/year number becomes that month's last day, so one unpacking serves both kinds.
  DesmontaDataCompacta(EhMesAno() && data != 0 ? UltimoDiaDoMesAno(data) : data, &dia, &mes, &ano);
  if (ano == 0) {
    SetWindowText("");
    return;
  }
  char texto[16];
  if (EhMesAno())
    std::snprintf(texto, sizeof texto, "%02u/%04u", mes, ano);
  else
    std::snprintf(texto, sizeof texto, "%02u/%02u/%02u", dia, mes, ano % 100u);
  SetWindowText(texto);
}

WORD CQVEditData::GetDataComoNumero() const
{
  char texto[32] = {};
  GetWindowText(texto, sizeof texto);
  // LeMesAno leaves the day alone, so a month/year text is packed as the first of its month.
  unsigned dia = 1, mes = 0, ano = 0;
  if (!(EhMesAno() ? LeMesAno(texto, mes, ano) : LeData(texto, dia, mes, ano))) return 0;
  const WORD data = DataCompacta(static_cast<WORD>(dia), static_cast<WORD>(mes), static_cast<WORD>(AnoCompleto(ano)));
  return EhMesAno() ? MesAnoDaData(data) : data;
}
