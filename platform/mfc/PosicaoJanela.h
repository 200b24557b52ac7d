// Moving and sizing a window as Windows does, and its placement record.
// SetWindowPos sends, in order: WM_WINDOWPOSCHANGING (whose default asks
// a resizable or overlapped window for WM_GETMINMAXINFO and keeps the size
// within its tracking limits), WM_NCCALCSIZE when the size changes,
// WM_WINDOWPOSCHANGED (whose default sends WM_MOVE and WM_SIZE when the
// client area moved or changed size).
//
//   WINDOWPLACEMENT lugar;
//   GetWindowPlacement(dialogo, &lugar);          // 44 bytes into the profile
//   SetWindowPlacement(dialogo, &lugar);
#pragma once

#include <cstddef>

#include "mfc/Mensagens.h"

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;  // parent's client coordinates; the screen's for a top-level window
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);
static_assert(offsetof(WINDOWPLACEMENT, showCmd) == 8 && offsetof(WINDOWPLACEMENT, rcNormalPosition) == 28);

// In the parent's client coordinates; `depoisDe` (z-order) is not kept.
BOOL SetWindowPos(HWND janela, HWND depoisDe, int x, int y, int largura, int altura, UINT flags);
// showCmd is SW_SHOWNORMAL (no window here is minimised or maximised),
// the minimised and maximised positions -1, -1.
BOOL GetWindowPlacement(HWND janela, WINDOWPLACEMENT* lugar);
// FALSE when `length` is not the record's size. Moves the window to the
// normal rectangle, then shows it with showCmd (SW_HIDE hides it).
BOOL SetWindowPlacement(HWND janela, const WINDOWPLACEMENT* lugar);

// The default handling of WM_WINDOWPOSCHANGING, WM_NCCALCSIZE and
// WM_WINDOWPOSCHANGED (DefWindowProc).
LRESULT PosicaoMudandoPadrao(HWND janela, WINDOWPOS& posicao);
LRESULT CalculaAreaClientePadrao(HWND janela, BOOL calculaValidas, LPARAM parametros);
LRESULT PosicaoMudouPadrao(HWND janela, const WINDOWPOS& posicao);
