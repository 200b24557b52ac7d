// The shapes in which the receivables/payables and treasury servers hand
// lists over: the 6-byte position of an item, the task-memory block of a
// count and a pointer, and the opaque record of a fixed size.
//
// A block and its array are task memory; the caller frees the array first,
// then the block:
//
//   BLOCO_LISTA<tagREG_DESTAQUEPS>* bloco = nullptr;
//   if (servidor->BuscaDestaque(&bloco) == S_OK) {
//     const tagREG_DESTAQUEPS* itens = bloco->itens.Resolve();
//     ... bloco->quantidade items ...
//     CoTaskMemFree(bloco->itens.Solta());
//     CoTaskMemFree(bloco);
//   }
#pragma once

#include <cstddef>

#include "com/Handles.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The position of a title or entry in a selection (opaque to the callers,
// handed back to the server unchanged); also the key of a settlement.
struct REG_PONTEIRO_PS {
  WORD mesAno;
  LONG numero;
};

// A 16-bit count followed by a pointer to that many items.
template <class Item>
struct BLOCO_LISTA {
  WORD quantidade;
  Ptr32<Item> itens;
};

// A record of the servers whose fields no caller reads here: its bytes are
// carried unchanged.
template <unsigned Tamanho>
struct REG_OPACO {
  BYTE bytes[Tamanho];
};

#pragma pack(pop)

static_assert(sizeof(REG_PONTEIRO_PS) == 6);
static_assert(offsetof(REG_PONTEIRO_PS, numero) == 2);
static_assert(sizeof(BLOCO_LISTA<REG_PONTEIRO_PS>) == 6);
static_assert(offsetof(BLOCO_LISTA<REG_PONTEIRO_PS>, itens) == 2);
