// The record of the collection-and-payment-types server (IQVTipoCobranca):
// one collection or payment type. 2-byte packing, the original size and
// offsets, unnamed bytes carried unchanged.
//
//   _REG_DOCUMENTOPS tipo{};
//   if (tipos->Le(codigo, &tipo) == S_OK && tipo.foraFluxoCaixa) ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// Kinds of BuscaQuantidade and BuscaRegistros (as texts).
inline constexpr char TIPO_COBRANCA[] = "2";
inline constexpr char TIPO_PAGAMENTO[] = "3";

#pragma pack(push, 2)

// One collection or payment type (236 bytes).
struct _REG_DOCUMENTOPS {
  BYTE reservado0[8];
  char nome[52];               // 8
  char textoCurto[24];         // 60
  BYTE foraFluxoCaixa;         // 84 non-zero: left out of cash flows
  BYTE reservado85[113];
  char codigoCnab1[5];         // 198 bank-file codes
  char codigoCnab2[5];         // 203
  char codigoCnab3[5];         // 208
  char codigoCnab4[5];         // 213
  BYTE reservado218[18];
};

#pragma pack(pop)

static_assert(sizeof(_REG_DOCUMENTOPS) == 236);
static_assert(offsetof(_REG_DOCUMENTOPS, nome) == 8);
static_assert(offsetof(_REG_DOCUMENTOPS, textoCurto) == 60);
static_assert(offsetof(_REG_DOCUMENTOPS, foraFluxoCaixa) == 84);
static_assert(offsetof(_REG_DOCUMENTOPS, codigoCnab1) == 198);
static_assert(offsetof(_REG_DOCUMENTOPS, codigoCnab2) == 203);
static_assert(offsetof(_REG_DOCUMENTOPS, codigoCnab3) == 208);
static_assert(offsetof(_REG_DOCUMENTOPS, codigoCnab4) == 213);
