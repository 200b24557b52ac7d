/*
 * Checks GetCaminhoServidorLocal against registry keys built for each row of a table. Grava turns
 * a Registro into keys under HKEY_CLASSES_ROOT while a TemporaryRegistry is in scope, and the
 * query then runs before that object is destroyed. Across the rows the answer is TRUE when the
 * class found through the name has a "_LocalServer32" subkey and no "LocalServer32" beside it.
 */
#include "framework/CaminhoServidorLocal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "win32/TemporaryRegistry.h"

namespace {

constexpr char kClasse[] = "{6A1F0C21-4B7E-11D3-9C2A-00A0C9B6FAC6}";

struct Registro {
  const char* progId;            // key under HKEY_CLASSES_ROOT; null: none
  const char* classe;            // its "CLSID" default value; null: no such subkey
  std::vector<const char*> servidores;  // subkeys of "CLSID\<classe>"
};

// A null classe leaves a bare progId key with no CLSID below it. The server subkeys are created
// under kClasse, not under registro.classe, so a row that lists servers has to use kClasse as its
// class. ASSERT_EQ returns from this function alone: after a failed write the test body still goes
// on to its query.
void Grava(const Registro& registro) {
  if (registro.progId == nullptr) return;
  const std::string chave = std::string(registro.progId) + "\\CLSID";
  if (registro.classe == nullptr) {
    CChaveRegistro criada;
    ASSERT_EQ(criada.Cria(HKEY_CLASSES_ROOT, registro.progId), ERROR_SUCCESS);
    return;
  }
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_CLASSES_ROOT, chave.c_str(), "", registro.classe), ERROR_SUCCESS);
  for (const char* servidor : registro.servidores) {
    CChaveRegistro criada;
    ASSERT_EQ(criada.Cria(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClasse + "\\" + servidor).c_str()),
              ERROR_SUCCESS);
  }
}

// A plain name is looked up doubled, "QVSRelato" as "QVSRelato.QVSRelato.1", while a name that
// already has a dot just gets ".1". The "..1" key of the last row is what doubling an empty name
// would give, so FALSE there shows that the empty name is refused even though a matching key
// exists.
TEST(GetCaminhoServidorLocal, SoAtivacaoRemotaResponde1) {
  const struct {
    const char* nome;
    const char* consulta;
    Registro registro;
    BOOL esperado;
  } casos[] = {
      {"remota", "QVSRelato", {"QVSRelato.QVSRelato.1", kClasse, {"_LocalServer32"}}, TRUE},
      {"remota, caixa diferente", "qvsrelato", {"QVSRelato.QVSRelato.1", kClasse, {"_LocalServer32"}}, TRUE},
      {"local", "QVSRelato", {"QVSRelato.QVSRelato.1", kClasse, {"LocalServer32"}}, FALSE},
      {"as duas", "QVSRelato", {"QVSRelato.QVSRelato.1", kClasse, {"LocalServer32", "_LocalServer32"}}, FALSE},
      {"classe sem servidor", "QVSRelato", {"QVSRelato.QVSRelato.1", kClasse, {}}, FALSE},
      {"sem CLSID", "QVSRelato", {"QVSRelato.QVSRelato.1", nullptr, {}}, FALSE},
      {"CLSID vazio", "QVSRelato", {"QVSRelato.QVSRelato.1", "", {}}, FALSE},
      {"nao registrado", "QVSRelato", {nullptr, nullptr, {}}, FALSE},
      {"nome com ponto", "QVSRelato.Arquivo", {"QVSRelato.Arquivo.1", kClasse, {"_LocalServer32"}}, TRUE},
      {"nome com ponto nao repete", "QVSRelato.Arquivo", {"QVSRelato.Arquivo.QVSRelato.Arquivo.1", kClasse,
                                                          {"_LocalServer32"}}, FALSE},
      {"vazio", "", {"..1", kClasse, {"_LocalServer32"}}, FALSE},
  };
  for (const auto& caso : casos) {
    // Declared inside the loop so that each row has its own instance, alive until the row's query
    // is done.
    TemporaryRegistry registro;
    Grava(caso.registro);
    EXPECT_EQ(GetCaminhoServidorLocal(caso.consulta), caso.esperado) << caso.nome;
  }
  TemporaryRegistry registro;
  EXPECT_EQ(GetCaminhoServidorLocal(nullptr), FALSE);
}

}  // namespace
