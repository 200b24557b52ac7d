// Share modes between open files, as Windows applies them: between handles of
// different processes and between handles of the same process.
//
// Each open file description records, with open-file-description locks on
// bytes far beyond any data, whether it reads, whether it writes, and whether
// it denies reading or writing to others. A new opener checks the others'
// records and sets its own while holding a guard byte, so the check and the
// set are one step. The records end when the description is closed.
//
//   int fd = open(caminho, O_RDWR | O_CLOEXEC);
//   if (ReservaCompartilhamento(fd, true, true, FILE_SHARE_READ) != ERROR_SUCCESS) close(fd);
#pragma once

#include "win32/WinTypes.h"

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;  // accepted; deletion is not guarded

// Records the access (`leitura`, `escrita`) and the share mode of the open
// description `descritor` after checking every other description of the file.
// ERROR_SUCCESS, ERROR_SHARING_VIOLATION, or the Win32 error of the lock call.
// An opener with neither access neither checks nor records anything.
// The description must be readable; it holds the guard only when it is also
// writable (a read-only one records first and checks after, which may refuse
// two openers that race, never admit both).
DWORD ReservaCompartilhamento(int descritor, bool leitura, bool escrita, DWORD compartilhamento);
