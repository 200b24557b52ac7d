// The current date and time of the system: the platform's local clock,
// moved when the machine-wide environment value "QV_DATETIME" (read from the
// registry at every call) defines a shift.
//
// "QV_DATETIME" = "1;31/12/2025;23:59:00:0;13/12/2026;10:00:00:0" makes the
// clock show 31/12/2025 23:59:00 when it really reads 13/12/2026 10:00:00,
// and run on from there. A first number 0, or a text that does not hold all
// fifteen numbers, leaves the clock as it is. A conversion that fails (an
// impossible date in the value) throws a CQVException* (end it with Delete).
//
//   CString hoje = GetDataAtual(TRUE);        // "05/03/2026"
//   WORD data = GetDataAtualComoNumero(FALSE); // compact date of today
#pragma once

#include <ctime>

#include "mfc/COleDateTime.h"
#include "mfc/CString.h"
#include "mfc/CTime.h"
#include "win32/FileTime.h"
#include "win32/WinTypes.h"

// Where the machine-wide environment is stored (HKEY_LOCAL_MACHINE).
inline constexpr char CHAVE_AMBIENTE_MAQUINA[] =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
inline constexpr char VALOR_QV_DATETIME[] = "QV_DATETIME";

// The shifted local time as a file time (100-ns units since 1601).
UINT64 GetCurrentTime_LocalFileTime();
SYSTEMTIME GetCurrentTime_LocalTime();
// The shifted time in UTC.
UINT64 GetCurrentTime_SystemTimeAsFileTime();
SYSTEMTIME GetCurrentTime_SystemTime();
// Built from the shifted local time with the daylight-saving flag -1.
CTime GetCurrentTime_CTime();
std::time_t GetCurrentTime_Time();
COleDateTime GetCurrentTime_COleDateTime();

// "hh:mm:ss" into `destino`, which holds at least 9 chars.
void GetHoraAtual(char* destino);
// Hour * 60 + minute.
int GetMinutosAtuais();
// "dd/mm/aaaa", or "dd/mm/aa" when not quatroDigitos.
CString GetDataAtual(BOOL quatroDigitos);
// "mm/aaaa", or "mm/aa".
CString GetMesAnoAtual(BOOL quatroDigitos);
// The absolute date (quatroDigitos) or the compact date of today.
WORD GetDataAtualComoNumero(BOOL quatroDigitos);
// The month count from 1850 (quatroDigitos) or the month/year number.
WORD GetMesAnoAtualComoNumero(BOOL quatroDigitos);

// SystemTimeToFileTime that throws a CQVException* when it fails.
void Helper_SystemTimeToFileTime(const SYSTEMTIME* horaSistema, FILETIME* horaArquivo);
