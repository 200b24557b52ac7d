// The records of the commercial documents server (orders and invoices of
// the commercial module): its session record, the key of a query and the
// document it answers. 2-byte packing, the original sizes and offsets.
//
//   REG_CHAVE_DOCUMENTO_COMERCIAL chave{};
//   chave.codigoMensal = MontaCodigoMensal(numero, mesAno);
#pragma once

#include <cstddef>

#include "com/Handles.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The session, by value (34 bytes).
struct REG_INICIALIZA_COMERCIAL {
  char empresa[28];            // 0 up to 27 characters and a zero
  WORD usuario;                // 28
  LONG sessao;                 // 30
};

// The key of a query (36 bytes): the monthly code of an order or invoice.
struct REG_CHAVE_DOCUMENTO_COMERCIAL {
  BYTE reservado0[8];
  LONG codigoMensal;           // 8
  BYTE reservado12[24];
};

// One item of a document (2,496 bytes): its text at 1338.
struct REG_ITEM_DOCUMENTO_COMERCIAL {
  BYTE reservado0[1338];
  char texto[120];             // 1338
  BYTE reservado1458[1038];
};

// A document (3,230 bytes). The item and code arrays are task memory of
// their own: the caller frees each array (Solta), then the document.
struct REG_DOCUMENTO_COMERCIAL {
  BYTE reservado0[1106];
  CY valor;                    // 1106 invoice value
  BYTE reservado1114[528];
  LONG numero;                 // 1642 invoice number
  BYTE reservado1646[72];
  WORD data;                   // 1718 invoice date
  BYTE reservado1720[26];
  WORD quantidadeItens;        // 1746
  BYTE reservado1748[6];
  WORD quantidadeCodigos;      // 1754 related orders or invoices
  BYTE reservado1756[1320];
  BYTE parcela;                // 3076 installment number
  BYTE reservado3077[129];
  Ptr32<REG_ITEM_DOCUMENTO_COMERCIAL> itens;  // 3206
  BYTE reservado3210[16];
  Ptr32<LONG> codigos;         // 3226 monthly codes
};

#pragma pack(pop)

static_assert(sizeof(REG_INICIALIZA_COMERCIAL) == 34);
static_assert(offsetof(REG_INICIALIZA_COMERCIAL, usuario) == 28);
static_assert(offsetof(REG_INICIALIZA_COMERCIAL, sessao) == 30);
static_assert(sizeof(REG_CHAVE_DOCUMENTO_COMERCIAL) == 36);
static_assert(offsetof(REG_CHAVE_DOCUMENTO_COMERCIAL, codigoMensal) == 8);
static_assert(sizeof(REG_ITEM_DOCUMENTO_COMERCIAL) == 2496);
static_assert(offsetof(REG_ITEM_DOCUMENTO_COMERCIAL, texto) == 1338);
static_assert(sizeof(REG_DOCUMENTO_COMERCIAL) == 3230);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, valor) == 1106);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, numero) == 1642);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, data) == 1718);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, quantidadeItens) == 1746);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, quantidadeCodigos) == 1754);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, parcela) == 3076);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, itens) == 3206);
static_assert(offsetof(REG_DOCUMENTO_COMERCIAL, codigos) == 3226);
