// A flat table of values by an integer key: the values side by side in the
// order their keys came, found through an open table of their places (one
// probe in the common case), so a pass that looks a value up for each row it
// reads touches one place of the index and the value, never a chain of
// separately allocated nodes; large values are never moved as the index
// grows.
//
//   TabelaPorChave<LONG, AcumuladorPosicao> posicoes;
//   posicoes.Obtem(codigo, [&] { return AcumuladorPosicao(filtro); }).Soma(titulo);
//   if (const AcumuladorPosicao* achada = posicoes.Busca(codigo)) ...
//   posicoes.Antecipa(proximo);   // its place fetched while other work goes on
//   for (const auto& [codigo, acumulador] : posicoes) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "servers/store/TabelaAberta.h"

template <class Chave, class Valor>
class TabelaPorChave {
  // Keys of 64 bits keep to 63 (see TabelaAberta).
  static_assert(std::is_integral_v<Chave>);

 public:
  using Entrada = std::pair<Chave, Valor>;

  // The value of the key, made by `novo()` when the key is new. The
  // reference holds until the next key is added.
  template <class Novo>
  Valor& Obtem(Chave chave, Novo&& novo)
  {
    std::uint32_t& lugar = lugares_[Codigo(chave)];
    if (lugar == 0) {
      entradas_.emplace_back(chave, novo());
      lugar = static_cast<std::uint32_t>(entradas_.size());
    }
    return entradas_[lugar - 1].second;
  }

  // The value of the key; null when the table has none.
  const Valor* Busca(Chave chave) const
  {
    const std::uint32_t* const lugar = lugares_.Acha(Codigo(chave));
    return lugar == nullptr || *lugar == 0 ? nullptr : &entradas_[*lugar - 1].second;
  }
  Valor* Busca(Chave chave) { return const_cast<Valor*>(std::as_const(*this).Busca(chave)); }

  // Starts fetching the place where the key is looked for, ahead of a
  // lookup that comes a little later.
  void Antecipa(Chave chave) const { lugares_.Antecipa(Codigo(chave)); }

  std::size_t size() const { return entradas_.size(); }
  bool empty() const { return entradas_.empty(); }
  // The entries in the order their keys were added.
  auto begin() const { return entradas_.begin(); }
  auto end() const { return entradas_.end(); }
  auto begin() { return entradas_.begin(); }
  auto end() { return entradas_.end(); }

 private:
  static std::uint64_t Codigo(Chave chave)
  {
    return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Chave>>(chave));
  }

  std::vector<Entrada> entradas_;
  TabelaAberta<std::uint32_t> lugares_;  // in entradas_, from 1; 0: none yet
};
