// The classification texts of entries and other owners that are not titles
// (slot BuscaContas), read ahead: a miss reads a block of the texts of that
// owner kind around the key asked for (a few keys before it, more after
// it, in key order) and keeps the last few blocks, of any kinds, so a
// report that asks them owner after owner in about key order, one kind or
// several in turn, reads the table a block at a time. What was read answers while the store's data stays the same
// (SessaoServidor::Versao, checked cheaply through LeituraRetida); a key
// outside the blocks, or any key after a write, reads again. The first
// calls of an object read their one key: an object that answers a few
// (a dialog) never holds a read of the store open.
//
//   ContasLidasAdiante contas;   // one per server object
//   std::optional<std::string> texto = contas.Le(sessao_, origem, mesAno, numero);
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LeituraRetida.h"
#include "win32/WinTypes.h"

class ContasLidasAdiante {
 public:
  // Rows of a block read before and from the key asked for.
  static constexpr std::size_t ANTES = 64;
  static constexpr std::size_t DEPOIS = 256;
  // Blocks kept; the oldest goes first.
  static constexpr std::size_t BLOCOS = 8;
  // Calls answered by a read of their key before blocks are read.
  static constexpr std::size_t AVULSAS = 32;

  // The owner's classification text; nullopt when the store holds none.
  // Throws FalhaArmazem.
  std::optional<std::string> Le(const SessaoServidor& sessao, LONG origem, WORD mesAno, LONG numero);

 private:
  using Chave = ChaveMesAno;

  // Every text of the owner kind from inicio to fim (a bound that is not
  // there: to that end of the kind), in key order.
  struct Bloco {
    LONG origem = 0;
    std::optional<Chave> inicio;
    std::optional<Chave> fim;
    std::vector<std::pair<Chave, std::string>> textos;
    bool Cobre(LONG origemProcurada, Chave chave) const;
  };

  const Bloco& Carrega(const SessaoServidor& sessao, LONG origem, Chave chave);
  void Esvazia();

  LeituraRetida retida_;
  std::optional<SessaoServidor::VersaoDados> versao_;  // of what was read
  std::string empresa_;
  std::deque<Bloco> blocos_;  // the newest first
  std::size_t chamadas_ = 0;
};
