// What a server answers per key for calls that walk keys in key order, read
// a block at a time: a call on a key beyond the previous one reads a block of
// keys from that key onwards in one query; the following keys inside the
// block are answered from it while the store's data stays the same
// (SessaoServidor::Versao). A call out of order reads its one key, and the
// block is kept for the calls that come back to it.
//
//   BlocosEmOrdem<std::string> contas;   // one per server object
//   std::optional<std::string> texto = contas.Le(sessao_, chave, 2048, leBloco, leUma);
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/store/ChaveMesAno.h"

template <class Valor>
class BlocosEmOrdem {
 public:
  // What a block read gives: the keys it found, in key order, and the last
  // key it went over (nullopt: it reached the end of the keys).
  struct Bloco {
    std::vector<std::pair<ChaveMesAno, Valor>> lidos;
    std::optional<ChaveMesAno> fim;
  };

  // Whether the key is inside the block read and it is still current (a
  // stale block is dropped here).
  bool Cobre(const SessaoServidor& sessao, ChaveMesAno chave)
  {
    Confere(sessao);
    return inicio_ && *inicio_ <= chave && (!fim_ || chave <= *fim_);
  }

  // The value of the key as the store holds it now; nullopt when the key
  // names nothing. `leBloco(desde, quantos)` reads a Bloco of at most
  // `tamanho` keys from the key onwards, `leUma(chave)` the one key
  // (std::optional<Valor>). Throws what they throw.
  template <class LeBloco, class LeUma>
  std::optional<Valor> Le(const SessaoServidor& sessao, ChaveMesAno procurada, std::size_t tamanho,
                          LeBloco&& leBloco, LeUma&& leUma)
  {
    const std::optional<ChaveMesAno> anterior = std::exchange(anterior_, procurada);
    if (!Cobre(sessao, procurada)) {
      if (!anterior || procurada <= *anterior)
        return leUma(procurada);
      // The version before the read: a commit during it is seen at the next call.
      versao_ = sessao.Versao();
      inicio_.reset();
      Bloco lido = leBloco(procurada, tamanho);
      bloco_.clear();
      for (auto& [chave, valor] : lido.lidos)
        bloco_.emplace_hint(bloco_.end(), chave, std::move(valor));
      fim_ = lido.fim;
      inicio_ = procurada;
    }
    const auto achado = bloco_.find(procurada);
    if (achado == bloco_.end())
      return std::nullopt;
    return achado->second;
  }

 private:
  void Confere(const SessaoServidor& sessao)
  {
    if (inicio_ && versao_ != sessao.Versao()) {
      bloco_.clear();
      inicio_.reset();
      fim_.reset();
    }
  }

  std::optional<SessaoServidor::VersaoDados> versao_;  // of the block
  std::map<ChaveMesAno, Valor> bloco_;
  std::optional<ChaveMesAno> inicio_;    // first key the block covers
  std::optional<ChaveMesAno> fim_;       // last one; nullopt: to the end of the keys
  std::optional<ChaveMesAno> anterior_;  // key of the previous call
};
