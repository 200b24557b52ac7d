// The record of the vehicles server (IQVVeiculo): one vehicle. 2-byte
// packing, the original size and offsets, unnamed bytes carried unchanged.
//
//   REG_VEICULO veiculo{};
//   if (veiculos->Le(codigo, &veiculo) == S_OK) ... veiculo.identificacao ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One vehicle (80 bytes): three texts.
struct REG_VEICULO {
  char identificacao[13];      // 0
  char texto13[12];            // 13
  char texto25[55];            // 25
};

#pragma pack(pop)

static_assert(sizeof(REG_VEICULO) == 80);
static_assert(offsetof(REG_VEICULO, texto13) == 13);
static_assert(offsetof(REG_VEICULO, texto25) == 25);
