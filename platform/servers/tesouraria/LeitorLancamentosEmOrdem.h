// Reads treasury entries by key for a list of keys asked in key order, as
// the callers hand back the keys of a count: one cursor walks the entries
// in key order, so a run of near keys costs one pass instead of one search
// each. A key far ahead is sought anew, and while keys come far apart each
// is sought after one step; a key behind the last one asked is read on its
// own. Answers what ArmazemTesouraria::LeLancamento answers.
//
//   LeitorLancamentosEmOrdem le(db, empresa);
//   for (const REG_PONTEIRO_PS chave : chaves) std::optional<tagREG_TESOURARIAPS> lido = le(chave);
#pragma once

#include <optional>
#include <string>

#include "servers/store/Consulta.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

class LeitorLancamentosEmOrdem {
 public:
  LeitorLancamentosEmOrdem(const SqliteDb& db, std::string empresa);

  std::optional<tagREG_TESOURARIAPS> operator()(REG_PONTEIRO_PS chave);

 private:
  void Busca(REG_PONTEIRO_PS chave);
  bool Avanca();

  const SqliteDb& db_;
  const std::string empresa_;
  std::optional<Consulta> cursor_;
  bool naLinha_ = false;           // the cursor stands on a row
  REG_PONTEIRO_PS linha_{};        // that row's key
  std::optional<REG_PONTEIRO_PS> ultima_;  // the last key asked
  bool distantes_ = false;                 // that key had to be sought
};
