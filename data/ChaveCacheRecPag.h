// CHAVE_CACHE: the key of a detail cache of CRecPagTes: a title or entry
// index and up to three 16-bit positions under it (line, settlement,
// management line...). Each tuple has a key of its own, so title 1 with
// line 203 and title 102 with line 3 never share a record. Unused positions
// are 0; every map of the class uses one shape of key.
//
//   CMap<CHAVE_CACHE, const CHAVE_CACHE&, REG_GERENCIAL, const REG_GERENCIAL&> mapa;
//   mapa[MontaChave(12, 3, 0)] = gerencial;   // title 12, line 3, management line 0
//   REG_GERENCIAL lido = ValorOuZeros(mapa, MontaChave(12, 3, 1));   // zeros: not cached
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "mfc/CMap.h"
#include "win32/WinTypes.h"

struct CHAVE_CACHE {
  LONG indice = 0;
  WORD posicoes[3] = {};

  friend bool operator==(const CHAVE_CACHE&, const CHAVE_CACHE&) = default;
};

constexpr CHAVE_CACHE MontaChave(LONG indice, WORD posicao1, WORD posicao2 = 0, WORD posicao3 = 0)
{
  return CHAVE_CACHE{indice, {posicao1, posicao2, posicao3}};
}

template <>
struct HashChave<CHAVE_CACHE> {
  std::size_t operator()(const CHAVE_CACHE& chave) const
  {
    const ULONGLONG posicoes = (static_cast<ULONGLONG>(chave.posicoes[0]) << 32) |
                               (static_cast<ULONGLONG>(chave.posicoes[1]) << 16) | chave.posicoes[2];
    return std::hash<ULONGLONG>{}(posicoes ^ (static_cast<ULONGLONG>(static_cast<DWORD>(chave.indice)) * 0x9E3779B97F4A7C15ULL));
  }
};

// The value cached under `chave`, or a value-initialised one (all zeros for
// a plain record) when there is none.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE ValorOuZeros(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& mapa, std::type_identity_t<ARG_KEY> chave)
{
  VALUE valor{};
  mapa.Lookup(chave, valor);
  return valor;
}
