/*
 * Keeps the key tree and its values in two SQLite tables and answers Win32 error codes. Open
 * prepares the file, the connection, WAL mode and the tables before handing out a store. Most
 * operations then follow one pattern: start a transaction, let Begin confirm that the key still
 * exists, run the statements, and commit if they wrote. Paths go through SeparaCaminho and Walk,
 * one FindChild per name, and names are matched by the folded form that Dobrado makes. Methods
 * that write return before Commit on an error, so a half-done change is not committed.
 */
#include "win32/RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "win32/LastError.h"

namespace {

constexpr int kEsperaOcupadoMs = 10000;

// AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new one. An open handle on a
// deleted key therefore finds no row, rather than some newer key, and a value that is deleted and
// set again moves to the end of the enumeration. Generated ids start at 1, which leaves 0 free as
// the parent of the roots. UNIQUE on the folded name stops two names that differ only in case from
// living side by side.
constexpr const char* kEsquema =
    "CREATE TABLE IF NOT EXISTS reg_key("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"  // 0 for the roots
    " name BLOB NOT NULL,"
    " folded BLOB NOT NULL,"
    " UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS reg_value("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " key_id INTEGER NOT NULL,"
    " name BLOB NOT NULL,"
    " folded BLOB NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key_id, folded));";

// Upper case of a Windows-1252 byte, as the registry compares names.
unsigned char Maiuscula(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // In this range the capital sits 0x20 lower: 0xE7 (ç) gives 0xC7 (Ç). 0xF7 is the division sign,
  // not a letter, and would turn into the multiplication sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);  // à..þ
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

std::string Dobrado(std::string_view nome) {
  std::string resultado(nome);
  for (char& c : resultado) c = static_cast<char>(Maiuscula(static_cast<unsigned char>(c)));
  return resultado;
}

// Splits "a\b\c" into its names; one trailing backslash is allowed, an empty
// name inside the path is not.
LONG SeparaCaminho(std::string_view caminho, std::vector<std::string_view>& nomes) {
  // The views in `nomes` point into the caller's text, which must outlive them. "a\b\" gives a and
  // b, while "" and "\" give no names, meaning the base key itself. "\a", "a\\b" and "a\\" each
  // leave an empty name and answer ERROR_BAD_PATHNAME.
  nomes.clear();
  if (!caminho.empty() && caminho.back() == '\\') caminho.remove_suffix(1);
  if (caminho.empty()) return ERROR_SUCCESS;
  for (;;) {
    const std::size_t barra = caminho.find('\\');
    const std::string_view nome = caminho.substr(0, barra);
    if (nome.empty()) return ERROR_BAD_PATHNAME;
    if (nome.size() > RegistryStore::kMaiorNomeChave) return ERROR_INVALID_PARAMETER;
    nomes.push_back(nome);
    if (barra == std::string_view::npos) return ERROR_SUCCESS;
    caminho.remove_prefix(barra + 1);
  }
}

// Creates the missing folders of a file path, private to the user.
void CriaPastasDe(const std::string& caminho) {
  // The search starts at 1 to pass over the leading slash of an absolute path. For "/x/y/f.db" it
  // makes "/x" and "/x/y"; the last part is the file and is left alone. A folder that cannot be
  // made is not reported here: the open() that follows in Open fails instead.
  for (std::size_t barra = caminho.find('/', 1); barra != std::string::npos; barra = caminho.find('/', barra + 1)) {
    const std::string pasta = caminho.substr(0, barra);
    if (mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

std::string PastaPessoal() {
  // An empty HOME counts as unset. The user database is asked next, and /tmp is the last resort.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entrada{};
  passwd* achada = nullptr;
  // pw_dir points into `buffer`, so it has to be copied into the returned string before the buffer
  // goes away.
  if (getpwuid_r(getuid(), &entrada, buffer.data(), buffer.size(), &achada) == 0 && achada != nullptr)
    return achada->pw_dir;
  return "/tmp";
}

}  // namespace

std::string RegistryStore::PathFromEnvironment() {
  if (const char* nome = std::getenv("TRAVESSOL_REGISTRO"); nome != nullptr && *nome != '\0') return nome;
  return PastaPessoal() + "/.travessol/registro.sqlite3";
}

std::unique_ptr<RegistryStore> RegistryStore::Open(const std::string& caminho) {
  if (caminho.empty()) return nullptr;
  CriaPastasDe(caminho);
  // Create the file ourselves so it is born private; SQLite gives its
  // journal files the same mode.
  const int arquivo = open(caminho.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (arquivo < 0) return nullptr;
  // Closed before SQLite opens the file: closing any descriptor of a file drops all POSIX locks
  // the process holds on it, SQLite's own included.
  close(arquivo);

  // One connection for the process's threads, each call under the session's lock.
  auto db = std::make_unique<SqliteDb>(caminho, SqliteDb::Abertura::Cria, SqliteDb::Uso::Compartilhado);
  if (!db->IsOpen()) return nullptr;
  std::unique_ptr<RegistryStore> store(new RegistryStore(std::move(db)));
  if (!store->PrepareSchema()) return nullptr;
  return store;
}

RegistryStore::RegistryStore(std::unique_ptr<SqliteDb> db) : db_(std::move(db)) {}

// A store that has its tables is only read: processes that open it at once
// do not queue on its write lock.
bool RegistryStore::PrepareSchema() const {
  // The timeout comes first so that the statements below wait for other processes' locks. WAL is
  // set outside the transaction because SQLite cannot switch to it inside one. If two processes
  // both find the tables missing, the second waits for the write lock and its IF NOT EXISTS
  // statements then change nothing.
  sqlite3_busy_timeout(db_->Handle(), kEsperaOcupadoMs);
  if (!SetWalMode()) return false;
  if (HasSchema()) return true;
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
  return transacao.Started() && db_->Execute(kEsquema) == SQLITE_OK && transacao.Commit();
}

bool RegistryStore::HasSchema() const {
  SqliteStatement consulta(
      *db_, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('reg_key', 'reg_value')");
  // Anything but 2, a failed query included, sends PrepareSchema on to create the tables, which
  // leaves an existing one as it is.
  return consulta.Step() == SQLITE_ROW && consulta.Int64(0) == 2;
}

// Switching a new file to WAL answers SQLITE_BUSY at once, without the busy
// handler, while another connection writes to it (another process opening
// the file at the same moment); so wait here.
bool RegistryStore::SetWalMode() const {
  constexpr int kPausaMs = 10;
  // Up to 1000 tries, 10 ms apart, make up the 10000 ms limit. Time spent inside Step is not
  // counted.
  for (int espera = 0; espera < kEsperaOcupadoMs; espera += kPausaMs) {
    SqliteStatement modo(*db_, "PRAGMA journal_mode=WAL");
    const int resultado = modo.Step();
    if (resultado == SQLITE_ROW) return modo.Blob(0) == "wal";
    if (resultado != SQLITE_BUSY) return false;
    sqlite3_sleep(kPausaMs);
  }
  return false;
}

LONG RegistryStore::CheckKey(KeyId chave) const {
  // An open handle holds only the id, so this is where a key deleted by another handle or process
  // shows up.
  SqliteStatement consulta(*db_, "SELECT 1 FROM reg_key WHERE id = ?");
  consulta.Bind(1, chave);
  switch (consulta.Step()) {
    case SQLITE_ROW: return ERROR_SUCCESS;
    case SQLITE_DONE: return ERROR_KEY_DELETED;
    default: return ERROR_CANTREAD;
  }
}

LONG RegistryStore::Begin(const SqliteTransaction& transacao, KeyId chave) const {
  // Run inside the caller's transaction, so the key found here cannot vanish before that
  // transaction ends. The kind of transaction picks the error: a failed start is a write error for
  // writers and a read error for readers.
  if (!transacao.Started())
    return transacao.Kind() == SqliteTransaction::Tipo::Escrita ? ERROR_CANTWRITE : ERROR_CANTREAD;
  return CheckKey(chave);
}

LONG RegistryStore::FindChild(KeyId pai, std::string_view nome, KeyId& filho) const {
  SqliteStatement consulta(*db_, "SELECT id FROM reg_key WHERE parent = ? AND folded = ?");
  consulta.Bind(1, pai);
  consulta.BindBlob(2, Dobrado(nome));
  switch (consulta.Step()) {
    case SQLITE_ROW: filho = consulta.Int64(0); return ERROR_SUCCESS;
    case SQLITE_DONE: return ERROR_FILE_NOT_FOUND;
    default: return ERROR_CANTREAD;
  }
}

// Follows the path from `base` (checked by the caller) inside its
// transaction, creating the missing keys when `criar`. The roots hang from 0.
LONG RegistryStore::Walk(KeyId base, std::string_view caminho, bool criar, KeyId& resultado, bool& criada) {
  std::vector<std::string_view> nomes;
  if (const LONG erro = SeparaCaminho(caminho, nomes); erro != ERROR_SUCCESS) return erro;
  criada = false;
  KeyId atual = base;
  // With "A\B\C" where only A exists, A is found, B is inserted under it and C under B. A new key
  // has a fresh id and no children, so after the first insertion the remaining names are all
  // inserted too. `criada` is true if at least one key was made, and `resultado` is set only on
  // success. An empty path yields `base`.
  for (const std::string_view nome : nomes) {
    KeyId filho = 0;
    const LONG erro = FindChild(atual, nome, filho);
    if (erro == ERROR_FILE_NOT_FOUND && criar) {
      SqliteStatement insere(*db_, "INSERT INTO reg_key(parent, name, folded) VALUES(?, ?, ?)");
      insere.Bind(1, atual);
      insere.BindBlob(2, nome);
      insere.BindBlob(3, Dobrado(nome));
      if (insere.Step() != SQLITE_DONE) return ERROR_CANTWRITE;
      filho = sqlite3_last_insert_rowid(db_->Handle());
      criada = true;
    } else if (erro != ERROR_SUCCESS) {
      return erro;
    }
    atual = filho;
  }
  resultado = atual;
  return ERROR_SUCCESS;
}

LONG RegistryStore::Root(const std::string& nome, KeyId& id) {
  // Root ids are remembered after the first lookup, so later calls need no query.
  if (const auto achada = raizes_.find(nome); achada != raizes_.end()) {
    id = achada->second;
    return ERROR_SUCCESS;
  }
  KeyId raiz = 0;
  bool criada = false;
  // Read first: only a store that lacks the root is written.
  LONG erro = ERROR_CANTREAD;
  {
    // The inner block ends the read transaction before the write one starts on the same
    // connection, as SQLite does not nest them. If it cannot start, `erro` keeps ERROR_CANTREAD.
    const SqliteTransaction leitura(*db_, SqliteTransaction::Tipo::Leitura);
    if (leitura.Started()) erro = Walk(0, nome, false, raiz, criada);
  }
  if (erro == ERROR_FILE_NOT_FOUND) {
    SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
    if (!transacao.Started()) return ERROR_CANTWRITE;
    // Walk looks the root up again under the write lock, so one that another process created in
    // between is found, not inserted twice.
    if (erro = Walk(0, nome, true, raiz, criada); erro != ERROR_SUCCESS) return erro;
    if (!transacao.Commit()) return ERROR_CANTWRITE;
  } else if (erro != ERROR_SUCCESS) {
    return erro;
  }
  // Remembered only after the read or the commit succeeded, so the map never holds the id of an
  // uncommitted row.
  raizes_.emplace(nome, raiz);
  id = raiz;
  return ERROR_SUCCESS;
}

LONG RegistryStore::OpenPath(KeyId base, std::string_view caminho, KeyId& resultado) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Leitura);
  if (const LONG erro = Begin(transacao, base); erro != ERROR_SUCCESS) return erro;
  bool criada = false;
  return Walk(base, caminho, false, resultado, criada);
}

LONG RegistryStore::CreatePath(KeyId base, std::string_view caminho, bool podeCriar, KeyId& resultado,
                               bool& criada) {
  // A write transaction from the start, even if the key turns out to exist: no other process can
  // create the same key between the lookup and the insertion.
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
  if (const LONG erro = Begin(transacao, base); erro != ERROR_SUCCESS) return erro;
  LONG erro = Walk(base, caminho, podeCriar, resultado, criada);
  // Without the right to create, an existing path still opens; only a missing key is refused, and
  // as a matter of access rather than as not found.
  if (erro == ERROR_FILE_NOT_FOUND && !podeCriar) erro = ERROR_ACCESS_DENIED;
  if (erro != ERROR_SUCCESS) return erro;
  return transacao.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::DeleteKey(KeyId base, std::string_view caminho) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
  if (const LONG erro = Begin(transacao, base); erro != ERROR_SUCCESS) return erro;
  KeyId alvo = 0;
  bool criada = false;
  if (const LONG erro = Walk(base, caminho, false, alvo, criada); erro != ERROR_SUCCESS) return erro;
  if (alvo == base) return ERROR_INVALID_PARAMETER;  // an empty path names no subkey

  // The write transaction already holds the lock, so no other process can add a subkey between
  // this check and the deletion.
  SqliteStatement filhos(*db_, "SELECT 1 FROM reg_key WHERE parent = ? LIMIT 1");
  filhos.Bind(1, alvo);
  switch (filhos.Step()) {
    case SQLITE_DONE: break;
    case SQLITE_ROW: return ERROR_ACCESS_DENIED;
    default: return ERROR_CANTREAD;
  }
  SqliteStatement apagaValores(*db_, "DELETE FROM reg_value WHERE key_id = ?");
  apagaValores.Bind(1, alvo);
  SqliteStatement apagaChave(*db_, "DELETE FROM reg_key WHERE id = ?");
  apagaChave.Bind(1, alvo);
  // Values go first and the key after them; if either fails, neither deletion is committed.
  if (apagaValores.Step() != SQLITE_DONE || apagaChave.Step() != SQLITE_DONE) return ERROR_CANTWRITE;
  return transacao.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::QueryValue(KeyId chave, std::string_view nome, Value& valor) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Leitura);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  SqliteStatement consulta(*db_, "SELECT type, data FROM reg_value WHERE key_id = ? AND folded = ?");
  consulta.Bind(1, chave);
  consulta.BindBlob(2, Dobrado(nome));
  switch (consulta.Step()) {
    // `valor` is filled only when the value is found; on any error it keeps what the caller had in
    // it.
    case SQLITE_ROW:
      valor.tipo = static_cast<DWORD>(consulta.Int64(0));
      valor.dados = consulta.Blob(1);
      return ERROR_SUCCESS;
    case SQLITE_DONE: return ERROR_FILE_NOT_FOUND;
    default: return ERROR_CANTREAD;
  }
}

LONG RegistryStore::SetValue(KeyId chave, std::string_view nome, DWORD tipo, std::string_view dados) {
  if (nome.size() > kMaiorNomeValor) return ERROR_INVALID_PARAMETER;
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  // Rewriting keeps the value's first name and its place in the enumeration.
  SqliteStatement grava(*db_,
                        "INSERT INTO reg_value(key_id, name, folded, type, data) VALUES(?, ?, ?, ?, ?) "
                        "ON CONFLICT(key_id, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  grava.Bind(1, chave);
  grava.BindBlob(2, nome);
  grava.BindBlob(3, Dobrado(nome));
  grava.Bind(4, tipo);
  grava.BindBlob(5, dados);
  // The conflict branch updates the existing row, so its id, which sets the enumeration order,
  // does not change. Setting "Path" and then "PATH" leaves one value, still named "Path", with the
  // newer type and data.
  if (grava.Step() != SQLITE_DONE) return ERROR_CANTWRITE;
  return transacao.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::DeleteValue(KeyId chave, std::string_view nome) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Escrita);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  SqliteStatement apaga(*db_, "DELETE FROM reg_value WHERE key_id = ? AND folded = ?");
  apaga.Bind(1, chave);
  apaga.BindBlob(2, Dobrado(nome));
  if (apaga.Step() != SQLITE_DONE) return ERROR_CANTWRITE;
  // A DELETE that matches no row also ends in SQLITE_DONE, so only the count of changed rows tells
  // a missing value apart.
  if (sqlite3_changes(db_->Handle()) == 0) return ERROR_FILE_NOT_FOUND;
  return transacao.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegistryStore::EnumKey(KeyId chave, DWORD indice, std::string& nome) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Leitura);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  // The index is a position at the time of this call, not a fixed place. Each call has its own
  // transaction, so if the key at index 0 is deleted between calls, the one at index 1 moves to 0.
  SqliteStatement consulta(*db_, "SELECT name FROM reg_key WHERE parent = ? ORDER BY folded LIMIT 1 OFFSET ?");
  consulta.Bind(1, chave);
  consulta.Bind(2, indice);
  switch (consulta.Step()) {
    case SQLITE_ROW: nome = consulta.Blob(0); return ERROR_SUCCESS;
    case SQLITE_DONE: return ERROR_NO_MORE_ITEMS;
    default: return ERROR_CANTREAD;
  }
}

LONG RegistryStore::EnumValue(KeyId chave, DWORD indice, std::string& nome, Value& valor) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Leitura);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  // Ids grow with each new value, so ordering by id gives the order of creation. As with EnumKey,
  // deleting a value shifts the later ones down by one.
  SqliteStatement consulta(*db_,
                           "SELECT name, type, data FROM reg_value WHERE key_id = ? ORDER BY id LIMIT 1 OFFSET ?");
  consulta.Bind(1, chave);
  consulta.Bind(2, indice);
  switch (consulta.Step()) {
    case SQLITE_ROW:
      nome = consulta.Blob(0);
      valor.tipo = static_cast<DWORD>(consulta.Int64(1));
      valor.dados = consulta.Blob(2);
      return ERROR_SUCCESS;
    case SQLITE_DONE: return ERROR_NO_MORE_ITEMS;
    default: return ERROR_CANTREAD;
  }
}

LONG RegistryStore::QueryInfo(KeyId chave, KeyInfo& info) {
  SqliteTransaction transacao(*db_, SqliteTransaction::Tipo::Leitura);
  if (const LONG erro = Begin(transacao, chave); erro != ERROR_SUCCESS) return erro;
  // MAX over no rows is NULL, which COALESCE turns into 0 for a key without subkeys or values.
  // Both queries run in one read transaction, so the figures describe the same moment.
  SqliteStatement chaves(*db_, "SELECT COUNT(*), COALESCE(MAX(length(name)), 0) FROM reg_key WHERE parent = ?");
  chaves.Bind(1, chave);
  SqliteStatement valores(*db_,
                          "SELECT COUNT(*), COALESCE(MAX(length(name)), 0), COALESCE(MAX(length(data)), 0) "
                          "FROM reg_value WHERE key_id = ?");
  valores.Bind(1, chave);
  // A COUNT query yields one row even for an empty key, so anything else is a read failure. `info`
  // is written only after both have succeeded.
  if (chaves.Step() != SQLITE_ROW || valores.Step() != SQLITE_ROW) return ERROR_CANTREAD;
  info.subchaves = static_cast<DWORD>(chaves.Int64(0));
  info.maiorSubchave = static_cast<DWORD>(chaves.Int64(1));
  info.valores = static_cast<DWORD>(valores.Int64(0));
  info.maiorNomeValor = static_cast<DWORD>(valores.Int64(1));
  info.maiorValor = static_cast<DWORD>(valores.Int64(2));
  return ERROR_SUCCESS;
}
