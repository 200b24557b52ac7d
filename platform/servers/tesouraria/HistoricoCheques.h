// The changes of state of the cheques received (table `cheque_situacao`):
// for each cheque (its number in the store, see
// ArmazemTesouraria::AcrescentaChequeTerceiro) the day and the state it took
// then (1 "C. Disponível", 6 "Devolvido", 11 "Compensado", ...). One change
// is kept on receipt (its issue date and its state) and one on every later
// change, so the state a cheque had on a past day can be told.
//
//   const HistoricoCheque historico = LeHistoricoCheque(db, "DEMO", numero);
//   const BYTE em30deJunho = SituacaoNaData(cheque.situacao, historico, DataCompacta(30, 6, 2026));
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

struct MudancaSituacaoCheque {
  WORD data = 0;
  BYTE situacao = 0;
};
// In the order of their days (changes of one day in the order made).
using HistoricoCheque = std::vector<MudancaSituacaoCheque>;

// The state on `data`: that of the last change up to that day, 0 (none:
// not yet received) before the first. `atual` (the cheque record's) when
// no day is given (today) or no change was kept.
BYTE SituacaoNaData(BYTE atual, std::span<const MudancaSituacaoCheque> historico, WORD data);

// The changes of one cheque; of every cheque of the company, by number.
// Both throw FalhaArmazem when a read fails.
HistoricoCheque LeHistoricoCheque(const SqliteDb& db, const std::string& empresa, LONG cheque);
std::unordered_map<LONG, HistoricoCheque> LeHistoricosCheques(const SqliteDb& db, const std::string& empresa);
