// Automation strings (BSTR), the currency type CY and the Var* conversions.
//
// Conversions round half to even, as the automation library does, and on
// overflow answer DISP_E_OVERFLOW leaving the target untouched.
//
//   CY valor;  if (SUCCEEDED(VarCyFromR8(1.23456789, &valor))) ...  // 1.2346
#pragma once

#include <cstdint>

#include "win32/HResult.h"
#include "win32/WinTypes.h"

// 64-bit integer scaled by 10,000, with the two 32-bit halves the original
// compares separately.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};
static_assert(sizeof(CY) == 8);
using CURRENCY = CY;

// A CY from its count of ten-thousandths: CyDe(12345) is 1.2345.
constexpr CY CyDe(LONGLONG dezMilesimos)
{
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

// Length-prefixed UTF-16 text: the 32-bit byte length stands just before the
// characters, which end with a terminator not counted in the length.
using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* texto);
BSTR SysAllocStringLen(const OLECHAR* texto, UINT caracteres);
BSTR SysAllocStringByteLen(const char* bytes, UINT tamanho);
void SysFreeString(BSTR texto);
UINT SysStringLen(BSTR texto);
UINT SysStringByteLen(BSTR texto);
// BSTRs allocated and not yet freed, for tests that look for leaks.
LONG BstrsVivos();

constexpr LCID LOCALE_PORTUGUES_BRASIL = 1046;
constexpr LCID LOCALE_INGLES_EUA = 1033;
constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000;

HRESULT VarUI1FromI2(SHORT origem, BYTE* destino);
HRESULT VarUI1FromI4(LONG origem, BYTE* destino);
HRESULT VarUI1FromR4(float origem, BYTE* destino);
HRESULT VarUI1FromR8(double origem, BYTE* destino);
HRESULT VarUI1FromCy(CY origem, BYTE* destino);

HRESULT VarI2FromUI1(BYTE origem, SHORT* destino);
HRESULT VarI2FromI4(LONG origem, SHORT* destino);
HRESULT VarI2FromR4(float origem, SHORT* destino);
HRESULT VarI2FromR8(double origem, SHORT* destino);
HRESULT VarI2FromCy(CY origem, SHORT* destino);

HRESULT VarUI2FromUI1(BYTE origem, USHORT* destino);
HRESULT VarUI2FromI4(LONG origem, USHORT* destino);
HRESULT VarUI2FromR4(float origem, USHORT* destino);
HRESULT VarUI2FromR8(double origem, USHORT* destino);
HRESULT VarUI2FromCy(CY origem, USHORT* destino);

HRESULT VarI4FromUI1(BYTE origem, LONG* destino);
HRESULT VarI4FromI2(SHORT origem, LONG* destino);
HRESULT VarI4FromR4(float origem, LONG* destino);
HRESULT VarI4FromR8(double origem, LONG* destino);
HRESULT VarI4FromCy(CY origem, LONG* destino);

HRESULT VarR4FromUI1(BYTE origem, float* destino);
HRESULT VarR4FromI2(SHORT origem, float* destino);
HRESULT VarR4FromI4(LONG origem, float* destino);
HRESULT VarR4FromR8(double origem, float* destino);
HRESULT VarR4FromCy(CY origem, float* destino);

HRESULT VarR8FromUI1(BYTE origem, double* destino);
HRESULT VarR8FromI2(SHORT origem, double* destino);
HRESULT VarR8FromI4(LONG origem, double* destino);
HRESULT VarR8FromR4(float origem, double* destino);
HRESULT VarR8FromCy(CY origem, double* destino);

HRESULT VarCyFromUI1(BYTE origem, CY* destino);
HRESULT VarCyFromI2(SHORT origem, CY* destino);
HRESULT VarCyFromI4(LONG origem, CY* destino);
HRESULT VarCyFromR4(float origem, CY* destino);
HRESULT VarCyFromR8(double origem, CY* destino);

HRESULT VarCyMul(CY esquerdo, CY direito, CY* resultado);

// Texts of the locales the system asks for: 1046 ("1234,5") and 1033
// ("1234.5"); no thousands separators, as the automation library writes them.
HRESULT VarBstrFromCy(CY origem, LCID local, ULONG flags, BSTR* destino);
HRESULT VarBstrFromR8(double origem, LCID local, ULONG flags, BSTR* destino);
