// Where and how the report builder writes its files: the reports folder is
// the value "Relatorios" of HKEY_LOCAL_MACHINE\SOFTWARE\Travessol (a
// Windows-form folder, mapped to Linux), else the current folder. A file is
// created or truncated, never through a symbolic link, and noted with
// RegistraArquivoGerado.
//
//   std::string pasta = PastaRelatorios();            // "/.../Relatorios/" or ""
//   HRESULT hr = GravaArquivoRelatorio(pasta + "cad.txt", bytes);
#pragma once

#include <string>
#include <string_view>

#include "win32/HResult.h"

// The reports folder as a Linux path with a trailing '/'; empty for the
// current folder.
std::string PastaRelatorios();

// Writes the bytes; S_OK, or a negative HRESULT of the system error.
HRESULT GravaArquivoRelatorio(const std::string& caminho, std::string_view bytes);
