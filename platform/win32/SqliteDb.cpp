#include "win32/SqliteDb.h"

namespace {

int ModoDeAbertura(SqliteDb::Abertura abertura) {
  switch (abertura) {
    case SqliteDb::Abertura::Grava:
      return SQLITE_OPEN_READWRITE;
    case SqliteDb::Abertura::Le:
      return SQLITE_OPEN_READONLY;
    case SqliteDb::Abertura::Cria:
      break;
  }
  return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

}  // namespace

SqliteDb::SqliteDb(const std::string& caminho, Abertura abertura) {
  sqlite3* db = nullptr;
  const int resultado =
      sqlite3_open_v2(caminho.c_str(), &db, ModoDeAbertura(abertura) | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (resultado == SQLITE_OK) {
    db_ = db;
  } else {
    sqlite3_close(db);  // a failed open may still hand back a handle
  }
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

int SqliteDb::Execute(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

SqliteStatement::SqliteStatement(const SqliteDb& db, const char* sql) {
  erroPreparo_ = db.IsOpen() ? sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
  if (erroPreparo_ == SQLITE_OK && stmt_ == nullptr) erroPreparo_ = SQLITE_MISUSE;  // empty SQL
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Bind(int indice, std::int64_t valor) { sqlite3_bind_int64(stmt_, indice, valor); }

void SqliteStatement::BindBlob(int indice, std::span<const std::uint8_t> bytes) {
  // A null pointer would bind NULL; an empty value must stay an empty blob.
  static constexpr std::uint8_t vazio = 0;
  const void* dados = bytes.empty() ? &vazio : bytes.data();
  sqlite3_bind_blob64(stmt_, indice, dados, bytes.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int indice, std::string_view bytes) {
  BindBlob(indice, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

int SqliteStatement::Step() { return erroPreparo_ != SQLITE_OK ? erroPreparo_ : sqlite3_step(stmt_); }

std::int64_t SqliteStatement::Int64(int coluna) const { return sqlite3_column_int64(stmt_, coluna); }

std::string SqliteStatement::Blob(int coluna) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, coluna));
  const int tamanho = sqlite3_column_bytes(stmt_, coluna);
  return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(tamanho));
}

SqliteTransaction::SqliteTransaction(const SqliteDb& db, Tipo tipo) : db_(db), tipo_(tipo) {
  ativa_ = db_.Execute(tipo == Tipo::Escrita ? "BEGIN IMMEDIATE" : "BEGIN") == SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
  if (ativa_) db_.Execute("ROLLBACK");
}

bool SqliteTransaction::Commit() {
  if (!ativa_) return false;
  if (db_.Execute("COMMIT") != SQLITE_OK) return false;  // the destructor rolls back
  ativa_ = false;
  return true;
}
