// MapaOrdemMfc: a map from a 32-bit (or narrower) key to a value that walks
// its entries in the order of the class library's hash map with a table of
// 17 buckets: buckets in ascending order of (key >> 4) % 17, and within a
// bucket the most recently added entry first. Replacing the value of a key
// keeps its place. Lists handed to hosts follow this order.
//
//   MapaOrdemMfc<WORD, REG_PREVIA> lancamentos;
//   lancamentos.Poe(12, previa);
//   lancamentos.ParaCada([&](WORD conta, const REG_PREVIA& p) { ... });
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "win32/WinTypes.h"

template <class Chave, class Valor>
class MapaOrdemMfc {
public:
  static constexpr std::size_t BALDES = 17;

  std::size_t Quantidade() const
  {
    std::size_t total = 0;
    for (const Balde& balde : m_baldes) total += balde.size();
    return total;
  }
  bool Vazio() const { return Quantidade() == 0; }

  const Valor* Busca(Chave chave) const
  {
    const Balde& balde = BaldeDe(chave);
    const auto achado = Procura(balde, chave);
    return achado == balde.end() ? nullptr : &achado->second;
  }
  Valor* Busca(Chave chave) { return const_cast<Valor*>(std::as_const(*this).Busca(chave)); }

  // The value of the key, replaced in place or added as the bucket's newest.
  void Poe(Chave chave, const Valor& valor)
  {
    if (Valor* existente = Busca(chave)) {
      *existente = valor;
      return;
    }
    Balde& balde = BaldeDe(chave);
    balde.insert(balde.begin(), {chave, valor});
  }

  // True when the key was there.
  bool Remove(Chave chave)
  {
    Balde& balde = BaldeDe(chave);
    const auto achado = Procura(balde, chave);
    if (achado == balde.end()) return false;
    balde.erase(achado);
    return true;
  }

  void Esvazia()
  {
    for (Balde& balde : m_baldes) balde.clear();
  }

  template <class Acao>
  void ParaCada(Acao&& acao) const
  {
    for (const Balde& balde : m_baldes)
      for (const auto& [chave, valor] : balde) acao(chave, valor);
  }

private:
  using Balde = std::vector<std::pair<Chave, Valor>>;

  static std::size_t IndiceBalde(Chave chave) { return (static_cast<DWORD>(chave) >> 4) % BALDES; }
  Balde& BaldeDe(Chave chave) { return m_baldes[IndiceBalde(chave)]; }
  const Balde& BaldeDe(Chave chave) const { return m_baldes[IndiceBalde(chave)]; }
  static auto Procura(const Balde& balde, Chave chave)
  {
    return std::find_if(balde.begin(), balde.end(), [chave](const auto& par) { return par.first == chave; });
  }

  std::array<Balde, BALDES> m_baldes;
};
