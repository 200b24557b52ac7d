// The configured store's state, marked when the object is made, as the
// header of its write-ahead-log index tells (LeituraRetida): every commit,
// through any connection of any process, writes that header anew. A pass
// read on connections of its own, each read beginning after the mark, read
// one state when the store is still unchanged at the end of the reads.
// Marked with a session, a write through the session's connection since
// the mark, committed or not, changes it too: the session reads it, the
// other connections do not.
// A store with no mark (not in write-ahead-log mode, or its header being
// written at the mark) is never unchanged.
//
//   MarcaDoArmazem marca(sessao);   // before the session's read begins
//   ... the pass, read on several connections ...
//   if (!marca.Inalterada(sessao)) ... read it again on the session's alone
#pragma once

#include <array>
#include <optional>

#include "servers/SessaoServidor.h"
#include "servers/store/LeituraRetida.h"

class MarcaDoArmazem {
 public:
  // The store's state alone.
  MarcaDoArmazem();
  // The store's state and what was written through the session's connection.
  explicit MarcaDoArmazem(const SessaoServidor& sessao);
  MarcaDoArmazem(const MarcaDoArmazem&) = delete;
  MarcaDoArmazem& operator=(const MarcaDoArmazem&) = delete;

  bool Marcada() const { return inicial_.has_value(); }
  // True when marked and the store is as at the mark; asked with the
  // session of the mark, or with none when it was made with none (asked
  // otherwise it answers false).
  bool Inalterada();
  bool Inalterada(const SessaoServidor& sessao);

 private:
  struct Estado {
    std::array<unsigned char, 48> cabecalho{};
    const sqlite3* conexao = nullptr;  // the session's; null without one
    long long alteracoes = 0;          // rows written through it
    bool operator==(const Estado&) const = default;
  };
  std::optional<Estado> Agora(const SessaoServidor* sessao);

  LeituraRetida retida_;  // held only while it marks
  std::optional<Estado> inicial_;
};
