// Windows time values and their conversions: SYSTEMTIME (calendar fields)
// and FILETIME (100-nanosecond units since 1 January 1601), UTC or local.
// Local time is that of the process time zone (TZ), with the offset in force
// at the converted moment.
//
//   SYSTEMTIME dia{2026, 2, 0, 31, 0, 0, 0, 0};
//   FILETIME ft;
//   if (!SystemTimeToFileTime(&dia, &ft)) { /* 31/02: GetLastError() == 87 */ }
#pragma once

#include "win32/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
static_assert(sizeof(FILETIME) == 8);

// Fails (FALSE, ERROR_INVALID_PARAMETER) on a date or time that does not
// exist (month 13, 31/02, 29/02 of a common year, hour 24...) or lies outside
// 1601-30827; wDayOfWeek is not looked at.
BOOL SystemTimeToFileTime(const SYSTEMTIME* horaSistema, FILETIME* horaArquivo);
// Fills every field, the weekday included; fails on values of 2^63 and above.
BOOL FileTimeToSystemTime(const FILETIME* horaArquivo, SYSTEMTIME* horaSistema);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
// A local time skipped by a change to summer time reads with the offset in
// force before it; a repeated hour reads as its first occurrence.
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

// The 64 bits of a FILETIME and back.
constexpr UINT64 ValorFileTime(const FILETIME& horaArquivo) {
    return (static_cast<UINT64>(horaArquivo.dwHighDateTime) << 32) | horaArquivo.dwLowDateTime;
}
constexpr FILETIME FileTimeDeValor(UINT64 valor) {
    return FILETIME{static_cast<DWORD>(valor), static_cast<DWORD>(valor >> 32)};
}
