// The Microsoft C runtime behaviours the system's texts depend on.
//
// glibc differs from the Windows runtime in ways the stored texts show:
// "%I64d" formats, "%.*f" rounding exact ties away from zero, and _gcvt
// printing "12." for whole numbers. Never format numbers with glibc printf;
// use these.
//
//   std::string texto = CrtFormat("%04d-%I64u", 7, valor);
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "win32/WinTypes.h"

// printf with the Windows runtime's rules: "%I64d/u/x", "%I32d", "%ld" as
// 32 bits, "%hd", "%c", "%s" (null prints "(null)"), "%e/%f/%g" rounding
// ties of the exact binary value away from zero, "%p", "%%".
std::string CrtFormatV(const char* formato, va_list argumentos);
std::string CrtFormat(const char* formato, ...);

// _snprintf of the Windows runtime: writes at most `tamanho` bytes; when the
// text does not fit it writes no terminator and answers -1.
int _snprintf(char* destino, std::size_t tamanho, const char* formato, ...);

char* _itoa(int valor, char* destino, int base);
char* _ltoa(LONG valor, char* destino, int base);
char* _ultoa(ULONG valor, char* destino, int base);
char* _i64toa(INT64 valor, char* destino, int base);
char* _ui64toa(UINT64 valor, char* destino, int base);

// `digitos` significant digits, "%e" form when the exponent is below -4 or not
// below `digitos`; whole numbers keep their point ("12.").
char* _gcvt(double valor, int digitos, char* destino);
