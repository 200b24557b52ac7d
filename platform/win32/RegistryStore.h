// The SQLite file behind the registry calls: keys as rows under their parent,
// values as typed blobs of their key. Names keep the case they were created
// with and are matched through their upper-case form (Windows-1252).
//
// Several processes may use one file at once: it runs in WAL mode with a busy
// timeout, and every change is one write transaction taken up front, so
// concurrent writers wait for each other instead of losing work. Opening a
// store that has its tables and finding a root it has only read it.
//
// The file is named by TRAVESSOL_REGISTRO; when that is unset it is
// $HOME/.travessol/registro.sqlite3. Missing folders are created private
// (0700) and a new file is private (0600).
//
//   auto store = RegistryStore::Open(RegistryStore::PathFromEnvironment());
//   RegistryStore::KeyId raiz = 0, chave = 0;
//   bool criada = false;
//   store->Root("HKEY_LOCAL_MACHINE", raiz);
//   store->CreatePath(raiz, "SOFTWARE\\Travessol", true, chave, criada);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

class RegistryStore {
 public:
  using KeyId = std::int64_t;

  struct Value {
    DWORD tipo = 0;
    std::string dados;
  };

  // Counts and longest sizes of a key (names in chars, data in bytes).
  struct KeyInfo {
    DWORD subchaves = 0;
    DWORD maiorSubchave = 0;
    DWORD valores = 0;
    DWORD maiorNomeValor = 0;
    DWORD maiorValor = 0;
  };

  // Longest key name and value name accepted.
  static constexpr std::size_t kMaiorNomeChave = 255;
  static constexpr std::size_t kMaiorNomeValor = 16383;

  // The file to use: TRAVESSOL_REGISTRO, or the per-user default.
  static std::string PathFromEnvironment();

  // Opens (creating when missing) the store; null when the file cannot be
  // opened or prepared.
  static std::unique_ptr<RegistryStore> Open(const std::string& caminho);

  // Every call below answers a Win32 error code. A key id whose key has been
  // deleted answers ERROR_KEY_DELETED.

  // The top-level key of a predefined root, created on first use.
  LONG Root(const std::string& nome, KeyId& id);

  // `caminho` is backslash-separated; empty opens `base` itself.
  LONG OpenPath(KeyId base, std::string_view caminho, KeyId& resultado);
  // Creates every missing key of the path when `podeCriar`; a missing key
  // without it answers ERROR_ACCESS_DENIED. `criada` tells whether the last
  // key was new.
  LONG CreatePath(KeyId base, std::string_view caminho, bool podeCriar, KeyId& resultado, bool& criada);
  // Deletes the key at the path with its values; a key with subkeys answers
  // ERROR_ACCESS_DENIED.
  LONG DeleteKey(KeyId base, std::string_view caminho);

  LONG QueryValue(KeyId chave, std::string_view nome, Value& valor);
  LONG SetValue(KeyId chave, std::string_view nome, DWORD tipo, std::string_view dados);
  LONG DeleteValue(KeyId chave, std::string_view nome);

  // Subkeys by upper-case name; values in creation order. Past the end:
  // ERROR_NO_MORE_ITEMS.
  LONG EnumKey(KeyId chave, DWORD indice, std::string& nome);
  LONG EnumValue(KeyId chave, DWORD indice, std::string& nome, Value& valor);
  LONG QueryInfo(KeyId chave, KeyInfo& info);

  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

 private:
  explicit RegistryStore(std::unique_ptr<SqliteDb> db);
  bool PrepareSchema() const;
  bool SetWalMode() const;
  bool HasSchema() const;
  LONG CheckKey(KeyId chave) const;
  // The transaction started and the key still there.
  LONG Begin(const SqliteTransaction& transacao, KeyId chave) const;
  LONG FindChild(KeyId pai, std::string_view nome, KeyId& filho) const;
  LONG Walk(KeyId base, std::string_view caminho, bool criar, KeyId& resultado, bool& criada);

  std::unique_ptr<SqliteDb> db_;
  std::map<std::string, KeyId> raizes_;
};
