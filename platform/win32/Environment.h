// Expansion of "%NAME%" references from the process environment.
//
// Names are matched as written first, then without regard to case; a name
// that is not defined stays as written, with its percent signs. The answer is
// the length of the expanded text with its terminator. The text is written
// only when it fits in `tamanho` chars; otherwise nothing is written and the
// answer is the size needed. A null source answers 0 (GetLastError:
// ERROR_INVALID_PARAMETER).
//
//   char caminho[260];
//   DWORD necessario = ExpandEnvironmentStringsA("%TEMP%\\x", caminho, sizeof caminho);
//   if (necessario == 0 || necessario > sizeof caminho) ... // failed or too small
#pragma once

#include "win32/WinTypes.h"

DWORD ExpandEnvironmentStringsA(LPCSTR origem, LPSTR destino, DWORD tamanho);

inline constexpr auto& ExpandEnvironmentStrings = ExpandEnvironmentStringsA;
