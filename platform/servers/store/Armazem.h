// The servers' SQLite store: one connection, the schema, and the company
// texts as stored. `TRAVESSOL_DADOS` names the file.
//
// A table per record kind holds the record's byte image, the columns the
// servers filter and sort on, and the texts of its string slots (see
// TextosRegistro.h). Texts are stored as their Windows-1252 bytes. The file
// is shared safely by several processes: write-ahead log and a busy timeout.
//
//   Armazem armazem(Armazem::CaminhoConfigurado());
//   if (!armazem.Aberto()) return E_FAIL;
//   SqliteStatement consulta(armazem.Db(), "SELECT imagem FROM titulo WHERE empresa = ?");
#pragma once

#include <string>

#include "win32/SqliteDb.h"

class Armazem {
 public:
  // Opens (creating when missing) the file and its tables.
  explicit Armazem(const std::string& caminho);
  Armazem(const Armazem&) = delete;
  Armazem& operator=(const Armazem&) = delete;

  // The file `TRAVESSOL_DADOS` names; empty when it is not set.
  static std::string CaminhoConfigurado();

  // True when the file was opened and its tables are in place.
  bool Aberto() const { return aberto_; }
  const SqliteDb& Db() const { return db_; }

 private:
  SqliteDb db_;
  bool aberto_ = false;
};
