// The financial positions a receivables/payables server object answers
// (slot 44). A report asks for the position of each entry it lists, with
// one filter: the first call of a filter reads its entry alone; the next
// one computes the positions of every entry of the company in one pass over
// the titles with their settlements, the cheques and the advances, and the
// calls after it answer from them, and from the credit limits read with
// them, while the filter (all but the entry's code) and the store's data
// stay the same (SessaoServidor::Versao: a write through this object or any
// other drops them). The answers are those of CalculaPosicaoFinanceira.
// The pass, and the first call's read of the cheques, read on a few
// threads, each on a connection of its own, when the store's state was
// marked before the session's read began and nothing was committed since;
// otherwise on the session's connection alone.
//
//   PosicoesFinanceiras posicoes;   // one per server object
//   *posicao = posicoes.Posicao(sessao_, filtro);
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "servers/SessaoServidor.h"
#include "servers/recpag/LimitesCredito.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/MarcaDoArmazem.h"
#include "servers/store/TabelaPorChave.h"

// The positions of entries by the entry's code.
using PosicoesPorCodigo = TabelaPorChave<LONG, AcumuladorPosicao>;

// What the pass over the company reads and computes for a filter.
struct PosicoesDaEmpresa {
  PosicoesPorCodigo posicoes;  // of the entries with movements
  LimitesCredito limites;

  // The answer for the entry filtro.codigo; the filter's other fields are
  // those of the pass.
  REG_POSICAO_FINANCEIRA Posicao(const REG_FILTRO_FINANCEIRO& filtro) const;
};

class PosicoesFinanceiras {
 public:
  // Throws FalhaArmazem when a read fails.
  REG_POSICAO_FINANCEIRA Posicao(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro);

 private:
  // Drops what was computed unless the filter and the data are the same.
  void Confere(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro);
  PosicoesDaEmpresa CalculaPosicoes(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro);

  // Threads that read the pass at once.
  static constexpr std::size_t LEITORES = 6;

  std::optional<REG_FILTRO_FINANCEIRO> filtro_;  // with no entry's code
  SessaoServidor::VersaoDados versao_;
  int chamadas_ = 0;  // of this filter and data
  std::optional<PosicoesDaEmpresa> posicoes_;
  std::unique_ptr<MarcaDoArmazem> marca_;  // taken before the session's read began
};

// The positions of every entry of the company for the filter (all but the
// limit), by the entry's code (an entry without movements has none), and
// the credit limits, in one snapshot. The rows are read on up to `leitores`
// threads (LeitoresEmParalelo): the caller makes sure the others read the
// state `db` reads.
PosicoesDaEmpresa CalculaPosicoesDaEmpresa(const SqliteDb& db, const std::string& empresa,
                                           const REG_FILTRO_FINANCEIRO& filtro, std::size_t leitores = 1);
