/*
 * Moves a compact date n intervals on. Days are added directly to the date; the other units work
 * on the day and the month separately and rebuild the date at the end.
 */
#include "ui/titles/IntervaloDatas.h"

#include <cstdint>

#include "framework/Datas.h"

namespace {

constexpr std::int64_t DIAS_DO_MES_COMERCIAL = 30;

// Days added to the day of the month per interval; 0 for the month units.
std::int64_t DiasPorIntervalo(LONG unidade)
{
  switch (unidade) {
    case UNIDADE_DEZENAS: return 10;
    case UNIDADE_QUINZENAS: return 15;
    default: return 0;
  }
}

std::int64_t MesesPorIntervalo(LONG unidade)
{
  switch (unidade) {
    case UNIDADE_MESES: return 1;
    case UNIDADE_ANOS: return 12;
    default: return 0;
  }
}

}  // namespace

WORD CalculaNovaData(WORD data, IntervaloDatas intervalo, DWORD n)
{
  if (intervalo.quantidade == 0 || data == 0) return data;
  const std::int64_t passos = std::int64_t{n} * intervalo.quantidade;
  if (intervalo.unidade == UNIDADE_DIAS) {
    const std::int64_t dia = data + passos;
    return dia <= GetDataMaxima() ? static_cast<WORD>(dia) : 0;
  }
  const std::int64_t diasPorIntervalo = DiasPorIntervalo(intervalo.unidade);
  const std::int64_t mesesPorIntervalo = MesesPorIntervalo(intervalo.unidade);
  if (diasPorIntervalo == 0 && mesesPorIntervalo == 0) return data;

  WORD diaOriginal = 0;
  DesmontaData(data, &diaOriginal, nullptr, nullptr);
  std::int64_t dia = diaOriginal;
  std::int64_t mesAno = DataParaMesAno(data);
  if (diasPorIntervalo != 0) {
    // Each interval carries whole 30-day months out of the day, as the
    // repeated steps do one by one.
    for (DWORD i = 0; i < n && mesAno <= GetMesAnoMaximo(); ++i) {
      dia += diasPorIntervalo * intervalo.quantidade;
      if (dia > DIAS_DO_MES_COMERCIAL) {
        // Day 25 plus one interval of ten gives 35: (35 - 1) / 30 is 1, so the month advances by
        // one and the day becomes 5. Subtracting 1 keeps 60 as day 30 of the next month, not day 0
        // of the one after.
        const std::int64_t meses = (dia - 1) / DIAS_DO_MES_COMERCIAL;
        mesAno += meses;
        dia -= DIAS_DO_MES_COMERCIAL * meses;
      }
    }
  } else {
    mesAno += passos * mesesPorIntervalo;
  }
  // Tested before the casts, because a month too large for a WORD would wrap into a wrong date.
  if (mesAno > GetMesAnoMaximo()) return 0;
  return MesAnoParaData(static_cast<WORD>(dia), static_cast<WORD>(mesAno));
}
