// The code a user typed into a register edit: decimal digits only, blanks
// around them ignored, at most 9 digits; nullopt for anything else.
//
//   std::optional<LONG> codigo = CodigoDigitado(" 12 ");   // 12
#pragma once

#include <optional>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

std::optional<LONG> CodigoDigitado(const CString& texto);

// The code as the edit shows it (decimal, no padding).
CString TextoDoCodigo(LONG codigo);
