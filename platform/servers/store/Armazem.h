// The servers' SQLite store: one connection, the schema, and the company
// texts as stored. `TRAVESSOL_DADOS` names the file. Only the writers that
// build a store (the fixtures, the demo generator) create the file and its
// tables; the servers open an existing one, read-only unless they write.
//
// A table per record kind holds the record's byte image, the columns the
// servers filter and sort on, and the texts of its string slots (see
// TextosRegistro.h). Texts are stored as their Windows-1252 bytes. The file
// is shared safely by several processes: write-ahead log and a busy timeout.
// A connection serves one thread at a time (a pool hands it on under its
// lock), so the library takes no lock of its own on every call.
//
//   Armazem armazem(Armazem::CaminhoConfigurado());
//   if (!armazem.Aberto()) return armazem.Estado();   // 0x80070002, 0x80070570...
//   Consulta consulta(armazem.Db(), "SELECT imagem FROM titulo WHERE empresa = ?", empresa);
#pragma once

#include <string>

#include "servers/store/FalhaArmazem.h"
#include "win32/HResult.h"
#include "win32/SqliteDb.h"

enum class ModoArmazem {
  Leitura,   // an existing store, read-only
  Gravacao,  // an existing store, read and written
  Criacao,   // made with its tables when missing
};

class Armazem {
 public:
  explicit Armazem(const std::string& caminho, ModoArmazem modo = ModoArmazem::Leitura);
  Armazem(const Armazem&) = delete;
  Armazem& operator=(const Armazem&) = delete;

  // The file `TRAVESSOL_DADOS` names; empty when it is not set.
  static std::string CaminhoConfigurado();

  // True when the file was opened and its tables are in place.
  bool Aberto() const { return estado_ == S_OK; }
  // S_OK, or why the store cannot be used: E_DADOS_NAO_CONFIGURADOS (no
  // file), E_ARMAZEM_DANIFICADO (empty, foreign or damaged file),
  // E_ARMAZEM_OCUPADO, E_ACCESSDENIED (a file that cannot be opened).
  HRESULT Estado() const { return estado_; }
  const SqliteDb& Db() const { return db_; }

 private:
  HRESULT CriaEsquema() const;
  HRESULT ConfereEsquema() const;

  SqliteDb db_;
  HRESULT estado_ = E_FAIL;
};
