// The type tags of automation values (VARTYPE), shared by VARIANT and
// SAFEARRAY.
//
//   VARTYPE tipo = VT_ARRAY | VT_UI1;   // an array of bytes
#pragma once

#include "win32/WinTypes.h"

using VARTYPE = USHORT;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_ARRAY = 0x2000;
