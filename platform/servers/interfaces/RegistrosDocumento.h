// The record of the document-types server (IQVDocumento): one document type.
// 2-byte packing, the original size and offsets, unnamed bytes carried
// unchanged.
//
//   tagREG_CADDOCPS documento{};
//   if (documentos->Le(tipo, &documento, 0) == S_OK) ... documento.nome ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One document type (228 bytes).
struct tagREG_CADDOCPS {
  BYTE reservado0[42];
  char nome[120];              // 42
  char textoCurto[66];         // 162
};

#pragma pack(pop)

static_assert(sizeof(tagREG_CADDOCPS) == 228);
static_assert(offsetof(tagREG_CADDOCPS, nome) == 42);
static_assert(offsetof(tagREG_CADDOCPS, textoCurto) == 162);
