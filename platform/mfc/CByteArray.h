// CByteArray: the class library's growable array of bytes.
//
//   CByteArray bytes;
//   bytes.Add('Y');
#pragma once

#include "mfc/CArray.h"
#include "win32/WinTypes.h"

class CByteArray : public CArray<BYTE, BYTE> {};
