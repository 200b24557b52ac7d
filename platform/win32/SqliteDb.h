// Small RAII owners of an SQLite connection, a prepared statement and a
// transaction, for the platform's stores. Values are always bound, never
// spliced into the SQL text. A statement is prepared once per connection:
// when it goes it is reset and kept for the next one of the same SQL.
//
//   SqliteStatement consulta(db, "SELECT id FROM reg_key WHERE parent = ?");
//   consulta.Bind(1, pai);
//   while (consulta.Step() == SQLITE_ROW) ids.push_back(consulta.Int64(0));
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

// One open database file; closed when the owner goes.
class SqliteDb {
 public:
  // How the file is opened: made when missing, or an existing one for
  // reading and writing, or for reading only.
  enum class Abertura { Cria, Grava, Le };
  // Who calls it: threads at the same time (the library locks each call),
  // or one thread at a time, handed on under a lock of the owner's (no
  // lock per call: a report makes millions of them), or the threads of the
  // process in turn, each call a transaction of its own (the registry's): a
  // request's read is never kept on it (LeituraDoPedido), where the other
  // threads would read that request's snapshot and its end would end their
  // transactions.
  enum class Uso { Simultaneo, UmaLinhaPorVez, Compartilhado };

  // Opens the file; check IsOpen() afterwards.
  explicit SqliteDb(const std::string& caminho, Abertura abertura = Abertura::Cria, Uso uso = Uso::Simultaneo);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  bool Compartilhado() const { return compartilhado_; }
  sqlite3* Handle() const { return db_; }

  // Runs statements without parameters; answers the SQLite result code.
  int Execute(const char* sql) const;
  // Runs one statement without parameters, prepared once per connection
  // (the transactions' BEGIN and COMMIT, run on every call).
  int ExecutaGuardado(const char* sql) const;

  // An idle prepared statement of that SQL (prepared now when none is
  // kept); `erro` answers the result of the prepare. Devolve takes it back,
  // reset, and keeps it while there is room.
  sqlite3_stmt* Prepara(const char* sql, int& erro) const;
  void Devolve(sqlite3_stmt* comando) const;

  // Whether the file is in WAL mode (asked once).
  bool EmWal() const;
  // Ends the read a LeituraDoPedido keeps open; answers whether none is left.
  bool EncerraLeituraMantida() const;

 private:
  static constexpr std::size_t COMANDOS_GUARDADOS = 128;

  sqlite3* db_ = nullptr;
  const bool compartilhado_;
  mutable std::mutex mutex_;
  mutable std::multimap<std::string, sqlite3_stmt*, std::less<>> ociosos_;
  mutable std::atomic<int> wal_ = -1;  // not asked yet
};

// A prepared statement; a failed prepare leaves it invalid, and every Step()
// then answers the error.
class SqliteStatement {
 public:
  SqliteStatement(const SqliteDb& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1. Blobs and texts are copied by SQLite.
  void Bind(int indice, std::int64_t valor);
  void BindBlob(int indice, std::span<const std::uint8_t> bytes);
  void BindBlob(int indice, std::string_view bytes);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  // Columns of the current row, numbered from 0.
  std::int64_t Int64(int coluna) const;
  std::string Blob(int coluna) const;
  // The same bytes without a copy, valid until the next Step.
  std::string_view BlobView(int coluna) const;

 private:
  const SqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
  int erroPreparo_ = SQLITE_OK;
};

// A transaction rolled back unless committed. Writers take the write lock at
// the start (BEGIN IMMEDIATE), so two processes never both read and then
// collide on the write; the busy timeout makes the later one wait.
// A read begun inside a transaction already open on the connection joins
// it: it reads the same snapshot and ends with it.
class SqliteTransaction {
 public:
  enum class Tipo { Leitura, Escrita };
  SqliteTransaction(const SqliteDb& db, Tipo tipo);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  bool Started() const { return ativa_ || unida_; }
  Tipo Kind() const { return tipo_; }
  // Answers true when the transaction was committed.
  bool Commit();

 private:
  const SqliteDb& db_;
  const Tipo tipo_;
  bool ativa_ = false;
  bool unida_ = false;  // a read inside the connection's open transaction
};
