// HWND: the handle of a window; null means no window. Opaque: the window
// layer gives its values meaning. With it, the show commands and the
// callback types that name windows.
//
//   HWND dono = nullptr;   // a box without owner
#pragma once

#include <cstdint>

#include "win32/WinTypes.h"

struct HWND__;
using HWND = HWND__*;

using LPARAM = std::intptr_t;
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
