/*
 * Serves global memory blocks from the C++ heap: a handle is the address of a BlocoGlobal, cast
 * back on use, and an atomic count follows allocations and frees.
 */
#include "win32/MemoriaGlobal.h"

#include <atomic>
#include <new>
#include <vector>

namespace {

struct BlocoGlobal {
  std::vector<BYTE> bytes;
};

std::atomic<std::size_t> g_vivos{0};

// The cast is unchecked: the handle must come from GlobalAlloc and not have been freed.
BlocoGlobal* Bloco(HGLOBAL handle) { return static_cast<BlocoGlobal*>(handle); }

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
  if (bytes == 0) return nullptr;
  auto* bloco = new (std::nothrow) BlocoGlobal;
  if (bloco == nullptr) return nullptr;
  try {
    // This can throw once the block object exists, hence the delete below.
    bloco->bytes.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    delete bloco;
    return nullptr;
  }
  ++g_vivos;
  return bloco;
}

void* GlobalLock(HGLOBAL bloco) { return bloco == nullptr ? nullptr : Bloco(bloco)->bytes.data(); }

BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

std::size_t GlobalSize(HGLOBAL bloco) { return bloco == nullptr ? 0 : Bloco(bloco)->bytes.size(); }

HGLOBAL GlobalFree(HGLOBAL bloco)
{
  if (bloco == nullptr) return nullptr;
  delete Bloco(bloco);
  --g_vivos;
  return nullptr;
}

std::size_t BlocosGlobaisVivos() { return g_vivos; }
