/*
 * Scans the arguments once from left to right and stops at the first one it must refuse, reporting
 * the reason in erro.
 */
#include "ComandoMirdosa.h"

namespace {

bool ComecaCom(const std::string& texto, const char* inicio) { return texto.rfind(inicio, 0) == 0; }

}  // namespace

ComandoMirdosa LeComandoMirdosa(const std::vector<std::string>& argumentos) {
  ComandoMirdosa comando;
  bool temArquivo = false;
  for (const std::string& argumento : argumentos) {
    if (ComecaCom(argumento, "-E")) {
      if (temArquivo) {
        comando.erro = "mais de um arquivo (-E)";
        return comando;
      }
      comando.arquivo = argumento.substr(2);
      temArquivo = true;
    } else if (!ComecaCom(argumento, "-T")) {
      comando.erro = "argumento desconhecido: " + argumento;
      return comando;
    }
  }
  // A lone "-E" leaves an empty name, so it is refused here like a missing one.
  if (comando.arquivo.empty()) comando.erro = "falta o arquivo: -E<arquivo>";
  return comando;
}
