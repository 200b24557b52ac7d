// The process's side of the registry: the store, opened on first use, and
// the table of open key handles. Each handle remembers its key and the
// access it was opened with. One lock serialises the calls of all threads.
//
//   auto sessao = RegistrySession::Process().Enter();
//   RegistryStore* store = nullptr;
//   RegistryStore::KeyId chave = 0;
//   if (sessao.Resolve(HKEY_LOCAL_MACHINE, KEY_QUERY_VALUE, store, chave) == ERROR_SUCCESS) ...
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "win32/Registry.h"
#include "win32/RegistryStore.h"

class RegistrySession {
 public:
  static RegistrySession& Process();

  // The session held under its lock for the length of one call.
  class Guard {
   public:
    explicit Guard(RegistrySession& sessao);

    // The store and key behind `chave`, when the handle holds every right
    // of `acessoNecessario` (ERROR_ACCESS_DENIED otherwise). Predefined
    // roots hold all rights. Opens the store on first use.
    LONG Resolve(HKEY chave, REGSAM acessoNecessario, RegistryStore*& store, RegistryStore::KeyId& id);
    // The rights `chave` was opened with (0 for an unknown handle).
    REGSAM Rights(HKEY chave) const;
    HKEY NewHandle(RegistryStore::KeyId id, REGSAM acesso);
    LONG Close(HKEY chave);

   private:
    RegistrySession& sessao_;
    std::unique_lock<std::mutex> trava_;
  };

  Guard Enter() { return Guard(*this); }

  // Closes the store and forgets every open handle, so the next call opens
  // the file TRAVESSOL_REGISTRO names then. For tests.
  void Reset();

 private:
  struct ChaveAberta {
    RegistryStore::KeyId id;
    REGSAM acesso;
  };

  std::mutex mutex_;
  std::unique_ptr<RegistryStore> store_;
  std::map<std::uintptr_t, ChaveAberta> abertas_;
  std::uintptr_t proximo_ = 0;  // never reused, even across Reset()
};
