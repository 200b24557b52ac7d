/*
 * Wraps one registry key handle, with typed reads and writes, listing and deletion of its values
 * and subkeys. Opening or creating a key first closes the one held, and the remaining methods work
 * on whatever key is then in m_hChave. The user and machine variants place the subkey under the
 * suite's base key, while the static helpers do one operation through a temporary object on a root
 * given by the caller. Writes and deletions answer Win32 error codes; LeDWORD and LeString answer
 * the caller's default instead of an error.
 */
#include "framework/CChaveRegistro.h"

#include <cstring>
#include <vector>

#include "framework/Caminhos.h"
#include "win32/Environment.h"

namespace {

// Opening a predefined root with an empty subkey can give back the root itself, so Fecha uses this
// test to avoid closing a handle it did not open.
bool EhRaizPredefinida(HKEY chave) {
  for (HKEY raiz : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_PERFORMANCE_DATA,
                    HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
    if (chave == raiz) return true;
  }
  return false;
}

CString NaChaveBase(const char* subchave) { return ConcatenaPath(CHAVE_BASE_SUITE, subchave); }

// The text with its %NAME% references expanded; as it is when that fails.
CString Expande(const CString& texto) {
  // The first call only asks for the size, terminator included.
  const DWORD necessario = ExpandEnvironmentStrings(texto, nullptr, 0);
  if (necessario == 0) return texto;
  std::vector<char> expandido(necessario, '\0');
  const DWORD escrito = ExpandEnvironmentStrings(texto, expandido.data(), necessario);
  // A larger answer means the result outgrew the buffer between the two calls; the unexpanded text
  // is returned rather than a cut one.
  if (escrito == 0 || escrito > necessario) return texto;
  return CString(expandido.data());
}

// Fills `nomes` with `quantidade` names read by `enumera` (index, buffer,
// length in/out); an entry that cannot be read stays empty.
template <typename Enumera>
void ListaNomes(CStringArray& nomes, DWORD quantidade, DWORD maiorNome, Enumera enumera) {
  nomes.RemoveAll();
  // Sized in advance so that each name keeps its index even when another entry fails.
  nomes.SetSize(static_cast<int>(quantidade));
  // The longest name is reported without its terminator, hence the extra byte.
  std::vector<char> nome(maiorNome + 1, '\0');
  for (DWORD indice = 0; indice < quantidade; ++indice) {
    // Set again on every turn because enumera overwrites it with the length of the name just read.
    DWORD tamanho = maiorNome + 1;
    if (enumera(indice, nome.data(), &tamanho) == ERROR_SUCCESS)
      nomes.SetAt(static_cast<int>(indice), CString(nome.data(), static_cast<int>(tamanho)));
  }
}

}  // namespace

// The old key is closed before the new one is tried, so after a failure the object holds no key.
// For the same reason, raiz must not be a key this object itself opened.
LONG CChaveRegistro::Abre(HKEY raiz, const char* subchave, BOOL gravavel) {
  Fecha();
  HKEY chave = nullptr;
  const LONG erro = RegOpenKeyEx(raiz, subchave, 0, gravavel ? (KEY_READ | KEY_WRITE) : KEY_READ, &chave);
  if (erro == ERROR_SUCCESS) m_hChave = chave;
  return erro;
}

// Opens the key when it already exists and creates it otherwise; disposicao tells the two apart
// but is not passed on, so both answer ERROR_SUCCESS.
LONG CChaveRegistro::Cria(HKEY raiz, const char* subchave) {
  Fecha();
  HKEY chave = nullptr;
  DWORD disposicao = 0;
  const LONG erro = RegCreateKeyEx(raiz, subchave, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                   &chave, &disposicao);
  if (erro == ERROR_SUCCESS) m_hChave = chave;
  return erro;
}

LONG CChaveRegistro::AbreUsuario(const char* subchave, BOOL gravavel) {
  return Abre(HKEY_CURRENT_USER, NaChaveBase(subchave), gravavel);
}

LONG CChaveRegistro::AbreMaquina(const char* subchave, BOOL gravavel) {
  return Abre(HKEY_LOCAL_MACHINE, NaChaveBase(subchave), gravavel);
}

LONG CChaveRegistro::CriaUsuario(const char* subchave) { return Cria(HKEY_CURRENT_USER, NaChaveBase(subchave)); }

LONG CChaveRegistro::CriaMaquina(const char* subchave) { return Cria(HKEY_LOCAL_MACHINE, NaChaveBase(subchave)); }

void CChaveRegistro::Fecha() {
  if (m_hChave != nullptr && !EhRaizPredefinida(m_hChave)) RegCloseKey(m_hChave);
  m_hChave = nullptr;
}

// 0 means either no subkeys or a failed query, for example with no key open.
DWORD CChaveRegistro::QuantidadeSubchaves() const {
  DWORD quantidade = 0;
  if (RegQueryInfoKey(m_hChave, nullptr, nullptr, nullptr, &quantidade, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS)
    return 0;
  return quantidade;
}

DWORD CChaveRegistro::QuantidadeValores() const {
  DWORD quantidade = 0;
  if (RegQueryInfoKey(m_hChave, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &quantidade, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS)
    return 0;
  return quantidade;
}

// The count and the longest name come from one query and size the list and its buffer. When the
// query fails the list is emptied, so names from an earlier call do not remain.
void CChaveRegistro::ListaSubchaves(CStringArray& nomes) const {
  DWORD quantidade = 0;
  DWORD maiorNome = 0;
  if (RegQueryInfoKey(m_hChave, nullptr, nullptr, nullptr, &quantidade, &maiorNome, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    nomes.RemoveAll();
    return;
  }
  ListaNomes(nomes, quantidade, maiorNome, [this](DWORD indice, char* nome, DWORD* tamanho) {
    return RegEnumKeyEx(m_hChave, indice, nome, tamanho, nullptr, nullptr, nullptr, nullptr);
  });
}

// Works as ListaSubchaves does, with the value count and the longest value name.
void CChaveRegistro::ListaValores(CStringArray& nomes) const {
  DWORD quantidade = 0;
  DWORD maiorNome = 0;
  if (RegQueryInfoKey(m_hChave, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &quantidade, &maiorNome,
                      nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    nomes.RemoveAll();
    return;
  }
  ListaNomes(nomes, quantidade, maiorNome, [this](DWORD indice, char* nome, DWORD* tamanho) {
    return RegEnumValue(m_hChave, indice, nome, tamanho, nullptr, nullptr, nullptr, nullptr);
  });
}

LONG CChaveRegistro::ApagaSubchave(const char* nome) { return RegDeleteKey(m_hChave, nome); }

LONG CChaveRegistro::ApagaValor(const char* nome) { return RegDeleteValue(m_hChave, nome); }

// Names are collected before anything is deleted, because each deletion would shift the indexes of
// an enumeration in progress. An error does not stop the loop: results 0, 5, 2 delete what they
// can and answer 5.
LONG CChaveRegistro::ApagaValores() {
  CStringArray nomes;
  ListaValores(nomes);
  LONG primeiroErro = ERROR_SUCCESS;
  for (int indice = 0; indice < nomes.GetSize(); ++indice) {
    const LONG erro = ApagaValor(nomes[indice]);
    if (primeiroErro == ERROR_SUCCESS) primeiroErro = erro;
  }
  return primeiroErro;
}

// The type is not checked, only the room: data longer than 4 bytes does not fit and gives padrao,
// as a missing value does.
DWORD CChaveRegistro::LeDWORD(const char* nome, DWORD padrao) const {
  DWORD valor = 0;
  DWORD tamanho = sizeof valor;
  if (RegQueryValueEx(m_hChave, nome, nullptr, nullptr, reinterpret_cast<BYTE*>(&valor), &tamanho) != ERROR_SUCCESS)
    return padrao;
  return valor;
}

CString CChaveRegistro::LeString(const char* nome, const char* padrao, BOOL expande) const {
  DWORD tipo = REG_NONE;
  DWORD tamanho = 0;
  if (RegQueryValueEx(m_hChave, nome, nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS) return CString(padrao);
  // Stored text may lack its terminator, so one byte more is reserved: "abc" stored as 3 bytes
  // gets a buffer of 4.
  std::vector<char> dados(tamanho + 1, '\0');
  // If the value grew after the size was asked, this call fails and the default is returned.
  if (RegQueryValueEx(m_hChave, nome, nullptr, &tipo, reinterpret_cast<BYTE*>(dados.data()), &tamanho) !=
      ERROR_SUCCESS)
    return CString(padrao);
  // tamanho now holds the bytes really read, which may be fewer than first reported. The text then
  // ends at its first zero byte, so a list of strings yields just its first one.
  dados[tamanho] = '\0';
  const CString texto(dados.data());
  return tipo == REG_EXPAND_SZ && expande ? Expande(texto) : texto;
}

// A failure answers 0, which is also the value of REG_NONE, so the two cannot be told apart.
DWORD CChaveRegistro::TipoValor(const char* nome) const {
  DWORD tipo = REG_NONE;
  if (RegQueryValueEx(m_hChave, nome, nullptr, &tipo, nullptr, nullptr) != ERROR_SUCCESS) return 0;
  return tipo;
}

// On entry tamanho holds the room in dados and on return the size of the value; a null dados asks
// for the size alone.
LONG CChaveRegistro::LeBinario(const char* nome, BYTE* dados, DWORD* tamanho) const {
  return RegQueryValueEx(m_hChave, nome, nullptr, nullptr, dados, tamanho);
}

LONG CChaveRegistro::Grava(const char* nome, DWORD tipo, const BYTE* dados, DWORD tamanho) {
  return RegSetValueEx(m_hChave, nome, 0, tipo, dados, tamanho);
}

// When PulaVazio answers true for a zero, nothing is written and a value already stored stays as
// it was, yet the result is ERROR_SUCCESS. GravaString and GravaBinario treat empty data the same
// way.
LONG CChaveRegistro::GravaDWORD(const char* nome, DWORD valor) {
  if (PulaVazio(valor == 0)) return ERROR_SUCCESS;
  return Grava(nome, REG_DWORD, reinterpret_cast<const BYTE*>(&valor), sizeof valor);
}

LONG CChaveRegistro::GravaString(const char* nome, const char* texto) {
  const char* const conteudo = texto == nullptr ? "" : texto;
  if (PulaVazio(*conteudo == '\0')) return ERROR_SUCCESS;
  // The terminator is stored too, so "abc" takes 4 bytes.
  return Grava(nome, REG_SZ, reinterpret_cast<const BYTE*>(conteudo), static_cast<DWORD>(std::strlen(conteudo) + 1));
}

LONG CChaveRegistro::GravaBinario(const char* nome, const BYTE* dados, DWORD tamanho) {
  if (PulaVazio(tamanho == 0)) return ERROR_SUCCESS;
  return Grava(nome, REG_BINARY, dados, tamanho);
}

// Hands the key over to the caller, who must now close it; a later Fecha on this object finds
// nothing to close.
HKEY CChaveRegistro::Desanexa() {
  HKEY const chave = m_hChave;
  m_hChave = nullptr;
  return chave;
}

// The key is created before the text is looked at, so it exists afterwards even when GravaString
// skips an empty text.
LONG CChaveRegistro::GravaStringEm(HKEY raiz, const char* subchave, const char* nome, const char* texto) {
  CChaveRegistro chave;
  if (const LONG erro = chave.Cria(raiz, subchave); erro != ERROR_SUCCESS) return erro;
  return chave.GravaString(nome, texto);
}

LONG CChaveRegistro::GravaDWORDEm(HKEY raiz, const char* subchave, const char* nome, DWORD valor) {
  CChaveRegistro chave;
  if (const LONG erro = chave.Cria(raiz, subchave); erro != ERROR_SUCCESS) return erro;
  return chave.GravaDWORD(nome, valor);
}

CString CChaveRegistro::LeStringDe(HKEY raiz, const char* subchave, const char* nome, const char* padrao,
                                   BOOL expande) {
  CChaveRegistro chave;
  // The result can be ignored: after a failed opening the key is null, the query on it fails and
  // LeString answers padrao.
  chave.Abre(raiz, subchave, FALSE);
  return chave.LeString(nome, padrao, expande);
}

DWORD CChaveRegistro::LeDWORDDe(HKEY raiz, const char* subchave, const char* nome, DWORD padrao) {
  CChaveRegistro chave;
  chave.Abre(raiz, subchave, FALSE);
  return chave.LeDWORD(nome, padrao);
}

// Opens rather than creates, so deleting from a missing key answers the opening error and leaves
// no new key behind.
LONG CChaveRegistro::ApagaValorDe(HKEY raiz, const char* subchave, const char* nome) {
  CChaveRegistro chave;
  if (const LONG erro = chave.Abre(raiz, subchave, TRUE); erro != ERROR_SUCCESS) return erro;
  return chave.ApagaValor(nome);
}
