// Checks and creation of files and folders on disk, by Windows-form path.
//
//   if (!EhPasta(pasta)) CriaPastas(pasta);        // "C:\\App\\Rel\\"
//   if (!TestaEscrita(pasta)) ...                  // cannot write there
#pragma once

#include "win32/WinTypes.h"

// Creates every missing folder up to the last backslash.
BOOL CriaPastas(const char* caminho);
bool EhPasta(const char* caminho);
// A file or a folder.
bool ExisteArquivo(const char* caminho);
// Whether the place can be written: an existing folder (ending with a
// backslash) through a probe file "PQ0001.tmp" made and removed in it, or an
// existing file opened for writing. A path where nothing exists is false.
bool TestaEscrita(const char* caminho);
