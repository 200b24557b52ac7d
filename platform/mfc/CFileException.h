// CFileException: the class library's file exception, with its causes and the
// mapping of Win32 errors and errno values to them.
//
//   try { CFile arquivo("C:\\Dados\\ARQ.DAT", CFile::modeRead | CFile::shareDenyWrite); }
//   catch (CFileException* e) {
//     if (e->m_cause == CFileException::sharingViolation) ...;
//     e->Delete();
//   }
#pragma once

#include "mfc/CException.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CFileException : public CException {
public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, const char* fileName = nullptr);

  // The cause of a Win32 error (generic for one without its own cause).
  static int OsErrorToException(LONG lOsError);
  // The cause of an errno value.
  static int ErrnoToException(int nErrno);
  // Throws a new CFileException of the Win32 error; nothing for error 0.
  static void ThrowOsError(LONG lOsError, const char* fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
