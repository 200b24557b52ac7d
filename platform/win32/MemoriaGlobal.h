// Global memory blocks: the handles through which the clipboard takes and
// lends data. A block is zero-filled; GlobalLock gives its bytes, GlobalFree
// releases it (a null handle is ignored). The live count lets tests find a
// block nobody freed.
//
//   HGLOBAL bloco = GlobalAlloc(GMEM_MOVEABLE, 6);
//   std::memcpy(GlobalLock(bloco), "12345", 6);
//   GlobalUnlock(bloco);
//   ... SetClipboardData(CF_TEXT, bloco) or GlobalFree(bloco) ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// Null when `bytes` is 0 or the memory is not there.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Null for a null handle.
void* GlobalLock(HGLOBAL bloco);
BOOL GlobalUnlock(HGLOBAL bloco);
std::size_t GlobalSize(HGLOBAL bloco);
// Null when freed.
HGLOBAL GlobalFree(HGLOBAL bloco);

// Blocks allocated and not yet freed.
std::size_t BlocosGlobaisVivos();
