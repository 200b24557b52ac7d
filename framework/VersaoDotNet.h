// Reading one registry value, and whether the .NET Framework 2.0 and 3.5 are
// installed (their "Install" values under HKEY_LOCAL_MACHINE).
//
//   DWORD tipo = 0;  BYTE dados[64];
//   if (LeValorRegistro(HKEY_LOCAL_MACHINE, "Software\\X", "Versao", &tipo, dados, sizeof dados)) ...
//   if (DotNet35Instalado()) ...
#pragma once

#include "win32/Registry.h"
#include "win32/WinTypes.h"

// True only when the key opens for reading and the value fits `tamanho`
// bytes of `dados`; `tipo` may be null.
bool LeValorRegistro(HKEY raiz, const char* chave, const char* nome, DWORD* tipo, BYTE* dados, DWORD tamanho);

bool DotNet20Instalado();
bool DotNet35Instalado();
