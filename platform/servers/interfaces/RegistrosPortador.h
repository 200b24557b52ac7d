// The record of the portadores server (IQVPortador): one portador, a bank or
// cash holder that carries titles. 2-byte packing, the original size and
// offsets, unnamed bytes carried unchanged.
//
//   REG_PORTADOR portador{};
//   if (portadores->Le(codigo, &portador) == S_OK) ... portador.nome ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One portador (84 bytes).
struct REG_PORTADOR {
  char sigla[7];               // 0 the code as text
  char nome[73];               // 7
  WORD codigo;                 // 80
  BYTE reservado82[2];
};

#pragma pack(pop)

static_assert(sizeof(REG_PORTADOR) == 84);
static_assert(offsetof(REG_PORTADOR, nome) == 7);
static_assert(offsetof(REG_PORTADOR, codigo) == 80);
