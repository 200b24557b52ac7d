// Conversion of a narrow text in the system's ANSI code page (Windows-1252)
// into a new automation string that the caller owns and frees with
// SysFreeString (a BstrPtr holds it).
//
//   BstrPtr empresa(ConverteParaBSTR(codigoEmpresa, -1));
#pragma once

#include "com/OleAuto.h"

// `tamanho` -1 converts up to the terminator; another length converts that
// many bytes. Null when the text is null or the string cannot be allocated.
BSTR ConverteParaBSTR(const char* texto, int tamanho = -1);
