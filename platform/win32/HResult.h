// Result codes of the Windows and automation calls the system meets.
//
//   if (FAILED(hr) && hr == RPC_E_SERVIDOR_INDISPONIVEL) ...
#pragma once

#include "win32/WinTypes.h"

// The sign bit alone decides, so S_FALSE (1) is a success just like S_OK; compare the value itself
// to tell them apart.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The failure codes exceed the largest signed 32-bit value; the cast keeps their bits and makes
// them negative, as FAILED expects.
constexpr HRESULT MakeHResult(DWORD valor) { return static_cast<HRESULT>(valor); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
// The 0x8007 codes carry a Win32 error in the low half: 5 here, 0x57 (87) in E_INVALIDARG.
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
constexpr HRESULT E_HANDLE = MakeHResult(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
constexpr HRESULT DISP_E_DIVBYZERO = MakeHResult(0x80020012);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);
// RPC_S_SERVER_UNAVAILABLE as an HRESULT: the server is not answering.
constexpr HRESULT RPC_E_SERVIDOR_INDISPONIVEL = MakeHResult(0x800706BA);

// Converting to unsigned first keeps the sign from being shifted in; 0x80070005 gives 7.
constexpr DWORD HRESULT_FACILITY(HRESULT hr) { return (static_cast<DWORD>(hr) >> 16) & 0x1FFF; }
constexpr DWORD HRESULT_CODE(HRESULT hr) { return static_cast<DWORD>(hr) & 0xFFFF; }
constexpr HRESULT HRESULT_FROM_WIN32(DWORD erro)
{
  // Zero and values with the top bit set pass unchanged, so an HRESULT can go through again
  // without harm. A positive code keeps its low 16 bits: 5 becomes 0x80070005.
  return static_cast<LONG>(erro) <= 0 ? static_cast<HRESULT>(erro)
                                      : MakeHResult((erro & 0x0000FFFF) | (7u << 16) | 0x80000000u);
}
