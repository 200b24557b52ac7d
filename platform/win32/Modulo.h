// The file name of the running program, in the Windows form the system
// works with (see win32/Caminhos.h): a program under the drive root reads
// "C:\...", any other "\usr\..."; and its Linux path, for what runs it
// again or registers it.
//
//   char programa[MAX_PATH];                  // MAX_PATH: win32/Arquivos.h
//   DWORD tamanho = GetModuleFileNameA(nullptr, programa, MAX_PATH);
//   const std::string caminho = CaminhoLinuxDoPrograma();  // "/usr/bin/VEDROL"
#pragma once

#include <string>

#include "win32/WinTypes.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;

// The program's path for a null module; other modules are not known
// (0, ERROR_MOD_NOT_FOUND). Answers the characters stored without the
// terminator. A path that does not fit is cut to `tamanho` - 1 characters
// and terminated, and the answer is `tamanho` with ERROR_INSUFFICIENT_BUFFER
// (0 for a zero size).
DWORD GetModuleFileNameA(HMODULE modulo, LPSTR destino, DWORD tamanho);

// The Linux path of the running program; empty when the system does not
// tell it (the error is left in errno).
std::string CaminhoLinuxDoPrograma();
