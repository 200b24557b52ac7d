// The financial positions a receivables/payables server object answers
// (slot 44). A report asks for the position of each entry it lists, with
// one filter: the first call of a filter reads its entry alone; the next
// one computes the positions of every entry of the company in one pass over
// the titles with their settlements, the cheques and the advances, and the
// calls after it answer from them while the filter (all but the entry's
// code) and the store's data stay the same (SessaoServidor::Versao: a write
// through this object or any other drops them). The credit limit is read at
// each call. The answers are those of CalculaPosicaoFinanceira.
//
//   PosicoesFinanceiras posicoes;   // one per server object
//   *posicao = posicoes.Posicao(sessao_, filtro);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "servers/SessaoServidor.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/TabelaPorChave.h"

// The positions of entries by the entry's code.
using PosicoesPorCodigo = TabelaPorChave<LONG, AcumuladorPosicao>;

class PosicoesFinanceiras {
 public:
  // Throws FalhaArmazem when a read fails.
  REG_POSICAO_FINANCEIRA Posicao(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro);

 private:
  // Drops what was computed unless the filter and the data are the same.
  void Confere(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro);

  std::optional<REG_FILTRO_FINANCEIRO> filtro_;  // with no entry's code
  SessaoServidor::VersaoDados versao_;
  int chamadas_ = 0;  // of this filter and data
  std::optional<PosicoesPorCodigo> posicoes_;
};

// The positions of every entry of the company for the filter (all but the
// limit), by the entry's code; an entry without movements has none.
PosicoesPorCodigo CalculaPosicoesDaEmpresa(const SqliteDb& db, const std::string& empresa,
                                           const REG_FILTRO_FINANCEIRO& filtro);
