// The kernel's bounded copy of narrow text.
//
//   char destino[16];
//   lstrcpynA(destino, texto, sizeof destino);  // at most 15 bytes, then 0
#pragma once

#include "win32/WinTypes.h"

// Copies at most tamanho - 1 bytes of `origem` and always terminates;
// tamanho <= 0 writes nothing. Answers `destino`, or null when either
// pointer is null.
LPSTR lstrcpynA(LPSTR destino, LPCSTR origem, int tamanho);
