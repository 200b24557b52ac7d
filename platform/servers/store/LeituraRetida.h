// A read of the configured store held open on a connection of its own, for
// a server object that keeps rows between calls. While it is held, SQLite
// shares its file locks with the other connections of the process, and the
// header of the store's write-ahead-log index (mapped read-only) tells
// whether anything was committed since: every commit, through any
// connection of any process, writes that header anew. So the check before
// each kept answer needs no transaction of its own once a full check
// (SessaoServidor::Versao) found the kept rows current.
// Only in write-ahead-log mode, where a held read keeps no writer waiting
// and no one can leave that mode while it is held; otherwise nothing is held
// and every check is a full one.
//
//   LeituraRetida retida;
//   retida.Retem();                               // after the rows are read
//   if (retida.Inalterada(sessao)) ... answer     // no commit since Confirma
//   const auto marca = retida.Marca(sessao);      // before the full check
//   if (sessao.Versao() == versaoGuardada) retida.Confirma(sessao, marca);
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "servers/SessaoServidor.h"
#include "servers/store/Armazem.h"
#include "win32/SqliteDb.h"

// The first page of a store's write-ahead-log index, mapped read-only
// while its owner lives (moved with a kept connection).
class MapaIndiceLog {
 public:
  MapaIndiceLog() = default;
  MapaIndiceLog(MapaIndiceLog&& outro) noexcept;
  MapaIndiceLog& operator=(MapaIndiceLog&& outro) noexcept;
  ~MapaIndiceLog();

  // The index of the store `arquivo`, mapped now or kept from before;
  // nullptr when it cannot be mapped.
  const unsigned char* Mapeia(const std::string& arquivo);

 private:
  void Desfaz();

  std::string arquivo_;
  const unsigned char* endereco_ = nullptr;
  std::size_t tamanho_ = 0;
};

class LeituraRetida {
 public:
  LeituraRetida() = default;
  LeituraRetida(const LeituraRetida&) = delete;
  LeituraRetida& operator=(const LeituraRetida&) = delete;
  ~LeituraRetida();

  // Holding a read costs about as much as this many full checks: a cache
  // asked fewer times than that checks in full.
  static constexpr int CONFERENCIAS_QUE_PAGAM = 8;

  // Never fails: without a held read the checks only cost more.
  void Retem();
  void Solta();

  // What a commit or another store, company or connection of the session
  // changes; empty when nothing is held or the header is being written.
  struct MarcaDados {
    std::array<unsigned char, 48> cabecalho{};
    const sqlite3* conexao = nullptr;
    long long alteracoes = 0;
    std::string empresa;
    bool jaLia = false;  // the session's transaction had read before the mark
    bool operator==(const MarcaDados&) const = default;
  };
  std::optional<MarcaDados> Marca(const SessaoServidor& sessao) const;
  // The held log index's header alone, which every commit writes anew;
  // empty as for Marca.
  std::optional<std::array<unsigned char, 48>> Cabecalho() const;

  // The mark taken before a full check that found the kept rows current.
  void Confirma(const SessaoServidor& sessao, std::optional<MarcaDados> marca);
  // True when the session's store is as at the confirmed mark.
  bool Inalterada(const SessaoServidor& sessao) const;
  // True when the session's store is as when `versao` was taken: cheaply
  // while nothing was committed since the last confirmed mark, else by a
  // full check, confirmed when it holds.
  bool Atual(const SessaoServidor& sessao, const std::optional<SessaoServidor::VersaoDados>& versao);

 private:
  // Holds a read on db_ and looks at its log index.
  void Inicia();
  void Mapeia();
  void Desmapeia();

  std::unique_ptr<SqliteDb> db_;
  MapaIndiceLog mapa_;                        // of db_'s store, kept with it
  std::string caminho_;                       // the store db_ opened
  std::optional<SqliteTransaction> leitura_;  // ends before its connection goes
  std::string arquivo_;                       // the held store's file
  const unsigned char* indice_ = nullptr;     // the log index while a read is held
  std::optional<MarcaDados> confirmada_;
};
