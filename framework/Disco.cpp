/*
 * Tests and creates files and folders through Win32 calls. Existence is judged by attributes
 * alone, while the write test really opens a file.
 */
#include "framework/Disco.h"

#include "mfc/CString.h"
#include "win32/Arquivos.h"
#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

namespace {

constexpr char kArquivoDeTeste[] = "PQ0001.tmp";

}  // namespace

BOOL CriaPastas(const char* caminho) { return MakeSureDirectoryPathExists(caminho); }

bool EhPasta(const char* caminho) {
  const DWORD atributos = GetFileAttributes(caminho);
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ExisteArquivo(const char* caminho) { return GetFileAttributes(caminho) != INVALID_FILE_ATTRIBUTES; }

bool TestaEscrita(const char* caminho) {
  if (caminho == nullptr) return false;
  const bool pasta = EhPasta(caminho);
  if (!pasta && !ExisteArquivo(caminho)) return false;
  const CString arquivo = pasta ? CString(caminho) + kArquivoDeTeste : CString(caminho);
  // OPEN_ALWAYS creates the probe when it is missing, but opens an existing file without
  // truncating it.
  HANDLE const teste = CreateFile(arquivo, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (teste == INVALID_HANDLE_VALUE) return false;
  // Only a probe this call made is removed: a file of that name already
  // there belongs to someone else.
  const bool criado = GetLastError() != ERROR_ALREADY_EXISTS;
  // The handle does not share deletion, so it must be closed before DeleteFile. GetLastError is
  // read earlier because this call may change its value.
  CloseHandle(teste);
  if (pasta && criado) DeleteFile(arquivo);
  return true;
}
