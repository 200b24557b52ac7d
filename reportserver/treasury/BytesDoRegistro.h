// BytesDoRegistro: a value read at a byte offset of a laid-out record, for
// the bytes the record names no field for.
//
//   const LONG numero = NaPosicao<LONG>(lancamento, 36);
#pragma once

#include <cstddef>
#include <cstring>

#include "win32/WinTypes.h"

template <class Valor, class Registro>
Valor NaPosicao(const Registro& registro, std::size_t posicao)
{
  static_assert(sizeof(Valor) <= sizeof(Registro));
  Valor valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&registro) + posicao, sizeof valor);
  return valor;
}
