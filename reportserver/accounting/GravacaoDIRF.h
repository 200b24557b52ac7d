// The round trip of the withholding return through the reports folder: the
// text is written to "ZR_DIRF_<yymmdd>_<hhmmss>" (the local time), read back
// whole and the file deleted, so the client receives what the disk held.
//
// The file is private to the call: made new (never through an existing
// name or link), readable by the owner only, and gone when the call ends,
// whether it succeeded or not. Calls of one process take turns, so two
// returns asked in the same second each get their own whole file; a name
// another process holds is tried again with the next second.
//
//   std::string nome, lido;
//   if (HRESULT hr = GravaArquivoDIRF(texto, nome, lido); FAILED(hr)) return hr;
//   // nome "ZR_DIRF_091231_235959", lido == texto
#pragma once

#include <string>

#include "win32/HResult.h"

// Without a reports folder nothing is written and the folder's failure is
// the answer; a failed write or read answers its error.
HRESULT GravaArquivoDIRF(const std::string& texto, std::string& nome, std::string& lido);
