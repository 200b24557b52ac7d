// The Win32 file calls: opening with access, share mode and disposition,
// reading, writing, positioning, and the folder, attribute and temporary-file
// calls. Paths are Windows-form texts, mapped by win32/Caminhos.h; share modes
// hold between handles of this process and of other processes
// (win32/CompartilhamentoArquivo.h).
//
//   HANDLE h = CreateFileA("C:\\Dados\\XXMARCA5.DAT", GENERIC_READ | GENERIC_WRITE, 0,
//                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
//   if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) ...
#pragma once

#include <functional>

#include "win32/CompartilhamentoArquivo.h"
#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

constexpr DWORD MAX_PATH = 260;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens or creates a file. A conflict with the share mode of a handle already
// open on the file gives ERROR_SHARING_VIOLATION, and then the file is left as
// it was (CREATE_ALWAYS and TRUNCATE_EXISTING truncate only after the check).
// CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with the last
// error ERROR_ALREADY_EXISTS, else with 0. A folder cannot be opened
// (ERROR_ACCESS_DENIED). Attributes other than the disposition's, the
// security attributes and the template are ignored.
HANDLE CreateFileA(LPCSTR nome, DWORD acesso, DWORD compartilhamento, LPSECURITY_ATTRIBUTES seguranca,
                   DWORD disposicao, DWORD flagsEAtributos, HANDLE modelo);

// Moves the file pointer. Without `distanciaAlta` the distance is a signed
// 32-bit value and the new position must fit in 32 bits; with it the two
// halves form a 64-bit distance and the high half of the new position comes
// back in it. Failure: INVALID_SET_FILE_POINTER with a last error other than 0
// (ERROR_NEGATIVE_SEEK before the start); success sets the last error to 0.
DWORD SetFilePointer(HANDLE handle, LONG distancia, LONG* distanciaAlta, DWORD origem);

// The size; its high half goes to `tamanhoAlto` when given. Failure:
// INVALID_FILE_SIZE with a last error other than 0.
DWORD GetFileSize(HANDLE handle, LPDWORD tamanhoAlto);

// Cuts or extends the file at the file pointer.
BOOL SetEndOfFile(HANDLE handle);
BOOL FlushFileBuffers(HANDLE handle);

// A folder cannot be deleted this way (ERROR_ACCESS_DENIED).
BOOL DeleteFileA(LPCSTR nome);

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else that exists, INVALID_FILE_ATTRIBUTES otherwise.
DWORD GetFileAttributesA(LPCSTR nome);

// ERROR_ALREADY_EXISTS when the name exists; ERROR_PATH_NOT_FOUND when the
// folder above it does not.
BOOL CreateDirectoryA(LPCSTR nome, LPSECURITY_ATTRIBUTES seguranca);

// Creates every missing folder of the path up to its last backslash (the
// text after it is taken as a file name and not created).
BOOL MakeSureDirectoryPathExists(LPCSTR caminho);

// The temporary folder in Windows form with a trailing backslash. It is the
// Linux folder named by TRAVESSOL_TEMP, else by TMPDIR, else /tmp.
// Answers the length without the terminator, or, when `tamanho` is too small,
// the size needed with it (nothing written); 0 on failure.
DWORD GetTempPathA(DWORD tamanho, LPSTR destino);

// "<pasta>\<first three characters of prefixo><hex number>.TMP", created empty
// and exclusively (an existing name, even a link, is never opened; another
// number is drawn). `destino` must hold MAX_PATH characters. Answers the
// number used, 0 on failure. Only `unico` 0 (draw a number) is offered.
UINT GetTempFileNameA(LPCSTR pasta, LPCSTR prefixo, UINT unico, LPSTR destino);

// GetTempFileNameA with the numbers drawn by `sorteia` (values 1 to 0xFFFF;
// 0 is skipped). Tries at most 0xFFFF numbers, then ERROR_FILE_EXISTS.
UINT CriaArquivoTemporarioExclusivo(LPCSTR pasta, LPCSTR prefixo, const std::function<WORD()>& sorteia,
                                    LPSTR destino);

// The names the system's code uses without the "A".
inline HANDLE CreateFile(LPCSTR nome, DWORD acesso, DWORD compartilhamento, LPSECURITY_ATTRIBUTES seguranca,
                         DWORD disposicao, DWORD flagsEAtributos, HANDLE modelo) {
  return CreateFileA(nome, acesso, compartilhamento, seguranca, disposicao, flagsEAtributos, modelo);
}
inline BOOL DeleteFile(LPCSTR nome) { return DeleteFileA(nome); }
inline DWORD GetFileAttributes(LPCSTR nome) { return GetFileAttributesA(nome); }
inline BOOL CreateDirectory(LPCSTR nome, LPSECURITY_ATTRIBUTES seguranca) {
  return CreateDirectoryA(nome, seguranca);
}
inline DWORD GetTempPath(DWORD tamanho, LPSTR destino) { return GetTempPathA(tamanho, destino); }
inline UINT GetTempFileName(LPCSTR pasta, LPCSTR prefixo, UINT unico, LPSTR destino) {
  return GetTempFileNameA(pasta, prefixo, unico, destino);
}
