// The top-level windows of the desktop, headless: a registry of windows with
// owner process, title, visibility and minimised state, and the Win32 calls
// that find and activate them. Nothing is on screen; a window exists when
// code (a test, a headless program) registers it, so on a bare machine
// EnumWindows finds nothing.
//
//   HWND janela = RegistraJanelaTopo({.processo = pid, .titulo = "Mirdosa"});
//   if (IsIconic(janela)) ShowWindow(janela, SW_RESTORE);
//   SetForegroundWindow(janela);
//   RemoveJanelaTopo(janela);
#pragma once

#include <cstdint>
#include <string>

#include "win32/Janela.h"
#include "win32/WinTypes.h"

struct JanelaTopo {
  DWORD processo = 0;
  std::string titulo;
  bool visivel = true;
  bool minimizada = false;
  HWND dono = nullptr;  // GetParent of an owned window
};

// Registers a window; its handle is never given to another window.
HWND RegistraJanelaTopo(const JanelaTopo& janela);
// Unregisters it; FALSE when it is not a window.
BOOL RemoveJanelaTopo(HWND janela);

// Calls `funcao` for every window in registration order until it answers
// FALSE. FALSE for a null function.
BOOL EnumWindows(WNDENUMPROC funcao, LPARAM dados);
// The owner process into `processo` (when not null); answers a nonzero
// thread number, 0 (and process 0) for a handle that is not a window.
DWORD GetWindowThreadProcessId(HWND janela, DWORD* processo);
// At most `maximo` - 1 characters and a zero; the number copied.
int GetWindowTextA(HWND janela, char* destino, int maximo);
HWND GetParent(HWND janela);
BOOL IsWindow(HWND janela);
BOOL IsWindowVisible(HWND janela);
BOOL IsIconic(HWND janela);
// 0 (hide), SW_SHOW, SW_MINIMIZE, SW_RESTORE; answers whether it was visible.
BOOL ShowWindow(HWND janela, int comando);
BOOL SetForegroundWindow(HWND janela);
// Both answer the window that had the state before (null for none).
HWND SetActiveWindow(HWND janela);
HWND SetFocus(HWND janela);
HWND GetForegroundWindow();
HWND GetActiveWindow();
HWND GetFocus();
