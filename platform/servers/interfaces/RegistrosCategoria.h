// The records of the register-codes server (IQVCategoria): its
// initialisation record and one register code or customer/supplier
// category. 2-byte packing, the original sizes and offsets.
//
//   REG_INICIALIZA_CATEGORIA sessao{};
//   sessao.sessao = 7; sessao.usuario = 1; std::memcpy(sessao.empresa, "EMP", 3);
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The session, by value (36 bytes).
struct REG_INICIALIZA_CATEGORIA {
  LONG sessao;                 // 0
  WORD usuario;                // 4
  char empresa[26];            // 6 zero-terminated
  LONG zero;                   // 32
};

// One category or register code (80 bytes): the name at 10.
struct REG_CATEGORIA {
  WORD codigo;                 // 0
  BYTE reservado2[8];          // 2
  char nome[70];               // 10
};

#pragma pack(pop)

static_assert(sizeof(REG_INICIALIZA_CATEGORIA) == 36);
static_assert(offsetof(REG_INICIALIZA_CATEGORIA, usuario) == 4);
static_assert(offsetof(REG_INICIALIZA_CATEGORIA, empresa) == 6);
static_assert(offsetof(REG_INICIALIZA_CATEGORIA, zero) == 32);
static_assert(sizeof(REG_CATEGORIA) == 80);
static_assert(offsetof(REG_CATEGORIA, nome) == 10);
