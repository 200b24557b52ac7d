// The clipboard of this process. A window opens it, empties it (and so
// becomes its owner), puts a global memory block in a format and closes
// it; from then on the clipboard owns the block and frees it when it is
// emptied or replaced. A reader opens it and borrows the block of a
// format. Only one window holds it open at a time. Text (CF_TEXT) is the
// one format used: bytes ending with a terminator.
//
//   if (OpenClipboard(janela)) {
//     const HGLOBAL bloco = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
//     if (bloco != nullptr) texto = static_cast<const char*>(GlobalLock(bloco));
//     CloseClipboard();
//   }
#pragma once

#include <string>

#include "win32/Janela.h"
#include "win32/MemoriaGlobal.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

constexpr UINT CF_TEXT = 1;

// FALSE while another window holds it open.
BOOL OpenClipboard(HWND janela);
// FALSE when it is not open.
BOOL CloseClipboard();
// Frees what it holds; the window that opened it becomes the owner. FALSE
// when it is not open.
BOOL EmptyClipboard();
// The block, now the clipboard's; null (the block stays the caller's) when
// it is not open.
HANDLE SetClipboardData(UINT formato, HANDLE dados);
// The block of the format, lent; null when it is not open or holds none.
HANDLE GetClipboardData(UINT formato);
BOOL IsClipboardFormatAvailable(UINT formato);
HWND GetClipboardOwner();

// The text a paste into the window brings: CF_TEXT up to its terminator (or
// the block's end); empty when the clipboard holds no text or another
// window has it open.
std::string TextoDoClipboard(HWND janela);
