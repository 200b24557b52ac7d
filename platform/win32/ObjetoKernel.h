// HANDLE and the process's table of kernel objects: files, pipes (win32/Pipes.h)
// and processes. ReadFile, WriteFile and CloseHandle work on any of them.
//
// A handle's value is the number of the descriptor its object owns (never 0,
// 1 or 2), so it can be printed and recognised by a child that inherited it.
// CloseHandle takes the object out of the table; its descriptor closes when
// the last call still using it returns.
//
//   HANDLE h = RegistraObjetoKernel(std::make_shared<ObjetoKernel>(descritor));
//   DWORD lidos = 0;
//   if (!ReadFile(h, buffer, sizeof buffer, &lidos, nullptr)) erro = GetLastError();
//   CloseHandle(h);
#pragma once

#include <cstdint>
#include <memory>

#include "win32/LastError.h"
#include "win32/WinTypes.h"

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

// Security attributes are not emulated; handles are never inherited unless
// the code that starts a child hands them over itself.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Overlapped input and output is not offered: the calls refuse a non-null one.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

class ObjetoKernel {
public:
  // Takes ownership of `descritor`; one of 0, 1 or 2 is moved higher first.
  explicit ObjetoKernel(int descritor);
  ObjetoKernel(const ObjetoKernel&) = delete;
  ObjetoKernel& operator=(const ObjetoKernel&) = delete;
  virtual ~ObjetoKernel();

  int Descritor() const { return m_descritor; }

  // ReadFile and WriteFile of this kind of object: the answer, the count and
  // the last error as those calls give them. The base reads what one read(2)
  // brings (0 at the end) and writes everything, looping on short writes.
  virtual BOOL Le(void* destino, DWORD quantos, DWORD& lidos);
  virtual BOOL Grava(const void* origem, DWORD quantos, DWORD& gravados);

private:
  int m_descritor;
};

// Puts the object in the table and gives its handle; INVALID_HANDLE_VALUE
// (ERROR_INVALID_HANDLE) for a null object or one without a descriptor.
HANDLE RegistraObjetoKernel(std::shared_ptr<ObjetoKernel> objeto);

// The object behind a handle, or null with the last error ERROR_INVALID_HANDLE
// (also when it is not of kind T).
std::shared_ptr<ObjetoKernel> ObjetoKernelDe(HANDLE handle);
template <class T>
std::shared_ptr<T> ObjetoKernelDe(HANDLE handle) {
  auto objeto = std::dynamic_pointer_cast<T>(ObjetoKernelDe(handle));
  if (!objeto) SetLastError(ERROR_INVALID_HANDLE);
  return objeto;
}

// The Win32 error that stands for an errno value (ENOENT gives
// ERROR_FILE_NOT_FOUND; callers that know the path tell a missing folder).
DWORD ErroWin32DeErrno(int erro);

BOOL CloseHandle(HANDLE handle);
BOOL ReadFile(HANDLE handle, LPVOID destino, DWORD quantos, LPDWORD lidos, LPOVERLAPPED sobreposto);
BOOL WriteFile(HANDLE handle, LPCVOID origem, DWORD quantos, LPDWORD gravados, LPOVERLAPPED sobreposto);
