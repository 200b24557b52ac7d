// The event-log record of a server creation in trouble, and the text form of
// a class identifier.
//
//   RegistraErroServidor(clsid, hr, EVENTLOG_ERROR_TYPE, TITULO_ERRO_CRIACAO);
//   CString texto = CLSIDParaTexto(clsid);   // "{B249084E-AF79-11D2-B63D-00A0C9B6FAC6}"
#pragma once

#include "com/Guid.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Writes one entry of source "Travessol": the given type, category 0, the
// HRESULT as event identifier, no user, no data, and two texts: `titulo`
// and the detail "\nHR: 0x%X (%s)\nCLSID: %s\nPrograma: %s\n" (the
// HRESULT, the system's text for it on one line, the class identifier, the
// program's path), cut to 1,023 bytes. When the log cannot be opened nothing
// is written.
void RegistraErroServidor(REFCLSID clsid, HRESULT resultado, WORD tipoEvento, LPCSTR titulo);

// The registry form with braces, through StringFromCLSID; empty when memory
// runs out.
CString CLSIDParaTexto(REFCLSID clsid);
