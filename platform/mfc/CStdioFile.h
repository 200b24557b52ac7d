// CStdioFile: a CFile read and written by lines, in text mode unless opened
// with typeBinary.
//
// Text mode is that of the Windows runtime: "\n" is written as CR LF; on
// reading CR LF becomes "\n" (a CR alone stays) and a Ctrl-Z byte ends the
// file. Read and Write translate the same way.
//
//   CStdioFile log("C:\\App\\progt.log", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
//   log.SeekToEnd();
//   log.WriteString("linha\n");            // "linha\r\n" on disk
//   CString linha;
//   while (mensagens.ReadString(linha)) ...  // each line without its "\n"
#pragma once

#include <vector>

#include "mfc/CFile.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CStdioFile : public CFile {
public:
  CStdioFile() = default;
  // Opens the file or throws the CFileException of the failure.
  CStdioFile(const char* lpszFileName, UINT nOpenFlags);

  BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // The next line without its "\n"; FALSE (and an empty text) at the end.
  virtual BOOL ReadString(CString& rString);
  // The next line with its "\n", or as much of it as fits in nMax - 1 bytes,
  // terminated; null at the end, or when nMax cannot hold one byte and the
  // terminator.
  virtual char* ReadString(char* lpsz, UINT nMax);
  // Writes the text (null writes nothing).
  virtual void WriteString(const char* lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

private:
  // The next byte of the file as text mode gives it, or -1 at the end.
  int ProximoCaractere();
  // The next raw byte, or -1 at the end.
  int ProximoByte();
  // Gives back the bytes read ahead, so the file position is the caller's.
  void DevolveLeituraAntecipada();
  void Reinicia();

  bool m_bTexto = true;
  bool m_bFimDoTexto = false;       // a Ctrl-Z was read
  std::vector<char> m_leitura;      // bytes read ahead
  std::size_t m_posicaoLeitura = 0;  // next byte of m_leitura
};
