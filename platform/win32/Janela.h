// HWND: the handle of a window; null means no window. Opaque: the window
// layer gives its values meaning.
//
//   HWND dono = nullptr;   // a box without owner
#pragma once

struct HWND__;
using HWND = HWND__*;
