// The text of an error code in a module's message file
// ("qv<module>mens.txt" of the messages folder): the line whose code field
// (its first 8 characters) holds exactly that number, without the field.
//
//   CString motivo = DescricaoErroModulo(128, "zr");   // "" when there is none
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Empty for code 0, an unregistered messages folder, a module code that is
// not a plain name, a file that cannot be read or a code on no line.
CString DescricaoErroModulo(LONG codigo, const char* modulo);
