// Temporary files: the temporary folder, a new empty file in it, and the
// names of report files ("<prefix><3 random chars 0-9/A-Z><counter>.tmp",
// the counter shared by the whole process and starting at 1).
//
// A name alone can be taken by someone else before it is used: files in a
// shared folder are made with CriaArquivoNomeTemporario, which creates the
// file exclusively and draws another name when one exists.
//
//   CString caminho;
//   if (CriaArquivoNomeTemporario(pastaRelatorios, "SCB", caminho) == ERROR_SUCCESS) ...
//   CString nome = GeraNomeArquivoTemporario("ZRPR");   // "ZRPR7QK12.tmp"
#pragma once

#include "mfc/CString.h"
#include "win32/LastError.h"
#include "win32/WinTypes.h"

// The temporary folder with a trailing backslash; empty on failure.
CString GetPastaTemporaria();
// A new empty file in the temporary folder, named after `prefixo` ("QV" when
// null); its full path, or empty on failure.
CString GeraArquivoTemporario(const char* prefixo);

// A new name (no folder); nothing is created.
CString GeraNomeArquivoTemporario(const char* prefixo);
// The same name into `destino`, cut to `tamanho` - 1 chars and terminated.
void CopiaNomeArquivoTemporario(const char* prefixo, char* destino, int tamanho);

// Creates, empty and exclusively, a file named by GeraNomeArquivoTemporario
// in `pasta` (a folder ending with a backslash; empty or null: the current
// folder), drawing again while the name exists. `caminho` gets the folder and
// the name; the Win32 error, or 0.
DWORD CriaArquivoNomeTemporario(const char* pasta, const char* prefixo, CString& caminho);
