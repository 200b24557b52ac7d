// Whether a class, named by its program identifier, is registered for
// activation on another machine: its class key has "_LocalServer32" and no
// "LocalServer32".
//
// The identifier "Nome" is looked up as "Nome.Nome.1" (one that holds a dot,
// "Nome.Classe", as "Nome.Classe.1"); its "\CLSID" subkey under
// HKEY_CLASSES_ROOT gives the class id, whose key is "CLSID\<class id>".
//
//   if (GetCaminhoServidorLocal("QVSRelato")) ...   // hand the report to the server
#pragma once

#include "win32/WinTypes.h"

// TRUE for a class registered as above; FALSE otherwise, also when the
// identifier or its class id cannot be read.
BOOL GetCaminhoServidorLocal(const char* identificadorPrograma);
