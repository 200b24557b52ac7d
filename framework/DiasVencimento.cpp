#include "framework/DiasVencimento.h"

#include <algorithm>
#include <array>

#include "framework/Datas.h"

namespace {

// A date with a day 31 comes within 62 days of any date.
constexpr int kMaximoDiasAteODia = 62;

// How many of the first three days are above 0: the number of periods.
int QuantidadePeriodos(const BYTE (&dias)[4])
{
  return static_cast<int>(std::count_if(dias, dias + 3, [](BYTE dia) { return dia > 0; }));
}

// The period (1-based) that holds `dia` among `periodos`; 0 for none.
int PeriodoDoDia(int dia, int periodos)
{
  if (dia < 1 || dia > 31)
    return 0;
  switch (periodos) {
  case 1:
    return 1;
  case 2:
    return dia <= 15 ? 1 : 2;
  case 3:
    return dia <= 10 ? 1 : dia <= 20 ? 2 : 3;
  default:
    return 0;
  }
}

WORD DiaDoMes(WORD data)
{
  WORD dia = 0;
  DesmontaData(data, &dia, nullptr, nullptr);
  return dia;
}

// Days from `data` to the next date whose day of the month is `dia` (0 when
// the date has it); -1 when no date has it.
int DiasAteODia(WORD data, WORD dia)
{
  for (int dias = 0; dias <= kMaximoDiasAteODia; ++dias) {
    if (DiaDoMes(static_cast<WORD>(data + dias)) == dia)
      return dias;
  }
  return -1;
}

// The date moved forward to the next `diaSemana` (itself when it already is
// one); unchanged without a weekday or for a date that has none.
WORD AvancaParaDiaSemana(WORD data, BYTE diaSemana)
{
  const int atual = GetDiaSemana(data, FALSE);
  if (diaSemana < 1 || diaSemana > 7 || atual == 0)
    return data;
  return static_cast<WORD>(data + (diaSemana - atual + 7) % 7);
}

WORD VencimentoPorProximoDia(WORD data, WORD dataSemana, const BYTE (&dias)[4])
{
  const WORD diaData = DiaDoMes(data);
  BYTE proximo = 0;
  BYTE menor = 0;
  for (const BYTE dia : dias) {
    if (dia > diaData && (proximo == 0 || dia < proximo))
      proximo = dia;
    if (dia > 0 && (menor == 0 || dia < menor))
      menor = dia;
  }
  if (proximo != 0)
    return static_cast<WORD>(dataSemana + (proximo - diaData));
  const int ate = DiasAteODia(data, menor);
  return ate < 0 ? 0 : static_cast<WORD>(dataSemana + ate);
}

// A date in a period below the last falls due on the listed day of the same
// rank in the same month; in the last period, on the first listed day of the
// following month.
WORD VencimentoPorPeriodo(WORD data, const BYTE (&dias)[4])
{
  const int periodos = QuantidadePeriodos(dias);
  std::array<BYTE, 3> ordenados{};
  std::copy(dias, dias + periodos, ordenados.begin());
  std::sort(ordenados.begin(), ordenados.begin() + std::clamp(periodos, 0, static_cast<int>(ordenados.size())));

  const int periodo = PeriodoDoDia(DiaDoMes(data), periodos);
  if (periodo == 0)
    return 0;
  const WORD mesAno = DataParaMesAno(data);
  const bool ultimo = periodo == periodos;
  const BYTE dia = ultimo ? ordenados[0] : ordenados[periodo - 1];
  if (dia == 0)
    return 0;
  return MesAnoParaData(dia, static_cast<WORD>(ultimo ? mesAno + 1 : mesAno));
}

}  // namespace

BOOL ValidaDiasPeriodo(const BYTE (&dias)[4])
{
  if (dias[0] == 0)
    return TRUE;
  const int periodos = QuantidadePeriodos(dias);
  std::array<int, 4> ocupados{};
  for (const BYTE dia : dias) {
    const int periodo = PeriodoDoDia(dia, periodos);
    if (periodo != 0 && ++ocupados[periodo] > 1)
      return FALSE;
  }
  return TRUE;
}

WORD CalculaVencimentoDias(WORD data, BYTE diaSemana, const BYTE (&dias)[4], BOOL porPeriodo)
{
  const WORD dataSemana = AvancaParaDiaSemana(data, diaSemana);
  if (dias[0] == 0)
    return dataSemana;
  return porPeriodo ? VencimentoPorPeriodo(data, dias) : VencimentoPorProximoDia(data, dataSemana, dias);
}

WORD ProximaDataComDia(WORD data, WORD dia)
{
  const WORD mesAno = DataParaMesAno(data);
  const WORD mesmoMes = MesAnoParaData(dia, mesAno);
  return mesmoMes < data ? MesAnoParaData(dia, static_cast<WORD>(mesAno + 1)) : mesmoMes;
}
