/*
 * Turns an HKEY into the store and key id that a registry call works on. Process() hands out the
 * single session, and a Guard holds its mutex_ from construction to destruction, so the Guard's
 * methods use abertas_, store_ and proximo_ without locking again. The mutex is not recursive: a
 * thread that holds a Guard must not call Enter() or Reset(). Resolve leads from handle to key id,
 * while NewHandle and Close add and drop the table's entries.
 */
#include "win32/RegistrySession.h"

#include <array>
#include <string>

namespace {

struct Raiz {
  HKEY chave;
  const char* nome;  // null: a root that holds nothing here
};

const std::array<Raiz, 7>& Raizes() {
  static const std::array<Raiz, 7> raizes{{
      {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
      {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
      {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
      {HKEY_USERS, "HKEY_USERS"},
      {HKEY_PERFORMANCE_DATA, nullptr},
      {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
      {HKEY_DYN_DATA, nullptr},
  }};
  return raizes;
}

const Raiz* AchaRaiz(HKEY chave) {
  for (const Raiz& raiz : Raizes())
    if (raiz.chave == chave) return &raiz;
  return nullptr;
}

std::uintptr_t Valor(HKEY chave) { return reinterpret_cast<std::uintptr_t>(chave); }

}  // namespace

RegistrySession& RegistrySession::Process() {
  static RegistrySession sessao;
  return sessao;
}

void RegistrySession::Reset() {
  const std::lock_guard trava(mutex_);
  abertas_.clear();
  store_.reset();
}

RegistrySession::Guard::Guard(RegistrySession& sessao) : sessao_(sessao), trava_(sessao.mutex_) {}

REGSAM RegistrySession::Guard::Rights(HKEY chave) const {
  if (const Raiz* raiz = AchaRaiz(chave)) return raiz->nome != nullptr ? KEY_ALL_ACCESS : 0;
  const auto aberta = sessao_.abertas_.find(Valor(chave));
  return aberta == sessao_.abertas_.end() ? 0 : aberta->second.acesso;
}

LONG RegistrySession::Guard::Resolve(HKEY chave, REGSAM acessoNecessario, RegistryStore*& store,
                                     RegistryStore::KeyId& id) {
  const Raiz* raiz = AchaRaiz(chave);
  const auto aberta = sessao_.abertas_.find(Valor(chave));
  // Tested before the rights, because Rights answers 0 for an unknown handle too and the caller
  // would then see ERROR_ACCESS_DENIED.
  if (raiz != nullptr ? raiz->nome == nullptr : aberta == sessao_.abertas_.end()) return ERROR_INVALID_HANDLE;
  if ((Rights(chave) & acessoNecessario) != acessoNecessario) return ERROR_ACCESS_DENIED;

  if (!sessao_.store_) {
    sessao_.store_ = RegistryStore::Open(RegistryStore::PathFromEnvironment());
    // store_ stays null after a failed open, so the next call tries again.
    if (!sessao_.store_) return ERROR_CANTOPEN;
  }
  store = sessao_.store_.get();
  if (raiz == nullptr) {
    id = aberta->second.id;
    return ERROR_SUCCESS;
  }
  return store->Root(raiz->nome, id);
}

HKEY RegistrySession::Guard::NewHandle(RegistryStore::KeyId id, REGSAM acesso) {
  std::uintptr_t valor = 0;
  do {
    // Handles run 0x1000, 0x1004, 0x1008 and so on. On reaching 0x80000000 the loop skips the
    // roots in its way, 0x80000000 and 0x80000004, and gives 0x80000008.
    valor = 0x1000 + 4 * sessao_.proximo_++;
  } while (AchaRaiz(reinterpret_cast<HKEY>(valor)) != nullptr);
  sessao_.abertas_.emplace(valor, ChaveAberta{id, acesso});
  return reinterpret_cast<HKEY>(valor);
}

LONG RegistrySession::Guard::Close(HKEY chave) {
  if (AchaRaiz(chave) != nullptr) return ERROR_SUCCESS;
  return sessao_.abertas_.erase(Valor(chave)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
