/*
 * Reads the kept state changes of cheques from the store and works out from them the state a
 * cheque had on a given day.
 */
#include "servers/tesouraria/HistoricoCheques.h"

#include "servers/store/Consulta.h"

namespace {

MudancaSituacaoCheque MudancaDaLinha(const Consulta& consulta, int primeira)
{
  return MudancaSituacaoCheque{static_cast<WORD>(consulta.Inteiro(primeira)),
                               static_cast<BYTE>(consulta.Inteiro(primeira + 1))};
}

}  // namespace

BYTE SituacaoNaData(BYTE atual, std::span<const MudancaSituacaoCheque> historico, WORD data)
{
  if (data == 0 || historico.empty())
    return atual;
  BYTE situacao = 0;
  for (const MudancaSituacaoCheque& mudanca : historico) {
    // Stopping at the first later change relies on the ascending order both queries below ask for.
    // With state 1 on day 5 and state 11 on day 9, day 3 gives 0, day 7 gives 1 and day 9 gives
    // 11; of two changes on one day the last made wins.
    if (mudanca.data > data)
      break;
    situacao = mudanca.situacao;
  }
  return situacao;
}

HistoricoCheque LeHistoricoCheque(const SqliteDb& db, const std::string& empresa, LONG cheque)
{
  Consulta consulta(db,
                    "SELECT data, situacao FROM cheque_situacao WHERE empresa = ? AND cheque = ? ORDER BY data, ordem",
                    empresa, cheque);
  HistoricoCheque historico;
  while (consulta.Proxima())
    historico.push_back(MudancaDaLinha(consulta, 0));
  return historico;
}

std::unordered_map<LONG, HistoricoCheque> LeHistoricosCheques(const SqliteDb& db, const std::string& empresa)
{
  Consulta consulta(db,
                    "SELECT cheque, data, situacao FROM cheque_situacao WHERE empresa = ? ORDER BY cheque, data, ordem",
                    empresa);
  std::unordered_map<LONG, HistoricoCheque> historicos;
  // A cheque with no kept change gets no entry in the map.
  while (consulta.Proxima())
    historicos[static_cast<LONG>(consulta.Inteiro(0))].push_back(MudancaDaLinha(consulta, 1));
  return historicos;
}
