// tagREG_CHEQUEPS: a cheque the company issued, as the treasury server
// gives it (66 bytes, 2-byte packing). Only the fields the back-of-cheque
// text reads are named; the other bytes pass through unchanged.
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

struct tagREG_CHEQUEPS {
  CY valor;                  // 0
  LONG chave;                // 8 matched against the settlements paid with it
  LONG numero;               // 12 printed
  BYTE reservado16[4];
  LONG origem;               // 20 number of its treasury entry; 0: none
  BYTE reservado24[12];
  WORD dataLancamento;       // 36 its month/year locates the origin
  BYTE reservado38[2];
  WORD emissao;              // 40 printed
  BYTE reservado42[14];
  char marcaOrigem;          // 56 'S': it paid settlements directly
  BYTE reservado57[9];
};

#pragma pack(pop)

static_assert(sizeof(tagREG_CHEQUEPS) == 66);
static_assert(offsetof(tagREG_CHEQUEPS, chave) == 8);
static_assert(offsetof(tagREG_CHEQUEPS, numero) == 12);
static_assert(offsetof(tagREG_CHEQUEPS, origem) == 20);
static_assert(offsetof(tagREG_CHEQUEPS, dataLancamento) == 36);
static_assert(offsetof(tagREG_CHEQUEPS, emissao) == 40);
static_assert(offsetof(tagREG_CHEQUEPS, marcaOrigem) == 56);
