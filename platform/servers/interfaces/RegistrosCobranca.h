// The record of the collection-portfolios server (IQVZR_Cobranca): one
// portfolio (the suite's __MIDL___MIDL_itf_ZrsCob_0000_0002). 2-byte
// packing, the original size and offsets, unnamed bytes carried unchanged.
//
//   REG_CARTEIRA_COBRANCA carteira{};
//   WORD codigo = 0;
//   if (cobranca->LeSigla(sigla, 0, &codigo, &carteira) == S_OK && !carteira.inativa) ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One collection portfolio (144 bytes).
struct REG_CARTEIRA_COBRANCA {
  BYTE reservado0[8];
  LONG contaBancaria;          // 8 low 16 bits: the bank account
  BYTE reservado12[2];
  char nome[31];               // 14
  char sigla[11];              // 45 what the user types
  char floatDias[45];          // 56 the float, shown as it is
  char leiaute[31];            // 101 layout name
  WORD codigo;                 // 132 the key
  BYTE aceite;                 // 134 non-zero: accepted
  BYTE reservado135;
  BYTE inativa;                // 136 non-zero: not offered
  BYTE reservado137[7];
};

#pragma pack(pop)

static_assert(sizeof(REG_CARTEIRA_COBRANCA) == 144);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, contaBancaria) == 8);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, nome) == 14);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, sigla) == 45);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, floatDias) == 56);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, leiaute) == 101);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, codigo) == 132);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, aceite) == 134);
static_assert(offsetof(REG_CARTEIRA_COBRANCA, inativa) == 136);
