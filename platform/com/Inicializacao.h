// CoInitializeEx and CoUninitialize: a count per thread. Objects live in this
// process and answer from any thread, so nothing else depends on it.
//
//   if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) { ...; CoUninitialize(); }
#pragma once

#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// S_OK on the thread's first call, S_FALSE on the later ones; each call needs
// one CoUninitialize.
HRESULT CoInitializeEx(void* reservado, DWORD modelo);
// Ends one CoInitializeEx of the thread; a call without one does nothing.
void CoUninitialize();
