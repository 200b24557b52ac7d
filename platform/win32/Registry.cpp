/*
 * Implements the Win32 registry calls by checking the arguments, resolving the handle and leaving
 * the work to a RegistryStore. Except for RegCloseKey, which asks the session directly, the calls
 * run through NaChave: it enters the session, demands the rights needed and runs the operation on
 * the key found. Opening and creating then ask the session for a new handle that carries the
 * requested rights. Names and values go back through shared copying helpers, so the buffer rules
 * are the same for querying and enumerating. Results are returned as codes, not through the last
 * error.
 */
#include "win32/Registry.h"

#include <cstring>
#include <string>
#include <string_view>

#include "win32/RegistrySession.h"
#include "win32/RegistryStore.h"

namespace {

using KeyId = RegistryStore::KeyId;

// A null name and an empty one mean the same from here on. The view borrows the caller's text.
std::string_view Texto(LPCSTR texto) { return texto == nullptr ? std::string_view() : std::string_view(texto); }

// Copies a name with its terminator when it fits in `tamanho` chars; the
// length comes back without the terminator.
LONG CopiaNome(const std::string& nome, LPSTR destino, DWORD& tamanho) {
  // "Soft" needs 5 chars: with 5 it is copied and `tamanho` becomes 4, with 4 the answer is
  // ERROR_MORE_DATA and neither the buffer nor the size is touched.
  if (nome.size() + 1 > tamanho) return ERROR_MORE_DATA;
  std::memcpy(destino, nome.c_str(), nome.size() + 1);
  tamanho = static_cast<DWORD>(nome.size());
  return ERROR_SUCCESS;
}

// Hands a value to the caller: the type, the size alone when `dados` is null,
// the bytes when they fit, else ERROR_MORE_DATA with the size needed.
LONG EntregaValor(const RegistryStore::Value& valor, LPDWORD tipo, LPBYTE dados, LPDWORD tamanho) {
  // Set before the size check, so the caller learns the type even when the bytes do not fit.
  if (tipo != nullptr) *tipo = valor.tipo;
  // Callers have already refused a data buffer without a size, so no bytes were asked for here.
  if (tamanho == nullptr) return ERROR_SUCCESS;
  const auto necessario = static_cast<DWORD>(valor.dados.size());
  if (dados != nullptr) {
    // For a 10-byte value and a buffer of 4, the size becomes 10 and nothing is copied; the caller
    // can retry with that much room. The stored bytes are handed over as they are, with no
    // terminator added.
    if (*tamanho < necessario) {
      *tamanho = necessario;
      return ERROR_MORE_DATA;
    }
    std::memcpy(dados, valor.dados.data(), necessario);
  }
  *tamanho = necessario;
  return ERROR_SUCCESS;
}

// Classes are not kept: an asked-for class comes back empty.
LONG ClasseVazia(LPSTR classe, LPDWORD tamanhoClasse) {
  if (classe == nullptr) {
    if (tamanhoClasse != nullptr) *tamanhoClasse = 0;
    return ERROR_SUCCESS;
  }
  if (tamanhoClasse == nullptr) return ERROR_INVALID_PARAMETER;
  // Even an empty class needs room for its terminator.
  if (*tamanhoClasse == 0) return ERROR_MORE_DATA;
  classe[0] = '\0';
  *tamanhoClasse = 0;
  return ERROR_SUCCESS;
}

// Runs `operacao(sessao, store, id)` on the key behind `chave` when the
// handle holds every right of `acesso`.
template <class Operacao>
LONG NaChave(HKEY chave, REGSAM acesso, Operacao&& operacao) {
  // The guard lives until this function returns, so the whole operation runs inside the session.
  // Operations use the guard they receive instead of entering again.
  auto sessao = RegistrySession::Process().Enter();
  RegistryStore* store = nullptr;
  KeyId id = 0;
  // On an unknown handle or a missing right the operation does not run. An `acesso` of 0 demands
  // no right and just resolves the handle.
  if (const LONG erro = sessao.Resolve(chave, acesso, store, id); erro != ERROR_SUCCESS) return erro;
  return operacao(sessao, *store, id);
}

LONG AbreChave(HKEY chave, LPCSTR subchave, REGSAM acesso, PHKEY resultado) {
  if (resultado == nullptr) return ERROR_INVALID_PARAMETER;
  *resultado = nullptr;
  // The parent needs no particular right; `acesso` is attached to the new handle and applies to
  // later calls on it. The result was set to null beforehand, so a failure leaves no stale handle
  // with the caller.
  return NaChave(chave, 0, [&](RegistrySession::Guard& sessao, RegistryStore& store, KeyId base) -> LONG {
    KeyId id = 0;
    if (const LONG erro = store.OpenPath(base, Texto(subchave), id); erro != ERROR_SUCCESS) return erro;
    *resultado = sessao.NewHandle(id, acesso);
    return ERROR_SUCCESS;
  });
}

// RegOpenKeyA and RegCreateKeyA with no subkey answer the handle given.
LONG MesmaChave(HKEY chave, PHKEY resultado) {
  if (resultado == nullptr) return ERROR_INVALID_PARAMETER;
  *resultado = nullptr;
  // The handle is resolved just to reject an invalid one. No new handle is made, so the caller
  // ends up with two variables naming the same one.
  return NaChave(chave, 0, [&](RegistrySession::Guard&, RegistryStore&, KeyId) -> LONG {
    *resultado = chave;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LONG RegOpenKeyA(HKEY chave, LPCSTR subchave, PHKEY resultado) {
  if (Texto(subchave).empty()) return MesmaChave(chave, resultado);
  return AbreChave(chave, subchave, KEY_ALL_ACCESS, resultado);
}

// Has no shortcut for an empty subkey, unlike RegOpenKeyA: the empty path goes to the store, and
// on success the caller gets a separate handle with the rights asked for.
LONG RegOpenKeyExA(HKEY chave, LPCSTR subchave, DWORD /*opcoes*/, REGSAM acesso, PHKEY resultado) {
  return AbreChave(chave, subchave, acesso, resultado);
}

LONG RegCreateKeyA(HKEY chave, LPCSTR subchave, PHKEY resultado) {
  if (Texto(subchave).empty()) return MesmaChave(chave, resultado);
  return RegCreateKeyExA(chave, subchave, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, resultado,
                         nullptr);
}

LONG RegCreateKeyExA(HKEY chave, LPCSTR subchave, DWORD /*reservado*/, LPSTR /*classe*/, DWORD opcoes,
                     REGSAM acesso, const void* /*seguranca*/, PHKEY resultado, LPDWORD disposicao) {
  // A null subkey is refused here, while an empty one goes on to the store.
  if (resultado == nullptr || subchave == nullptr) return ERROR_INVALID_PARAMETER;
  *resultado = nullptr;
  if (opcoes != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;  // the store keeps everything
  return NaChave(chave, 0, [&](RegistrySession::Guard& sessao, RegistryStore& store, KeyId base) -> LONG {
    // Passed to the store as a flag instead of being demanded through NaChave, so a handle without
    // this right is not turned away before the store has seen whether the key exists.
    const bool podeCriar = (sessao.Rights(chave) & KEY_CREATE_SUB_KEY) != 0;
    KeyId id = 0;
    bool criada = false;
    if (const LONG erro = store.CreatePath(base, subchave, podeCriar, id, criada); erro != ERROR_SUCCESS) return erro;
    *resultado = sessao.NewHandle(id, acesso);
    // Written on success alone, so after an error the caller's variable is unchanged.
    if (disposicao != nullptr) *disposicao = criada ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

// The temporary guard lasts until the end of the statement, so the close happens inside the
// session.
LONG RegCloseKey(HKEY chave) { return RegistrySession::Process().Enter().Close(chave); }

LONG RegQueryValueExA(HKEY chave, LPCSTR nome, LPDWORD reservado, LPDWORD tipo, LPBYTE dados, LPDWORD tamanho) {
  if (reservado != nullptr || (dados != nullptr && tamanho == nullptr)) return ERROR_INVALID_PARAMETER;
  return NaChave(chave, KEY_QUERY_VALUE, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    // Read into a local first, so when the query fails none of the caller's outputs has been
    // changed.
    RegistryStore::Value valor;
    if (const LONG erro = store.QueryValue(id, Texto(nome), valor); erro != ERROR_SUCCESS) return erro;
    return EntregaValor(valor, tipo, dados, tamanho);
  });
}

LONG RegSetValueExA(HKEY chave, LPCSTR nome, DWORD /*reservado*/, DWORD tipo, const BYTE* dados, DWORD tamanho) {
  // Null data with size 0 is allowed and stores an empty value.
  if (dados == nullptr && tamanho != 0) return ERROR_INVALID_PARAMETER;
  return NaChave(chave, KEY_SET_VALUE, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    // The view carries an explicit length, so zero bytes inside the data are kept and a text value
    // is stored with a terminator just when the caller counted it.
    const std::string_view bytes(reinterpret_cast<const char*>(dados), dados == nullptr ? 0 : tamanho);
    return store.SetValue(id, Texto(nome), tipo, bytes);
  });
}

LONG RegDeleteValueA(HKEY chave, LPCSTR nome) {
  // Deleting a value asks for the same right as setting one.
  return NaChave(chave, KEY_SET_VALUE, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    return store.DeleteValue(id, Texto(nome));
  });
}

LONG RegDeleteKeyA(HKEY chave, LPCSTR subchave) {
  // An empty subkey would name the handle's own key, which this call does not delete.
  if (Texto(subchave).empty()) return ERROR_INVALID_PARAMETER;
  // As on Windows, the right to delete belongs to the subkey, not to the
  // handle of its parent.
  return NaChave(chave, 0, [&](RegistrySession::Guard&, RegistryStore& store, KeyId base) -> LONG {
    return store.DeleteKey(base, subchave);
  });
}

LONG RegEnumKeyA(HKEY chave, DWORD indice, LPSTR nome, DWORD tamanhoNome) {
  // `tamanhoNome` is this function's own copy, so the length written back does not reach the
  // caller.
  return RegEnumKeyExA(chave, indice, nome, &tamanhoNome, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumKeyExA(HKEY chave, DWORD indice, LPSTR nome, LPDWORD tamanhoNome, LPDWORD reservado, LPSTR classe,
                   LPDWORD tamanhoClasse, void* /*ultimaEscrita*/) {
  if (nome == nullptr || tamanhoNome == nullptr || reservado != nullptr) return ERROR_INVALID_PARAMETER;
  return NaChave(chave, KEY_ENUMERATE_SUB_KEYS, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    std::string texto;
    if (const LONG erro = store.EnumKey(id, indice, texto); erro != ERROR_SUCCESS) return erro;
    // Success replaces the buffer size with the name's length, so a loop over the indexes must set
    // it again before each call.
    if (const LONG erro = CopiaNome(texto, nome, *tamanhoNome); erro != ERROR_SUCCESS) return erro;
    return ClasseVazia(classe, tamanhoClasse);
  });
}

LONG RegEnumValueA(HKEY chave, DWORD indice, LPSTR nome, LPDWORD tamanhoNome, LPDWORD reservado, LPDWORD tipo,
                   LPBYTE dados, LPDWORD tamanhoDados) {
  if (nome == nullptr || tamanhoNome == nullptr || reservado != nullptr) return ERROR_INVALID_PARAMETER;
  if (dados != nullptr && tamanhoDados == nullptr) return ERROR_INVALID_PARAMETER;
  return NaChave(chave, KEY_QUERY_VALUE, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    std::string texto;
    RegistryStore::Value valor;
    if (const LONG erro = store.EnumValue(id, indice, texto, valor); erro != ERROR_SUCCESS) return erro;
    // The name is copied before the value. When the data buffer is too small, ERROR_MORE_DATA
    // therefore comes back with the name and its length already written, and both sizes need
    // setting again before a retry.
    if (const LONG erro = CopiaNome(texto, nome, *tamanhoNome); erro != ERROR_SUCCESS) return erro;
    return EntregaValor(valor, tipo, dados, tamanhoDados);
  });
}

LONG RegQueryInfoKeyA(HKEY chave, LPSTR classe, LPDWORD tamanhoClasse, LPDWORD reservado, LPDWORD subchaves,
                      LPDWORD maiorSubchave, LPDWORD maiorClasse, LPDWORD valores, LPDWORD maiorNomeValor,
                      LPDWORD maiorValor, LPDWORD tamanhoSeguranca, void* /*ultimaEscrita*/) {
  if (reservado != nullptr) return ERROR_INVALID_PARAMETER;
  return NaChave(chave, KEY_QUERY_VALUE, [&](RegistrySession::Guard&, RegistryStore& store, KeyId id) -> LONG {
    RegistryStore::KeyInfo info;
    if (const LONG erro = store.QueryInfo(id, info); erro != ERROR_SUCCESS) return erro;
    // Comes before the counts, so a class buffer with no room ends the call without any of them
    // being written.
    if (const LONG erro = ClasseVazia(classe, tamanhoClasse); erro != ERROR_SUCCESS) return erro;
    // Each of these outputs is optional; a null pointer skips it.
    const auto entrega = [](LPDWORD destino, DWORD valor) {
      if (destino != nullptr) *destino = valor;
    };
    entrega(subchaves, info.subchaves);
    entrega(maiorSubchave, info.maiorSubchave);
    // Agrees with ClasseVazia: no class is stored, so the longest has length 0.
    entrega(maiorClasse, 0);
    entrega(valores, info.valores);
    entrega(maiorNomeValor, info.maiorNomeValor);
    entrega(maiorValor, info.maiorValor);
    entrega(tamanhoSeguranca, 0);
    return ERROR_SUCCESS;
  });
}
