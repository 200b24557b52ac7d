/*
 * Turns operating system errors into the exception's own smaller set of causes. errno values are
 * first converted to Win32 errors, so both kinds go through a single table, and ThrowOsError keeps
 * the original error number beside the cause it derives.
 */
#include "mfc/CFileException.h"

#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

CFileException::CFileException(int cause, LONG lOsError, const char* fileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName) {}

int CFileException::OsErrorToException(LONG lOsError) {
  // Several errors share a cause, so m_cause alone cannot tell them apart; m_lOsError can. The
  // constructor's default of -1 becomes a large unsigned value here and maps to generic.
  switch (static_cast<DWORD>(lOsError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
    case ERROR_NO_MORE_FILES: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_BAD_FORMAT: return invalidFile;
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_DISK_FULL: return diskFull;
    default: return generic;
  }
}

int CFileException::ErrnoToException(int nErrno) {
  return OsErrorToException(static_cast<LONG>(ErroWin32DeErrno(nErrno)));
}

void CFileException::ThrowOsError(LONG lOsError, const char* fileName) {
  // Error 0 returns normally, so a caller must be ready to continue after this call.
  if (lOsError == 0) return;
  throw new CFileException(OsErrorToException(lOsError), lOsError, fileName);
}
