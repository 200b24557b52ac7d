// The conversation of a document program with the program that started it:
// commands read by a table (number, name, the kinds of the arguments and
// how many integers the reply has), handed to the program, answered, and
// written down one line each in a transcript.
//
// Argument kinds: 'T' a text, 'I' an integer, 'C' a 16-bit value sent in 4
// bytes (the upper two must be zero), 'S' an unsigned integer. Command 0
// ends the conversation. A number outside the table, or a bad argument,
// ends it too: the program cannot know how to read what follows.
//
// The variable TRAVESSOL_FILHO_MORRE_NO_COMANDO=<n> makes the program end
// at once, answering nothing, when command n arrives (tests of a child that
// dies in the middle of a document).
//
//   const DefinicaoComando tabela[] = {{0, "Encerra", "", 0}, {2, "AbreLeiaute", "T", 1}};
//   Conversa conversa;
//   Conversa::Fim fim = conversa.Conduz(canal, tabela, [&](const ComandoRecebido& c) {
//     return std::vector<std::int32_t>{Abre(c.Texto(0))};
//   });
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "CanalPai.h"

struct DefinicaoComando {
  std::int32_t numero;
  const char* nome;
  const char* argumentos;
  int respostas;
};

struct ArgumentoRecebido {
  char tipo;
  std::string texto;     // 'T'
  std::int64_t numero;   // the others
};

struct ComandoRecebido {
  const DefinicaoComando* definicao = nullptr;
  std::vector<ArgumentoRecebido> argumentos;

  const std::string& Texto(std::size_t indice) const { return argumentos.at(indice).texto; }
  std::int64_t Numero(std::size_t indice) const { return argumentos.at(indice).numero; }
};

class Conversa {
public:
  enum class Fim { Encerrada, PaiSumiu, ComandoDesconhecido, ArgumentoInvalido };
  using Manipulador = std::function<std::vector<std::int32_t>(const ComandoRecebido&)>;

  // Reads and answers commands until one of the ends. The manipulator gets
  // every command but 0; its reply is cut or completed with zeros to the
  // table's count.
  Fim Conduz(CanalPai& canal, std::span<const DefinicaoComando> tabela, const Manipulador& manipulador);

  // One line per command, 3 SetCampo(65535, "x") -> 1; a last line
  // "# ..." tells an end other than command 0. In a quoted text a quote and
  // a backslash have a backslash before them and a control byte is \xNN;
  // other bytes stand as sent (Windows-1252).
  const std::string& Transcricao() const { return m_transcricao; }

private:
  bool LeArgumentos(CanalPai& canal, ComandoRecebido& comando, Fim& fim);
  void Anota(const ComandoRecebido& comando, const std::vector<std::int32_t>& respostas);

  std::string m_transcricao;
};

// Short words for the transcript's end lines and the programs' messages.
const char* DescricaoFim(Conversa::Fim fim);
