// Narrow (Windows-1252) text of an automation string, for the dialogs.
//
//   CString motivo = TextoDoBstr(registro.motivo.Resolve());   // "" for null
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"

CString TextoDoBstr(BSTR texto);
