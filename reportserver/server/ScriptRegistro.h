// A registry script held as data, and the registrar that applies or removes
// it. A key may be marked NoRemove (kept on removal; only its subkeys of the
// script are removed) or ForceRemove (deleted whole before it is written);
// any other key is deleted whole on removal. "%MODULE%" in a text stands for
// the program's full path.
//
//   const ScriptRegistro script{HKEY_CLASSES_ROOT, {
//       {Remocao::NoRemove, "AppID", {}, {}, {
//           {Remocao::Normal, "VEDROL.EXE", {}, {{"AppID", "{...}"}}, {}}}}}};
//   HRESULT hr = AplicaScript(script, "/usr/bin/VEDROL");
//   RemoveScript(script);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/HResult.h"
#include "win32/Registry.h"

enum class Remocao { Normal, NoRemove, ForceRemove };

struct ValorScript {
  std::string nome;
  std::string texto;  // written as REG_SZ
};

struct ChaveScript {
  Remocao remocao = Remocao::Normal;
  std::string nome;
  std::optional<std::string> padrao;  // the key's default value
  std::vector<ValorScript> valores;
  std::vector<ChaveScript> filhas;
};

struct ScriptRegistro {
  HKEY raiz = nullptr;
  std::vector<ChaveScript> chaves;
};

// Writes every key and value of the script; the first failure ends it and
// is answered as an HRESULT.
HRESULT AplicaScript(const ScriptRegistro& script, std::string_view modulo);

// Removes what the script wrote (see the marks above); keys already missing
// are no failure.
HRESULT RemoveScript(const ScriptRegistro& script);

// Deletes a key with all its subkeys; ERROR_SUCCESS when it is missing.
LONG ApagaChaveInteira(HKEY pai, const std::string& nome);
