/*
 * Walks a registry script's tree of keys to write it or take it away. Writing goes parent first,
 * since each child is created under its parent's open handle, and stops at the first error.
 * Removal goes on past errors and answers the first one. Both lean on ApagaChaveInteira, which
 * empties a key depth first before deleting it.
 */
#include "reportserver/server/ScriptRegistro.h"

#include "reportserver/server/ChaveRegistro.h"
#include "win32/ChaveAberta.h"

namespace {

constexpr std::string_view kModulo = "%MODULE%";

// ERROR_SUCCESS gives S_OK; ERROR_ACCESS_DENIED (5) gives 0x80070005.
HRESULT ResultadoRegistro(LONG erro) { return HRESULT_FROM_WIN32(static_cast<DWORD>(erro)); }

std::string Substitui(std::string texto, std::string_view modulo)
{
  // The search resumes after the inserted path, so a path that itself holds "%MODULE%" is not
  // expanded again without end.
  for (std::size_t onde = texto.find(kModulo); onde != std::string::npos;
       onde = texto.find(kModulo, onde + modulo.size()))
    texto.replace(onde, kModulo.size(), modulo);
  return texto;
}

LONG AplicaChave(HKEY pai, const ChaveScript& chave, std::string_view modulo)
{
  // Must come before the create, so that no old value or subkey survives under the new key.
  if (chave.remocao == Remocao::ForceRemove) {
    if (const LONG erro = ApagaChaveInteira(pai, chave.nome); erro != ERROR_SUCCESS)
      return erro;
  }
  HKEY aberta = nullptr;
  if (const LONG erro = RegCreateKeyExA(pai, chave.nome.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &aberta, nullptr);
      erro != ERROR_SUCCESS)
    return erro;
  const ChaveAberta propria(aberta);
  // Without a default text, one already in an existing key stays untouched.
  if (chave.padrao) {
    if (const LONG erro = GravaTextoRegistro(aberta, nullptr, Substitui(*chave.padrao, modulo));
        erro != ERROR_SUCCESS)
      return erro;
  }
  for (const ValorScript& valor : chave.valores) {
    if (const LONG erro = GravaTextoRegistro(aberta, valor.nome.c_str(), Substitui(valor.texto, modulo));
        erro != ERROR_SUCCESS)
      return erro;
  }
  for (const ChaveScript& filha : chave.filhas) {
    if (const LONG erro = AplicaChave(aberta, filha, modulo); erro != ERROR_SUCCESS)
      return erro;
  }
  return ERROR_SUCCESS;
}

LONG RemoveChave(HKEY pai, const ChaveScript& chave)
{
  // Normal and ForceRemove keys go whole, with subkeys the script never named; only NoRemove keys
  // are opened and walked.
  if (chave.remocao != Remocao::NoRemove)
    return ApagaChaveInteira(pai, chave.nome);
  HKEY aberta = nullptr;
  const LONG erro = RegOpenKeyExA(pai, chave.nome.c_str(), 0, KEY_ALL_ACCESS, &aberta);
  if (erro == ERROR_FILE_NOT_FOUND)
    return ERROR_SUCCESS;
  if (erro != ERROR_SUCCESS)
    return erro;
  const ChaveAberta propria(aberta);
  // A failing child does not keep its siblings from being removed.
  LONG primeiro = ERROR_SUCCESS;
  for (const ChaveScript& filha : chave.filhas) {
    const LONG resultado = RemoveChave(aberta, filha);
    if (primeiro == ERROR_SUCCESS)
      primeiro = resultado;
  }
  return primeiro;
}

}  // namespace

LONG ApagaChaveInteira(HKEY pai, const std::string& nome)
{
  HKEY aberta = nullptr;
  const LONG erro = RegOpenKeyExA(pai, nome.c_str(), 0, KEY_ALL_ACCESS, &aberta);
  if (erro == ERROR_FILE_NOT_FOUND)
    return ERROR_SUCCESS;
  if (erro != ERROR_SUCCESS)
    return erro;
  {
    // The inner block ends this owner before the key itself is deleted below.
    const ChaveAberta propria(aberta);
    // Room for the longest key name, 255 characters, and its terminator.
    char filha[256];
    // Always the first subkey: each one is gone before the next is asked.
    while (RegEnumKeyA(aberta, 0, filha, sizeof filha) == ERROR_SUCCESS) {
      if (const LONG resultado = ApagaChaveInteira(aberta, filha); resultado != ERROR_SUCCESS)
        return resultado;
    }
  }
  return RegDeleteKeyA(pai, nome.c_str());
}

HRESULT AplicaScript(const ScriptRegistro& script, std::string_view modulo)
{
  // Keys written before a failure stay; nothing is rolled back.
  for (const ChaveScript& chave : script.chaves) {
    if (const LONG erro = AplicaChave(script.raiz, chave, modulo); erro != ERROR_SUCCESS)
      return ResultadoRegistro(erro);
  }
  return S_OK;
}

HRESULT RemoveScript(const ScriptRegistro& script)
{
  LONG primeiro = ERROR_SUCCESS;
  for (const ChaveScript& chave : script.chaves) {
    const LONG resultado = RemoveChave(script.raiz, chave);
    if (primeiro == ERROR_SUCCESS)
      primeiro = resultado;
  }
  return ResultadoRegistro(primeiro);
}
