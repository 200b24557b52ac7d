// The record of the standard-histories server (IQVHistoricos): one history
// (the suite's __MIDL___MIDL_itf_YHSHIS_0000_0002). 2-byte packing, the
// original size and offsets, unnamed bytes carried unchanged.
//
//   REG_HISTORICO historico{};
//   if (historicos->Le(codigo, &historico) == S_OK) ... historico.modelo ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One standard history (92 bytes).
struct REG_HISTORICO {
  BYTE reservado0[6];
  char texto[4];               // 6
  char modelo[70];             // 10 the template; '*' marks a value
  char textoProprio[6];        // 80
  char textoCurto[6];          // 86 at most five characters
};

#pragma pack(pop)

static_assert(sizeof(REG_HISTORICO) == 92);
static_assert(offsetof(REG_HISTORICO, texto) == 6);
static_assert(offsetof(REG_HISTORICO, modelo) == 10);
static_assert(offsetof(REG_HISTORICO, textoProprio) == 80);
static_assert(offsetof(REG_HISTORICO, textoCurto) == 86);
