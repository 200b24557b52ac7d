// Task memory: the blocks a server hands to its caller, who frees them with
// CoTaskMemFree. A live count lets tests find the blocks nobody freed.
//
//   auto* numeros = static_cast<LONG*>(CoTaskMemAlloc(10 * sizeof(LONG)));
//   ...
//   CoTaskMemFree(numeros);                      // BlocosTarefaVivos() back to 0
//   MemoriaTarefaPtr<BYTE> bloco(static_cast<BYTE*>(CoTaskMemAlloc(16)));  // freed at scope end
#pragma once

#include <cstddef>
#include <memory>

#include "win32/WinTypes.h"

// A new block of `tamanho` bytes (0 gives a block of its own too); null when
// memory runs out. The bytes are not cleared.
void* CoTaskMemAlloc(std::size_t tamanho);
// Resizes a block, keeping its first bytes. A null block allocates; a size of
// 0 frees the block and answers null. Null on failure, the old block intact.
void* CoTaskMemRealloc(void* bloco, std::size_t tamanho);
// Frees a block of CoTaskMemAlloc/Realloc; null is allowed.
void CoTaskMemFree(void* bloco);

// Blocks allocated and not yet freed, for tests that look for leaks.
LONG BlocosTarefaVivos();

struct LiberaMemoriaTarefa {
  void operator()(void* bloco) const { CoTaskMemFree(bloco); }
};

// Sole owner of a task-memory block.
template <class T>
using MemoriaTarefaPtr = std::unique_ptr<T, LiberaMemoriaTarefa>;
