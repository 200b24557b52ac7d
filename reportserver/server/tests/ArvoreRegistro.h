// Test support: a registry subtree as text, one line per key and value, in
// the store's stable order (values by name; texts without their terminator,
// other nulls as '|'), so a test compares what was written with what
// it expects.
//
//   TextoDaArvore(HKEY_CLASSES_ROOT, "AppID") ==
//       "AppID\n"
//       "AppID\\VEDROL.EXE\n"
//       "AppID\\VEDROL.EXE: AppID = \"{0A2EAB77-D323-11D2-8089-00A0C9EC1117}\"\n"
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win32/Registry.h"

inline void AcrescentaArvore(HKEY pai, const std::string& nome, const std::string& caminho, std::string& texto)
{
  HKEY chave = nullptr;
  if (RegOpenKeyExA(pai, nome.c_str(), 0, KEY_READ, &chave) != ERROR_SUCCESS)
    return;
  texto += caminho + "\n";
  std::vector<std::string> valores;
  for (DWORD i = 0;; ++i) {
    char valor[256];
    DWORD tamanhoNome = sizeof valor;
    BYTE dados[1024];
    DWORD tamanhoDados = sizeof dados;
    DWORD tipo = 0;
    if (RegEnumValueA(chave, i, valor, &tamanhoNome, nullptr, &tipo, dados, &tamanhoDados) != ERROR_SUCCESS)
      break;
    std::string conteudo;
    if (tipo == REG_DWORD && tamanhoDados == 4) {
      DWORD numero = 0;
      std::memcpy(&numero, dados, sizeof numero);
      conteudo = "dword " + std::to_string(numero);
    } else {
      std::string bytes(reinterpret_cast<const char*>(dados), tamanhoDados);
      if ((tipo == REG_SZ || tipo == REG_EXPAND_SZ) && !bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();  // the value's own terminator
      for (char& c : bytes)
        if (c == '\0')
          c = '|';
      conteudo = (tipo == REG_SZ ? "\"" : "type " + std::to_string(tipo) + " \"") + bytes + "\"";
    }
    valores.push_back(caminho + ": " + (tamanhoNome == 0 ? std::string("@") : std::string(valor)) + " = " + conteudo +
                      "\n");
  }
  std::sort(valores.begin(), valores.end());
  for (const std::string& valor : valores)
    texto += valor;
  for (DWORD i = 0;; ++i) {
    char filha[256];
    if (RegEnumKeyA(chave, i, filha, sizeof filha) != ERROR_SUCCESS)
      break;
    AcrescentaArvore(chave, filha, caminho + "\\" + filha, texto);
  }
  RegCloseKey(chave);
}

inline std::string TextoDaArvore(HKEY raiz, const std::string& nome)
{
  std::string texto;
  AcrescentaArvore(raiz, nome, nome, texto);
  return texto;
}
