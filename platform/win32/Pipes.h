// Anonymous pipes as kernel objects, the duplication of a handle inside this
// process, and the ways a pipe end crosses into another process.
//
// A handle is inheritable when its descriptor lacks close-on-exec: a child
// started by CreateProcessA with handle inheritance gets it under the same
// value. Every call that makes or adopts a pipe end ignores SIGPIPE in this
// process, so a write whose reader is gone fails with ERROR_BROKEN_PIPE
// instead of ending the program.
//
//   HANDLE leitura = nullptr, escrita = nullptr;
//   if (!CreatePipe(&leitura, &escrita, nullptr, 0)) erro = GetLastError();
//   DuplicateHandle(GetCurrentProcess(), escrita, GetCurrentProcess(), &escrita, 0, TRUE,
//                   DUPLICATE_CLOSE_SOURCE | DUPLICATE_SAME_ACCESS);   // now inheritable
#pragma once

#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x00000001;
constexpr DWORD DUPLICATE_SAME_ACCESS = 0x00000002;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;

// Ignores SIGPIPE in this process (again, if someone restored it).
void IgnoraSigpipe();

// A one-way pipe: `leitura` reads what `escrita` writes. Neither end is
// inheritable; the attributes and the size are not emulated.
BOOL CreatePipe(HANDLE* leitura, HANDLE* escrita, LPSECURITY_ATTRIBUTES atributos, DWORD tamanho);

// A second handle to the same pipe end (or other plain object), inheritable
// or not, within this process only: both process handles must be
// GetCurrentProcess() (else ERROR_NOT_SUPPORTED). DUPLICATE_CLOSE_SOURCE
// closes `origem`, even when the duplication fails. The access is always the
// source's.
BOOL DuplicateHandle(HANDLE processoOrigem, HANDLE origem, HANDLE processoDestino, HANDLE* destino,
                     DWORD acesso, BOOL herdavel, DWORD opcoes);

// Child side: the handle of a pipe end inherited under this value. Null
// (ERROR_INVALID_HANDLE) when the value is no open descriptor of a pipe. The
// descriptor becomes close-on-exec: it is not handed on to grandchildren.
HANDLE AdotaPipeHerdado(DWORD valor);

// A new handle of this process to the pipe that another process of the same
// user holds under `handle`, opened for reading or for writing; the other
// process keeps its own. Null with ERROR_ACCESS_DENIED when the process
// belongs to another user or the handle is no pipe there,
// ERROR_INVALID_PARAMETER for a process that does not exist.
HANDLE AbrePipeDeOutroProcesso(DWORD idProcesso, HANDLE handle, bool paraEscrita);
