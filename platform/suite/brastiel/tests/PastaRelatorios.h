// Test support: the reports folder of the report builder inside a temporary
// folder. It creates "c/Relatorios" below the folder's root and points the
// value "Relatorios" of HKEY_LOCAL_MACHINE\SOFTWARE\Travessol at
// "C:\Relatorios"; the registry must be a private one, made before.
//
//   TemporaryRegistry registro;
//   PastaTemporaria pasta;
//   ApontaPastaRelatorios(pasta);
//   ... pasta.LeArquivo("c/Relatorios/rel.txt") ...
#pragma once

#include "win32/Registry.h"
#include "win32/WinTypes.h"
#include "win32/tests/PastaTemporaria.h"

inline void ApontaPastaRelatorios(const PastaTemporaria& pasta)
{
  pasta.CriaArquivo("c/Relatorios/.keep", "");
  HKEY chave = nullptr;
  RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave);
  const char valor[] = "C:\\Relatorios";
  RegSetValueExA(chave, "Relatorios", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor), sizeof valor);
  RegCloseKey(chave);
}
