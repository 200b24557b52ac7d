// Records asked key by key in key order (a report asks each title's records
// one title after the other), read ahead: a call on a key above the
// previous one that the block in hand does not cover reads a block from
// that key on in one ordered query, and the later keys inside the block are
// answered from it while the store's data stays the same
// (SessaoServidor::Versao, checked cheaply through LeituraRetida). A key not
// above the previous one, and the first calls of an object (a dialog's
// few), are read alone; after a block that answered few calls (keys asked
// out of order, or far apart) the next ones are read alone for a while,
// longer each time until a block answers enough, so asking out of order
// seldom reads blocks in vain. Each reader gives the keys a block asks for
// at most (LIMITE when not); one whose keys may well come out of order
// starts with smaller blocks, doubled after each block that answered
// enough.
//
//   LidosEmOrdem<ChaveMesAno, std::string> complementos;   // one per server object
//   LidosEmOrdem<LONG, std::string> nomes{16, 256};   // blocks of 16 keys at first, up to 256
//   std::optional<std::string> lido = complementos.Le(sessao_, chave,
//       [&](ChaveMesAno desde, std::size_t limite) { ... a Bloco from desde ... },
//       [&](ChaveMesAno chave) { ... the one key, as an optional ... });
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/store/LeituraRetida.h"

template <class Chave, class Valor>
class LidosEmOrdem {
 public:
  // Keys a block read asks for at most, unless the reader gives its own.
  static constexpr std::size_t LIMITE = 256;
  // Calls answered by a read of their key before blocks are read.
  static constexpr std::size_t AVULSAS = 8;
  // A block that answered fewer calls than this (half its keys for a
  // smaller block) was read in vain: the next calls are read alone, from
  // AVULSAS of them doubling up to ESPERA_MAXIMA.
  static constexpr std::size_t PROVEITO_MINIMO = 16;
  static constexpr std::size_t ESPERA_MAXIMA = 4096;

  // What a block read gives: every record of the keys from the one asked
  // up to `fim` (inclusive), in key order, each key once and whole; no
  // `fim` when it covers no key (one key's records fill the limit).
  struct Bloco {
    std::vector<std::pair<Chave, Valor>> valores;
    std::optional<Chave> fim;
  };

  explicit LidosEmOrdem(std::size_t limite = LIMITE) : LidosEmOrdem(limite, limite) {}
  LidosEmOrdem(std::size_t primeiro, std::size_t limite)
      : limite_(limite), primeiro_(std::min(primeiro, limite)), tamanho_(primeiro_)
  {
  }

  // Whether a call on the key is answered from the block in hand, without
  // reading (a block found stale is dropped here).
  bool JaLido(const SessaoServidor& sessao, const Chave& chave)
  {
    if (inicio_ && !retida_.Atual(sessao, versao_))
      Esvazia();
    return NoBloco(chave);
  }

  // The record of the key as the store holds it now; nullopt when it has
  // none. `leBloco(desde, limite)` gives a Bloco; `leUma(chave)` the one
  // key. Throws FalhaArmazem.
  template <class LeBloco, class LeUma>
  std::optional<Valor> Le(const SessaoServidor& sessao, const Chave& chave, LeBloco&& leBloco, LeUma&& leUma)
  {
    const std::optional<Chave> anterior = std::exchange(anterior_, chave);
    if (avulsas_ > 0) {
      --avulsas_;
      return leUma(chave);
    }
    if (!JaLido(sessao, chave)) {
      if (!anterior || !(*anterior < chave))
        return leUma(chave);
      if (inicio_ && !Pagou()) {
        espera_ = std::min(espera_ * 2, ESPERA_MAXIMA);
        avulsas_ = espera_;
        tamanho_ = primeiro_;
        Esvazia();
        return leUma(chave);
      }
      if (inicio_) {  // the block in hand answered enough
        espera_ = AVULSAS;
        tamanho_ = std::min(tamanho_ * 2, limite_);
      }
      proveito_ = 0;
      // A block in hand was just found current; else the version before the
      // read, so a commit during it is seen at the next check.
      if (!inicio_)
        versao_ = sessao.Versao();
      Bloco lido = leBloco(chave, tamanho_);
      valores_ = std::move(lido.valores);
      inicio_ = chave;
      fim_ = lido.fim;
      if (!NoBloco(chave))  // a key whose records fill more than a block
        return leUma(chave);
    } else if (proveito_ == 1) {
      // Held once the block answers a second call: a block read in vain
      // takes no connection for it.
      retida_.Retem();
    }
    ++proveito_;
    const auto achado = std::lower_bound(valores_.begin(), valores_.end(), chave,
                                         [](const auto& valor, const Chave& procurada) { return valor.first < procurada; });
    if (achado == valores_.end() || achado->first != chave)
      return std::nullopt;
    return achado->second;
  }

 private:
  bool NoBloco(const Chave& chave) const { return inicio_ && fim_ && !(chave < *inicio_) && !(*fim_ < chave); }
  // Whether the block in hand answered enough calls: PROVEITO_MINIMO, or
  // half its keys when it asked for fewer than twice that (a first small
  // block).
  bool Pagou() const { return proveito_ >= std::max<std::size_t>(1, std::min(PROVEITO_MINIMO, tamanho_ / 2)); }

  void Esvazia()
  {
    retida_.Solta();
    versao_.reset();
    valores_.clear();
    inicio_.reset();
  }

  const std::size_t limite_;
  const std::size_t primeiro_;                         // keys of a first block
  std::size_t tamanho_;                                // of the next block
  LeituraRetida retida_;
  std::optional<SessaoServidor::VersaoDados> versao_;  // of the block
  std::vector<std::pair<Chave, Valor>> valores_;       // the block, in key order
  std::optional<Chave> inicio_;                        // first key the block covers; none: no block
  std::optional<Chave> fim_;                           // last one
  std::optional<Chave> anterior_;                      // asked last
  std::size_t proveito_ = 0;                           // calls the block answered
  std::size_t espera_ = AVULSAS;                       // calls read alone after a block read in vain, doubled
                                                       // by each until one answers enough
  std::size_t avulsas_ = AVULSAS;                      // calls still to read alone
};
