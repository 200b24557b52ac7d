// The record of the due-date-conditions server (IQVVencimento): one
// condition. 2-byte packing, the original size and offsets, unnamed bytes
// carried unchanged.
//
//   tagREG_VENCIMENTOPS condicao{};
//   if (vencimentos->Le(codigo, &condicao) == S_OK) ... condicao.nome ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One due-date condition (46 bytes).
struct tagREG_VENCIMENTOPS {
  BYTE reservado0[14];
  char nome[32];               // 14
};

#pragma pack(pop)

static_assert(sizeof(tagREG_VENCIMENTOPS) == 46);
static_assert(offsetof(tagREG_VENCIMENTOPS, nome) == 14);
