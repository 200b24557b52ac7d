// SAFEARRAY of bytes: the one-dimensional arrays of VT_UI1 that carry a block
// of bytes in a VARIANT (VT_ARRAY | VT_UI1). Other element types and more
// dimensions are not served (creation answers null). A live count lets tests
// find the arrays nobody destroyed.
//
//   SAFEARRAYBOUND limite{tamanho, 0};
//   SAFEARRAY* bytes = SafeArrayCreate(VT_UI1, 1, &limite);
//   void* dados = nullptr;
//   if (SUCCEEDED(SafeArrayAccessData(bytes, &dados))) {
//     std::memcpy(dados, bloco, tamanho);
//     SafeArrayUnaccessData(bytes);
//   }
//   SafeArrayDestroy(bytes);
#pragma once

#include "com/TiposVariant.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000D);

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;  // open SafeArrayAccessData calls
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};

// A new array of `dimensoes` (1) dimension with the given bound, its bytes
// zeroed; null for another type or dimension count, a null bound, or when
// memory runs out.
SAFEARRAY* SafeArrayCreate(VARTYPE tipo, UINT dimensoes, const SAFEARRAYBOUND* limites);
SAFEARRAY* SafeArrayCreateVector(VARTYPE tipo, LONG limiteInferior, ULONG elementos);

// Locks the array and gives its data; each call needs one Unaccess.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** dados);
// E_UNEXPECTED when the array is not locked.
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// The bounds of dimension `dimensao` (from 1); DISP_E_BADINDEX outside.
// The upper bound of an empty array is the lower bound minus 1.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dimensao, LONG* limite);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dimensao, LONG* limite);

// Frees the array and its data; null is allowed. A locked array is kept and
// answers DISP_E_ARRAYISLOCKED.
HRESULT SafeArrayDestroy(SAFEARRAY* array);

// Arrays created and not yet destroyed, for tests that look for leaks.
LONG SafeArraysVivos();
