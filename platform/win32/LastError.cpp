/*
 * Keeps the last error code per thread, so threads never overwrite each other's.
 */
#include "win32/LastError.h"

namespace {
thread_local DWORD ultimoErro = ERROR_SUCCESS;
}

DWORD GetLastError() { return ultimoErro; }

void SetLastError(DWORD erro) { ultimoErro = erro; }
