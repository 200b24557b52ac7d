// Which of the advances' line tables that stores made before them lack the
// store holds, checked once per connection and schema instead of at every
// read: a server object keeps one, and its check is the schema cookie of the
// read under way (one statement, no look-up of names).
//
//   TabelasAdiantamento tabelas_;   // a server object's member
//   ArmazemTesouraria(sessao_.Db(), sessao_.Empresa(), &tabelas_).LeAdiantamentosComLinhas(pessoa, transacao);
#pragma once

#include <cstdint>
#include <string>

#include "win32/SqliteDb.h"

class TabelasAdiantamento {
 public:
  struct Presentes {
    bool usos = false;      // uso_adiantamento
    bool estornos = false;  // estorno_adiantamento
  };

  // As the store holds them now. Throws FalhaArmazem.
  Presentes Le(const SqliteDb& db);

 private:
  const sqlite3* conexao_ = nullptr;  // of the check kept; none yet
  std::string arquivo_;               // its store
  std::int64_t esquema_ = 0;          // its schema cookie
  Presentes presentes_;
};
