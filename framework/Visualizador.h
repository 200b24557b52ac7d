// Starting the suite's report viewer "Mirdosa.exe" (in the installation
// folder of product PQ) on a report-line file, through ExecutaModulo.
//
// Two command lines are in use: "%sMirdosa.exe -E%s -TV" with the file's
// full path, and "%s%s %s%s %s" (folder, "Mirdosa.exe", " -E", the file
// name without folder, "-TV": two blanks before "-E"), which the bank-balance
// and advances reports use. A program path or file text that holds a blank
// is put between quotes, so it stays one argument of the viewer.
//
//   ExecutaVisualizador(arquivo.GetCaminho());          // "C:\Apps\PQ\Mirdosa.exe -EC:\Rel\SCB7QK1.tmp -TV"
//   ExecutaVisualizadorPeloNome("TSCB7QK2.tmp");         // "C:\Apps\PQ\Mirdosa.exe  -ETSCB7QK2.tmp -TV"
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The command lines of the viewer in `pastaModulo` (ending with a backslash,
// or empty).
CString ComandoVisualizador(const char* pastaModulo, const char* caminhoArquivo);
CString ComandoVisualizadorPeloNome(const char* pastaModulo, const char* nomeArquivo);

// Reads the folder of product PQ (LePathModulo; empty when it is not
// registered) and starts the viewer with ExecutaModulo, which shows the
// message of a failed start. The result of ExecutaModulo (32 or more: started).
UINT ExecutaVisualizador(const char* caminhoArquivo);
UINT ExecutaVisualizadorPeloNome(const char* nomeArquivo);
