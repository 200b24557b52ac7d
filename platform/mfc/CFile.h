// CFile: the class library's binary file over the Win32 file calls, with its
// open flags, share modes and exceptions.
//
// Failures throw CFileException* (heap objects, ended with Delete()); Open
// reports them through its optional exception object instead. The destructor
// closes an open file without throwing.
//
//   CFile arquivo;
//   CFileException erro;
//   if (!arquivo.Open("C:\\Dados\\ARQ.DAT", CFile::modeReadWrite | CFile::shareDenyWrite, &erro))
//     return erro.m_cause;
//   arquivo.Seek(100, CFile::begin);
//   arquivo.Write(registro, 100);
#pragma once

#include "mfc/CFileException.h"
#include "mfc/CString.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

class CFile {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,  // also when no share flag is given
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,    // used by CStdioFile
    typeBinary = 0x8000,  // used by CStdioFile
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

  CFile() = default;
  // Opens the file or throws the CFileException of the failure.
  CFile(const char* lpszFileName, UINT nOpenFlags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();

  // modeCreate truncates an existing file unless modeNoTruncate is given too.
  // On failure fills `pError` (cause, Win32 error, file name) when given and
  // answers FALSE. The name is kept as given.
  virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // The bytes read; 0 at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes everything or throws (diskFull when only part could be written).
  virtual void Write(const void* lpBuf, UINT nCount);
  // The new position; a position before the start throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  // Cuts or extends the file; the position moves to the new length.
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  // Closes the file (throws on failure); the name is emptied. Nothing when
  // no file is open.
  virtual void Close();
  // Closes the file ignoring failures.
  virtual void Abort();

  virtual CString GetFilePath() const { return m_strFileName; }
  // The text after the last backslash, slash or colon of the path.
  virtual CString GetFileName() const;
  virtual void SetFilePath(const char* lpszNewName);

  HANDLE m_hFile = hFileNull;

protected:
  // Open (the most derived one), throwing the CFileException of a failure.
  void AbreOuLanca(const char* lpszFileName, UINT nOpenFlags);
  // Throws the CFileException of the last Win32 error for this file.
  [[noreturn]] void ThrowLastError() const;

  CString m_strFileName;
};
