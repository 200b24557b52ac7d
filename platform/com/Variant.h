// VARIANT: an automation value tagged with its type. Served types: VT_EMPTY,
// VT_I4, VT_UI4, VT_UI1, VT_BSTR and VT_ARRAY | VT_UI1 (a byte SAFEARRAY).
// The variant owns its text or array: VariantClear frees them.
//
//   VARIANT valor;
//   VariantInit(&valor);
//   valor.vt = VT_BSTR;
//   valor.bstrVal = SysAllocString(u"42");
//   if (SUCCEEDED(VariantChangeType(&valor, &valor, 0, VT_UI4))) ... valor.ulVal == 42
//   VariantClear(&valor);
#pragma once

#include "com/OleAuto.h"
#include "com/SafeArray.h"
#include "com/TiposVariant.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;        // VT_I4
    ULONG ulVal;      // VT_UI4
    BYTE bVal;        // VT_UI1
    BSTR bstrVal;     // VT_BSTR
    SAFEARRAY* parray;  // VT_ARRAY | VT_UI1
  };
};
using VARIANT = tagVARIANT;
using VARIANTARG = VARIANT;

// Makes the variant empty without freeing anything it held.
void VariantInit(VARIANTARG* variante);
// Frees the text or array and leaves the variant empty. DISP_E_BADVARTYPE
// for a type not served, DISP_E_ARRAYISLOCKED for a locked array; then the
// variant is left as it was.
HRESULT VariantClear(VARIANTARG* variante);
// Writes `origem` converted to `tipo` into `destino` (which may be `origem`),
// clearing what `destino` held first. Served target: VT_UI4, from VT_EMPTY
// (0), VT_UI1, VT_I4, VT_UI4 and VT_BSTR. A text gives its decimal integer
// (blanks around it and a sign allowed). Answers DISP_E_TYPEMISMATCH for a
// text that is not such a number or an array, DISP_E_OVERFLOW for a value
// outside 0..4294967295, DISP_E_BADVARTYPE for a type not served; on
// failure `destino` is left as it was. `flags` is accepted and ignored.
HRESULT VariantChangeType(VARIANTARG* destino, const VARIANTARG* origem, USHORT flags, VARTYPE tipo);
