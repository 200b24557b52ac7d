/*
 * Wraps a Win32 file handle, turning open flags into CreateFileA arguments and failed calls into
 * thrown CFileException pointers. Open is the exception: it answers FALSE and fills the caller's
 * error object, which the constructor turns into a throw. A closed file has m_hFile equal to
 * hFileNull, and Flush, Close and Abort then do nothing. The file name is kept while the file is
 * open so that errors can name it.
 */
#include "mfc/CFile.h"

#include "win32/Arquivos.h"
#include "win32/LastError.h"

namespace {

constexpr UINT mascaraAcesso = 0x0003;
constexpr UINT mascaraCompartilhamento = 0x0070;

// The access mode is a two-bit number, not separate flags, so it is compared whole; the one value
// without a mode is refused.
bool AcessoDasFlags(UINT flags, DWORD& acesso) {
  switch (flags & mascaraAcesso) {
    case CFile::modeRead: acesso = GENERIC_READ; return true;
    case CFile::modeWrite: acesso = GENERIC_WRITE; return true;
    case CFile::modeReadWrite: acesso = GENERIC_READ | GENERIC_WRITE; return true;
    default: return false;
  }
}

// The flags say what others are denied, the Win32 value what they are allowed: denying writers
// leaves FILE_SHARE_READ. No share flag at all means exclusive.
bool CompartilhamentoDasFlags(UINT flags, DWORD& compartilhamento) {
  switch (flags & mascaraCompartilhamento) {
    case 0:
    case CFile::shareExclusive: compartilhamento = 0; return true;
    case CFile::shareDenyWrite: compartilhamento = FILE_SHARE_READ; return true;
    case CFile::shareDenyRead: compartilhamento = FILE_SHARE_WRITE; return true;
    case CFile::shareDenyNone: compartilhamento = FILE_SHARE_READ | FILE_SHARE_WRITE; return true;
    default: return false;
  }
}

// modeNoTruncate counts only together with modeCreate: an existing file then keeps its contents,
// where modeCreate alone empties it.
DWORD DisposicaoDasFlags(UINT flags) {
  if ((flags & CFile::modeCreate) == 0) return OPEN_EXISTING;
  return (flags & CFile::modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

void PreencheErro(CFileException* erro, LONG codigo, const char* nome) {
  if (!erro) return;
  erro->m_cause = CFileException::OsErrorToException(codigo);
  erro->m_lOsError = codigo;
  erro->m_strFileName = nome;
}

}  // namespace

CFile::CFile(const char* lpszFileName, UINT nOpenFlags) { AbreOuLanca(lpszFileName, nOpenFlags); }

CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // The file held so far is closed first, even if the new one then fails to open.
  Abort();
  DWORD acesso = 0;
  DWORD compartilhamento = 0;
  if (!lpszFileName || !AcessoDasFlags(nOpenFlags, acesso) || !CompartilhamentoDasFlags(nOpenFlags, compartilhamento)) {
    PreencheErro(pError, ERROR_INVALID_PARAMETER, lpszFileName);
    return FALSE;
  }
  m_strFileName = lpszFileName;
  const HANDLE handle = CreateFileA(lpszFileName, acesso, compartilhamento, nullptr, DisposicaoDasFlags(nOpenFlags),
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    PreencheErro(pError, static_cast<LONG>(GetLastError()), lpszFileName);
    return FALSE;
  }
  m_hFile = handle;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD lidos = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &lidos, nullptr)) ThrowLastError();
  // Fewer bytes than asked, or 0, means the end of the file and is not an error.
  return lidos;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD gravados = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &gravados, nullptr)) ThrowLastError();
  // A write that succeeds but is short is taken as a full disk; -1 stands in as there is no system
  // error code.
  if (gravados != nCount) throw new CFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // The offset travels in two halves: 0x100000005 gives 1 here and 5 in the low part. For a
  // negative offset this half carries the sign.
  LONG alta = static_cast<LONG>(lOff >> 32);
  const DWORD baixa = SetFilePointer(m_hFile, static_cast<LONG>(static_cast<DWORD>(lOff)), &alta, nFrom);
  // 0xFFFFFFFF is also a valid low half of a large position, so only GetLastError tells a failure
  // from a success.
  if (baixa == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) ThrowLastError();
  return (static_cast<ULONGLONG>(static_cast<DWORD>(alta)) << 32) | baixa;
}

ULONGLONG CFile::GetLength() const {
  DWORD alto = 0;
  const DWORD baixo = GetFileSize(m_hFile, &alto);
  if (baixo == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) ThrowLastError();
  return (static_cast<ULONGLONG>(alto) << 32) | baixo;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  // Sets the end at the current position, so the file pointer is left at the new end.
  Seek(static_cast<LONGLONG>(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

ULONGLONG CFile::GetPosition() const {
  LONG alta = 0;
  // A move of 0 from the current position reads it without changing it.
  const DWORD baixa = SetFilePointer(m_hFile, 0, &alta, FILE_CURRENT);
  if (baixa == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) ThrowLastError();
  return (static_cast<ULONGLONG>(static_cast<DWORD>(alta)) << 32) | baixa;
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const HANDLE handle = m_hFile;
  // Cleared before closing, so that if this throws the destructor does not close the handle a
  // second time.
  m_hFile = hFileNull;
  const BOOL fechou = CloseHandle(handle);
  if (!fechou) ThrowLastError();
  // Emptied last, because the exception above still needs the name.
  m_strFileName.Empty();
}

// Ignores a failed close instead of throwing, which lets the destructor and Open use it.
void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  const std::string& caminho = m_strFileName.Texto();
  // The colon counts as a separator too, so "C:a.txt" gives "a.txt" just as "C:\dir\a.txt" does.
  const auto separador = caminho.find_last_of("\\/:");
  return separador == std::string::npos ? m_strFileName : CString(caminho.c_str() + separador + 1);
}

void CFile::SetFilePath(const char* lpszNewName) { m_strFileName = lpszNewName; }

// The local object only collects the details; a heap copy is thrown because catchers end
// exceptions with Delete.
void CFile::AbreOuLanca(const char* lpszFileName, UINT nOpenFlags) {
  CFileException erro;
  if (!Open(lpszFileName, nOpenFlags, &erro))
    throw new CFileException(erro.m_cause, erro.m_lOsError, erro.m_strFileName);
}

void CFile::ThrowLastError() const {
  CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // Ensures that control never goes back to the caller, even if ThrowOsError returns.
  throw new CFileException(CFileException::generic, -1, m_strFileName);
}
