/*
 * Converts between calendar dates, day numbers and month/year numbers by integer arithmetic alone.
 * PrimeiroDiaDoAno anchors both directions: DataCompacta adds the days within the year, and
 * MesAnoDaData searches for the year and then the month. The other two functions build on these.
 */
#include "servers/interfaces/CalendarioCompacto.h"

#include <array>

namespace {

constexpr int ANO_BASE = 1848;
constexpr std::array<int, 13> DIAS_ANTES_DO_MES{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool Bissexto(int ano) { return ano % 4 == 0; }

int DiasNoMes(int mes, int ano)
{
  constexpr std::array<int, 13> dias{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && Bissexto(ano) ? 29 : dias[static_cast<std::size_t>(mes)];
}

// Day number of 1 January of `ano` (1 January 1848 = 1).
int PrimeiroDiaDoAno(int ano)
{
  const int anos = ano - ANO_BASE;
  // (anos + 3) / 4 counts the leap years before `ano`: 1849 gives 365 + 1 + 1 = 367, since 1848
  // had 366 days.
  return 365 * anos + (anos + 3) / 4 + 1;
}

}  // namespace

WORD DataCompacta(WORD dia, WORD mes, WORD ano)
{
  // The month is checked before DiasNoMes uses it as an index.
  if (ano < 1927 || ano > 2026 || mes < 1 || mes > 12 || dia < 1 || dia > DiasNoMes(mes, ano))
    return 0;
  const int antes = DIAS_ANTES_DO_MES[mes] + (mes > 2 && Bissexto(ano) ? 1 : 0);
  return static_cast<WORD>(PrimeiroDiaDoAno(ano) + antes + dia - 1);
}

WORD MesAnoDaData(WORD data)
{
  if (data == 0)
    return 0;
  int ano = ANO_BASE + (data - 1) / 366;  // never past the year of `data`
  while (PrimeiroDiaDoAno(ano + 1) <= data)
    ++ano;
  const int diaDoAno = data - PrimeiroDiaDoAno(ano);  // 0-based
  int mes = 12;
  // For day 58880, 1 January 2009 is 58807, leaving 73; March is the last month starting at or
  // before that (59).
  while (DIAS_ANTES_DO_MES[static_cast<std::size_t>(mes)] + (mes > 2 && Bissexto(ano) ? 1 : 0) > diaDoAno)
    --mes;
  return static_cast<WORD>((ano - ANO_BASE) * 12 + mes);
}

void DesmontaDataCompacta(WORD data, WORD* dia, WORD* mes, WORD* ano)
{
  *dia = *mes = *ano = 0;
  const WORD mesAno = MesAnoDaData(data);
  if (mesAno == 0)
    return;
  *ano = static_cast<WORD>(ANO_BASE + (mesAno - 1) / 12);
  *mes = static_cast<WORD>((mesAno - 1) % 12 + 1);
  *dia = static_cast<WORD>(data - DataCompacta(1, *mes, *ano) + 1);
}

WORD UltimoDiaDoMesAno(WORD mesAno)
{
  if (mesAno == 0)
    return 0;
  // Months count from 1, so 1 is subtracted first: 1944 is December 2009, not a month of 2010.
  const int ano = ANO_BASE + (mesAno - 1) / 12;
  const int mes = (mesAno - 1) % 12 + 1;
  return DataCompacta(static_cast<WORD>(DiasNoMes(mes, ano)), static_cast<WORD>(mes), static_cast<WORD>(ano));
}
