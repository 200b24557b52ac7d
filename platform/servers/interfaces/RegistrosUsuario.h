// The records of the users-and-permissions server (IQVPQ_Usuario): the
// user, the branches enabled for a user, and the key of a permission query.
// 2-byte packing, the original sizes and offsets, unnamed bytes carried
// unchanged.
//
//   FILIAIS_ATIVAS filiais{};
//   usuarios->BuscaFiliaisAtivas(usuario, &filiais);
//   const bool habilitada = filiais.ativa[filial] != 0;
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// The flags of FILIAIS_ATIVAS, one per branch number.
inline constexpr int QUANTIDADE_FILIAIS_ATIVAS = 1000;

#pragma pack(push, 2)

// One user (160 bytes).
struct REG_USUARIO {
  char email[66];              // 0 e-mail address
  char nome[88];               // 66
  BYTE parametro1;             // 154 first flag of LeParametrosUsuario
  BYTE parametro2;             // 155 second flag
  BYTE reservado156[4];
};

// The branches enabled for a user (1,002 bytes): the flag of branch b is
// ativa[b], at byte 2 + b; non-zero means enabled.
struct FILIAIS_ATIVAS {
  WORD valor;                  // 0
  BYTE ativa[QUANTIDADE_FILIAIS_ATIVAS];  // 2
};

// The key of a permission query (8 bytes), passed by value.
struct REG_PERMISSAO_USUARIO {
  WORD usuario;                // 0
  char modulo[6];              // 2 "ZR", zero-terminated, the rest zero
};

#pragma pack(pop)

static_assert(sizeof(REG_USUARIO) == 160);
static_assert(offsetof(REG_USUARIO, nome) == 66);
static_assert(offsetof(REG_USUARIO, parametro1) == 154);
static_assert(offsetof(REG_USUARIO, parametro2) == 155);
static_assert(sizeof(FILIAIS_ATIVAS) == 1002);
static_assert(offsetof(FILIAIS_ATIVAS, ativa) == 2);
static_assert(sizeof(REG_PERMISSAO_USUARIO) == 8);
static_assert(offsetof(REG_PERMISSAO_USUARIO, modulo) == 2);
