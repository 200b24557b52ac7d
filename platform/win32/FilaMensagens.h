// Thread message queues: GetCurrentThreadId, PostThreadMessageA and
// GetMessageA. A thread has a queue from its first GetCurrentThreadId or
// GetMessageA on; the queue goes with the thread. Messages are taken in the
// order they were posted; window handles and message filters are not kept
// (every message is a thread message).
//
//   DWORD principal = GetCurrentThreadId();          // on the thread that pumps
//   ...
//   PostThreadMessageA(principal, WM_QUIT, 0, 0);    // from any thread
//   MSG msg;
//   while (GetMessageA(&msg, nullptr, 0, 0) > 0) { ... }   // ends on WM_QUIT
#pragma once

#include <cstdint>

#include "win32/Janela.h"
#include "win32/WinTypes.h"

using WPARAM = std::uintptr_t;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_USER = 0x0400;

constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;  // tick count when it was posted
};
using LPMSG = MSG*;

// The calling thread's id (the kernel's thread id); makes its queue.
DWORD GetCurrentThreadId();

// Queues the message for the thread. FALSE with ERROR_INVALID_THREAD_ID
// when no thread of that id has a queue.
BOOL PostThreadMessageA(DWORD idThread, UINT mensagem, WPARAM wParam, LPARAM lParam);

// Waits for the next message of the calling thread's queue and takes it.
// Answers 0 for WM_QUIT, -1 (ERROR_INVALID_PARAMETER) for a null `msg`, a
// window or a filter (only null, 0, 0 is served), else a positive value.
BOOL GetMessageA(LPMSG msg, HWND janela, UINT filtroMinimo, UINT filtroMaximo);

// Queues WM_QUIT with the code for the calling thread.
void PostQuitMessage(int codigo);

inline constexpr auto& PostThreadMessage = PostThreadMessageA;
inline constexpr auto& GetMessage = GetMessageA;
