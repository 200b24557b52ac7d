/*
 * Wraps one SQLite connection with its statements and transactions. Finished statements go into a
 * pool: SqliteStatement takes one out by its SQL text, or prepares a new one, and gives it back
 * when destroyed, so it must not outlive its SqliteDb. Statements and transactions notify
 * LeituraDoPedido before they read or write. Failures to prepare or run come back as SQLite result
 * codes, and a failed transaction start shows up as a false Commit.
 */
#include "win32/SqliteDb.h"

#include "win32/LeituraDoPedido.h"

namespace {

// Only Cria makes a missing file; with Grava or Le the open fails instead.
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

SqliteDb::SqliteDb(const std::string& caminho, Abertura abertura, Uso uso)
    : compartilhado_(uso == Uso::Compartilhado) {
  sqlite3* db = nullptr;
  // Without SQLite's mutex the caller must keep to one thread at a time; the other uses let SQLite
  // serialise the calls.
  const int travas = uso == Uso::UmaLinhaPorVez ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX;
  const int resultado = sqlite3_open_v2(caminho.c_str(), &db, ModoDeAbertura(abertura) | travas, nullptr);
  if (resultado == SQLITE_OK) {
    db_ = db;
  } else {
    sqlite3_close(db);  // a failed open may still hand back a handle
  }
}

SqliteDb::~SqliteDb() {
  LeituraDoPedido::Solta(*this);
  // The pooled statements must be finalized before the close, because sqlite3_close refuses with
  // SQLITE_BUSY while any remain.
  for (const auto& [sql, comando] : ociosos_) sqlite3_finalize(comando);
  sqlite3_close(db_);
}

int SqliteDb::Execute(const char* sql) const {
  LeituraDoPedido::AntesDeEscrever();
  wal_ = -1;  // the SQL may change the journal mode
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

// The answer is cached in `wal_`: -1 is not known yet, 0 is another mode, 1 is WAL. A failed query
// is cached as 0 until Execute resets it.
bool SqliteDb::EmWal() const {
  if (wal_ < 0) {
    int erro = SQLITE_OK;
    sqlite3_stmt* const modo = Prepara("PRAGMA journal_mode", erro);
    const unsigned char* nome = nullptr;
    if (erro == SQLITE_OK && sqlite3_step(modo) == SQLITE_ROW) nome = sqlite3_column_text(modo, 0);
    // The text belongs to the statement, so it is compared before the statement is given back.
    wal_ = nome != nullptr && std::string_view(reinterpret_cast<const char*>(nome)) == "wal";
    if (erro == SQLITE_OK)
      Devolve(modo);
    else
      sqlite3_finalize(modo);
  }
  return wal_ == 1;
}

bool SqliteDb::EncerraLeituraMantida() const {
  // Autocommit being on means no transaction is open, so there is nothing to end and that counts
  // as success.
  return sqlite3_get_autocommit(db_) != 0 || ExecutaGuardado("COMMIT") == SQLITE_OK;
}

int SqliteDb::ExecutaGuardado(const char* sql) const {
  int erro = SQLITE_OK;
  sqlite3_stmt* const comando = Prepara(sql, erro);
  if (erro != SQLITE_OK) {
    sqlite3_finalize(comando);
    return erro;
  }
  const int passo = sqlite3_step(comando);
  Devolve(comando);
  // Takes a single step and discards any row, so SQLITE_ROW counts as success too.
  return passo == SQLITE_DONE || passo == SQLITE_ROW ? SQLITE_OK : passo;
}

sqlite3_stmt* SqliteDb::Prepara(const char* sql, int& erro) const {
  if (db_ == nullptr) {
    erro = SQLITE_MISUSE;
    return nullptr;
  }
  {
    const std::lock_guard trava(mutex_);
    if (const auto ocioso = ociosos_.find(std::string_view(sql)); ocioso != ociosos_.end()) {
      sqlite3_stmt* const comando = ocioso->second;
      // A statement leaves the pool while in use, so two users of the same SQL never share one;
      // the second prepares its own.
      ociosos_.erase(ocioso);
      erro = SQLITE_OK;
      return comando;
    }
  }
  sqlite3_stmt* comando = nullptr;
  erro = sqlite3_prepare_v2(db_, sql, -1, &comando, nullptr);
  if (erro == SQLITE_OK && comando == nullptr) erro = SQLITE_MISUSE;  // empty SQL
  return comando;
}

void SqliteDb::Devolve(sqlite3_stmt* comando) const {
  if (comando == nullptr) return;
  // Reset ends its read, so a kept statement holds no lock.
  sqlite3_reset(comando);
  // Keeps the next user of this SQL from inheriting old parameter values.
  sqlite3_clear_bindings(comando);
  {
    const std::lock_guard trava(mutex_);
    if (ociosos_.size() < COMANDOS_GUARDADOS) {
      ociosos_.emplace(sqlite3_sql(comando), comando);  // SQLite's own copy of the text
      return;
    }
  }
  sqlite3_finalize(comando);
}

SqliteStatement::SqliteStatement(const SqliteDb& db, const char* sql) : db_(db) {
  // A failure is remembered and returned by Step, so callers can check for errors there alone.
  stmt_ = db.Prepara(sql, erroPreparo_);
  if (erroPreparo_ != SQLITE_OK) return;
  if (sqlite3_stmt_readonly(stmt_))
    LeituraDoPedido::AntesDeLer(db);
  else
    LeituraDoPedido::AntesDeEscrever();
}

SqliteStatement::~SqliteStatement() {
  if (erroPreparo_ == SQLITE_OK)
    db_.Devolve(stmt_);
  else
    sqlite3_finalize(stmt_);
}

void SqliteStatement::Bind(int indice, std::int64_t valor) { sqlite3_bind_int64(stmt_, indice, valor); }

void SqliteStatement::BindBlob(int indice, std::span<const std::uint8_t> bytes) {
  // A null pointer would bind NULL; an empty value must stay an empty blob.
  static constexpr std::uint8_t vazio = 0;
  const void* dados = bytes.empty() ? &vazio : bytes.data();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before Step.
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
  // NULL and an empty blob both give a null pointer here and come out as an empty string.
  return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(tamanho));
}

// The view points into SQLite's memory: it holds only until the next Step or the end of the
// statement. Use Blob to keep the bytes.
std::string_view SqliteStatement::BlobView(int coluna) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, coluna));
  const int tamanho = sqlite3_column_bytes(stmt_, coluna);
  return bytes == nullptr ? std::string_view() : std::string_view(bytes, static_cast<std::size_t>(tamanho));
}

SqliteTransaction::SqliteTransaction(const SqliteDb& db, Tipo tipo) : db_(db), tipo_(tipo) {
  if (tipo == Tipo::Leitura)
    LeituraDoPedido::AntesDeLer(db);
  else
    LeituraDoPedido::AntesDeEscrever();
  // With autocommit off a transaction is already open and a second BEGIN would fail, so a read
  // joins it and leaves its end to whoever opened it. A write never joins.
  unida_ = tipo == Tipo::Leitura && db_.IsOpen() && sqlite3_get_autocommit(db_.Handle()) == 0;
  if (unida_) return;
  // BEGIN IMMEDIATE takes the write lock now, so contention shows up here and not halfway through
  // at the first write.
  ativa_ = db_.ExecutaGuardado(tipo == Tipo::Escrita ? "BEGIN IMMEDIATE" : "BEGIN") == SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
  if (ativa_) db_.ExecutaGuardado("ROLLBACK");
}

bool SqliteTransaction::Commit() {
  // A joined read has nothing of its own to commit, and its destructor does not roll back either,
  // as `ativa_` was never set.
  if (unida_) return true;
  if (!ativa_) return false;
  if (db_.ExecutaGuardado("COMMIT") != SQLITE_OK) return false;  // the destructor rolls back
  ativa_ = false;
  return true;
}
