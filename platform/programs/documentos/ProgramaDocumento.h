// The whole run of a document program stand-in: the parent's pipes from the
// command line, the conversation by the program's command table handed to
// its document, then the transcript and the page written. Exit status 0
// when the parent ended the conversation, 1 when it broke off, 2 without
// pipes.
//
//   int main(int argc, char* argv[]) {
//     return ExecutaProgramaDocumento<DocumentoLeiaute>("Tesquel", kComandos, argc, argv);
//   }
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CanalPai.h"
#include "Conversa.h"
#include "PaginaDocumento.h"

template <class Documento>
int ExecutaProgramaDocumento(const char* programa, std::span<const DefinicaoComando> comandos, int argc, char* argv[])
{
  std::optional<CanalPai> canal = CanalPai::DosArgumentos(std::vector<std::string>(argv, argv + argc));
  if (!canal) {
    std::fprintf(stderr, "%s: sem os pipes do programa que pede o documento (-pipe:...)\n", programa);
    return 2;
  }
  Documento documento;
  Conversa conversa;
  const Conversa::Fim fim =
      conversa.Conduz(*canal, comandos, [&](const ComandoRecebido& comando) { return documento.Executa(comando); });
  GravaDocumento(programa, conversa.Transcricao(), documento.Pagina());
  return fim == Conversa::Fim::Encerrada ? 0 : 1;
}
