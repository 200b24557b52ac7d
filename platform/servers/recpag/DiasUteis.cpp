/*
 * Moves a due date forward to the first day that is neither on a weekend nor a holiday. Prazo
 * takes the holidays from Feriados, which keeps two maps: branch to calendar code, and code to
 * dates, so branches with the same calendar share one read.
 */
#include "servers/recpag/DiasUteis.h"

#include <optional>
#include <vector>

#include "servers/feriados/ArmazemFeriados.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosFeriados.h"

namespace {

// A run of holidays and weekends longer than this is not a calendar.
constexpr int DIAS_SEGUIDOS_MAXIMOS = 31;

}  // namespace

bool FimDeSemana(WORD data)
{
  static const int domingo = DataCompacta(4, 1, 2026);
  // Dates before the reference Sunday give a negative remainder, which the added 7 corrects: one
  // day before gives -1, then 6, a Saturday.
  const int diaDaSemana = ((static_cast<int>(data) - domingo) % 7 + 7) % 7;  // 0 Sunday
  return diaDaSemana == 0 || diaDaSemana == 6;
}

WORD DiasUteis::Prazo(WORD filial, WORD vencimento)
{
  if (vencimento == 0)
    return 0;
  const std::set<WORD>& feriados = Feriados(filial);
  WORD prazo = vencimento;
  // Stopping at 0xFFFF keeps the increment from wrapping to 0. When no working day turns up within
  // the limit, the due date comes back unchanged.
  for (int dias = 0; dias < DIAS_SEGUIDOS_MAXIMOS && prazo < 0xFFFF; ++dias) {
    if (!FimDeSemana(prazo) && !feriados.contains(prazo))
      return prazo;
    ++prazo;
  }
  return vencimento;
}

const std::set<WORD>& DiasUteis::Feriados(WORD filial)
{
  auto calendario = calendarioDaFilial_.find(filial);
  if (calendario == calendarioDaFilial_.end()) {
    // A branch that isn't found also uses calendar 1.
    const std::optional<REG_FILIAL> lida = ArmazemFilial(db_, empresa_).LeFilial(filial);
    const LONG codigo = lida && lida->calendario >= 1 ? lida->calendario : 1;
    calendario = calendarioDaFilial_.emplace(filial, codigo).first;
  }
  auto dias = feriados_.find(calendario->second);
  if (dias == feriados_.end()) {
    std::set<WORD> datas;
    for (const REG_DIA_FERIADO& dia : ArmazemFeriados(db_, empresa_).LeDias(calendario->second))
      if (TipoDoDia(dia.indicadores) != 0)
        datas.insert(dia.data);
    dias = feriados_.emplace(calendario->second, std::move(datas)).first;
  }
  return dias->second;
}
