// The 38-byte session record that the document-type and user servers take
// by value in their Inicializa: the company code, the user, the session.
// 2-byte packing, no padding.
//
//   REG_SESSAO_PS sessao{};
//   std::strcpy(sessao.empresa, "EMP01");   // at most 31 characters
//   sessao.usuario = 1; sessao.sessao = 77;
//   usuarios->Inicializa(sessao);
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

struct REG_SESSAO_PS {
  char empresa[32];            // 0 zero-terminated, the rest zero
  WORD usuario;                // 32
  LONG sessao;                 // 34
};

#pragma pack(pop)

static_assert(sizeof(REG_SESSAO_PS) == 38);
static_assert(offsetof(REG_SESSAO_PS, usuario) == 32);
static_assert(offsetof(REG_SESSAO_PS, sessao) == 34);
