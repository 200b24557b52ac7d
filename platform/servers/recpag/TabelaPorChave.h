// A flat table of values by an integer key: the values side by side in the
// order their keys came, found through an open-addressed index of the keys
// (one probe in the common case), so a pass that looks a value up for each
// row it reads touches one index slot and the value, never a chain of
// separately allocated nodes.
//
//   TabelaPorChave<LONG, AcumuladorPosicao> posicoes;
//   posicoes.Obtem(codigo, [&] { return AcumuladorPosicao(filtro); }).Soma(titulo);
//   if (const AcumuladorPosicao* achada = posicoes.Busca(codigo)) ...
//   posicoes.Antecipa(proximo);   // its slot fetched while other work goes on
//   for (const auto& [codigo, acumulador] : posicoes) ...
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class Chave, class Valor>
class TabelaPorChave {
  static_assert(std::is_integral_v<Chave>);

 public:
  using Entrada = std::pair<Chave, Valor>;

  // The value of the key, made by `novo()` when the key is new. The
  // reference holds until the next key is added.
  template <class Novo>
  Valor& Obtem(Chave chave, Novo&& novo)
  {
    if ((entradas_.size() + 1) * 2 > vagas_.size())
      Amplia();
    Vaga* vaga = &vagas_[Inicio(chave)];
    while (vaga->indice != 0) {
      if (vaga->chave == chave)
        return entradas_[vaga->indice - 1].second;
      vaga = Seguinte(vaga);
    }
    entradas_.emplace_back(chave, novo());
    *vaga = Vaga{chave, static_cast<std::uint32_t>(entradas_.size())};
    return entradas_.back().second;
  }

  // The value of the key; null when the table has none.
  const Valor* Busca(Chave chave) const
  {
    if (vagas_.empty())
      return nullptr;
    const Vaga* vaga = &vagas_[Inicio(chave)];
    for (; vaga->indice != 0; vaga = Seguinte(vaga))
      if (vaga->chave == chave)
        return &entradas_[vaga->indice - 1].second;
    return nullptr;
  }
  Valor* Busca(Chave chave) { return const_cast<Valor*>(std::as_const(*this).Busca(chave)); }

  // Starts fetching the slot where the key is looked for, ahead of a
  // lookup that comes a little later.
  void Antecipa(Chave chave) const
  {
    if (!vagas_.empty())
      __builtin_prefetch(&vagas_[Inicio(chave)]);
  }

  std::size_t size() const { return entradas_.size(); }
  bool empty() const { return entradas_.empty(); }
  // The entries in the order their keys were added.
  auto begin() const { return entradas_.begin(); }
  auto end() const { return entradas_.end(); }
  auto begin() { return entradas_.begin(); }
  auto end() { return entradas_.end(); }

 private:
  struct Vaga {
    Chave chave{};
    std::uint32_t indice = 0;  // in entradas_, from 1; 0: a free slot
  };

  std::size_t Inicio(Chave chave) const
  {
    // Fibonacci hashing: consecutive codes spread over the slots.
    const std::uint64_t mistura = static_cast<std::uint64_t>(chave) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mistura >> deslocamento_);
  }
  const Vaga* Seguinte(const Vaga* vaga) const { return vaga + 1 == vagas_.data() + vagas_.size() ? vagas_.data() : vaga + 1; }
  Vaga* Seguinte(Vaga* vaga) { return vaga + 1 == vagas_.data() + vagas_.size() ? vagas_.data() : vaga + 1; }

  // Doubles the slots (at least 64) and places every key again.
  void Amplia()
  {
    const std::size_t quantidade = vagas_.empty() ? 64 : vagas_.size() * 2;
    deslocamento_ = 64 - std::countr_zero(quantidade);
    vagas_.assign(quantidade, Vaga{});
    for (std::size_t i = 0; i < entradas_.size(); ++i) {
      Vaga* vaga = &vagas_[Inicio(entradas_[i].first)];
      while (vaga->indice != 0)
        vaga = Seguinte(vaga);
      *vaga = Vaga{entradas_[i].first, static_cast<std::uint32_t>(i + 1)};
    }
  }

  std::vector<Entrada> entradas_;
  std::vector<Vaga> vagas_;  // a power of two of them, at most half used
  int deslocamento_ = 64;
};
