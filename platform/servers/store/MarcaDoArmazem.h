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
//   const std::unique_ptr<MarcaDoArmazem> marca = MarcaDoArmazem::AntesDaLeitura(sessao);
//   const Lidos lidos = LeComMarca(marca.get(), sessao, 4, [&](std::size_t leitores) { return Le(leitores); });
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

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

  // The mark with the session, made while the session holds no read, so
  // that any read it begins later begins after the mark; null when it
  // already reads (its snapshot may be older than the mark) or the store
  // has no mark.
  static std::unique_ptr<MarcaDoArmazem> AntesDaLeitura(const SessaoServidor& sessao);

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

// What `le(leitores)` reads on up to `leitores` connections when the store
// is still as `marca` (AntesDaLeitura of `sessao`) found it once read;
// else, or without a mark, what `le(1)` reads on the session's connection
// alone.
template <class Le>
std::invoke_result_t<Le&, std::size_t> LeComMarca(MarcaDoArmazem* marca, const SessaoServidor& sessao,
                                                  std::size_t leitores, Le&& le)
{
  if (marca != nullptr && leitores > 1) {
    if constexpr (std::is_void_v<std::invoke_result_t<Le&, std::size_t>>) {
      le(leitores);
      if (marca->Inalterada(sessao))
        return;
    } else {
      auto lido = le(leitores);
      if (marca->Inalterada(sessao))
        return lido;
    }
  }
  return le(std::size_t{1});
}
