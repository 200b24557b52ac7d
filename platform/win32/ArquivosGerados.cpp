/*
 * Keeps a per-thread stack of journals, linked through anterior_, so that a noted file lands in
 * the innermost live one; journals must be destroyed in reverse order of construction.
 */
#include "win32/ArquivosGerados.h"

#include <algorithm>

namespace {
thread_local DiarioArquivosGerados* diarioAtual = nullptr;
}

DiarioArquivosGerados::DiarioArquivosGerados() : anterior_(diarioAtual) { diarioAtual = this; }

DiarioArquivosGerados::~DiarioArquivosGerados() { diarioAtual = anterior_; }

void RegistraArquivoGerado(std::string_view caminho)
{
  if (diarioAtual == nullptr)
    return;
  std::vector<std::string>& arquivos = diarioAtual->arquivos_;
  if (std::find(arquivos.begin(), arquivos.end(), caminho) == arquivos.end())
    arquivos.emplace_back(caminho);
}
