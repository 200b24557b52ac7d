// A cache of values by CHAVE_CACHE whose memory outlives RemoveAll: the
// entries of one block of titles are made in the memory the last block's
// left, so emptying and refilling it does not go back to the heap for each
// entry. The memory is given back when the cache goes.
//
//   CCacheChave<REG_BAIXA> baixas;
//   baixas[MontaChave(12, 0)] = baixa;
//   if (const REG_BAIXA* lida = baixas.Procura(MontaChave(12, 0))) ...
//   baixas.RemoveAll();   // the next entries reuse the memory
#pragma once

#include <memory_resource>
#include <unordered_map>

#include "data/ChaveCacheRecPag.h"

template <class Valor>
class CCacheChave {
 public:
  CCacheChave() = default;
  CCacheChave(const CCacheChave&) = delete;
  CCacheChave& operator=(const CCacheChave&) = delete;

  // The value of `chave`; null when there is none.
  const Valor* Procura(const CHAVE_CACHE& chave) const
  {
    const auto achado = m_mapa.find(chave);
    return achado == m_mapa.end() ? nullptr : &achado->second;
  }
  // The value of `chave`, added value-initialised when missing.
  Valor& operator[](const CHAVE_CACHE& chave) { return m_mapa[chave]; }
  void SetAt(const CHAVE_CACHE& chave, const Valor& valor) { m_mapa[chave] = valor; }
  void RemoveKey(const CHAVE_CACHE& chave) { m_mapa.erase(chave); }
  void RemoveAll() { m_mapa.clear(); }
  // Sizes the hash table for about `tamanho` keys.
  void InitHashTable(std::size_t tamanho) { m_mapa.rehash(tamanho); }

 private:
  // Declared before the map, which gives its memory back to it.
  std::pmr::unsynchronized_pool_resource m_memoria;
  std::pmr::unordered_map<CHAVE_CACHE, Valor, HashChave<CHAVE_CACHE>> m_mapa{&m_memoria};
};

// The value cached under `chave`, or a value-initialised one when there is none.
template <class Valor>
Valor ValorOuZeros(const CCacheChave<Valor>& cache, const CHAVE_CACHE& chave)
{
  const Valor* const valor = cache.Procura(chave);
  return valor != nullptr ? *valor : Valor{};
}
