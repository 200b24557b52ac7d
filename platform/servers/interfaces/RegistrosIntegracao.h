// The records of the accounting-integration server (IQVIntegracao): the
// header of an accounting grid and its lines. 2-byte packing, the original
// sizes and offsets, unnamed bytes carried unchanged.
//
//   _REG_HEADER_GRADE_ps grade{};
//   _REG_GRADE_CONTABILIZACAO_ps linhas[MAXIMO_LINHAS_GRADE]{};
//   WORD quantidade = 0;
//   integracao->LeGrade(codigo, &grade, MAXIMO_LINHAS_GRADE, &quantidade, linhas);
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// The room a reader gives for the lines of one grid.
inline constexpr int MAXIMO_LINHAS_GRADE = 50;

#pragma pack(push, 2)

// The header of an accounting grid (54 bytes).
struct _REG_HEADER_GRADE_ps {
  char nome[10];               // 0 the grid's name
  char descricao[44];          // 10
};

// One line of an accounting grid (28 bytes).
struct _REG_GRADE_CONTABILIZACAO_ps {
  BYTE reservado0[14];
  BYTE tipo;                   // 14
  BYTE reservado15[13];
};

#pragma pack(pop)

static_assert(sizeof(_REG_HEADER_GRADE_ps) == 54);
static_assert(offsetof(_REG_HEADER_GRADE_ps, descricao) == 10);
static_assert(sizeof(_REG_GRADE_CONTABILIZACAO_ps) == 28);
static_assert(offsetof(_REG_GRADE_CONTABILIZACAO_ps, tipo) == 14);
static_assert(MAXIMO_LINHAS_GRADE * sizeof(_REG_GRADE_CONTABILIZACAO_ps) == 1400);
