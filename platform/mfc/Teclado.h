// The keyboard without a keyboard: the keys a scripted user presses become
// the messages Windows makes of them. A press posts WM_KEYDOWN to the focus
// window (modifiers first), with the repeat count, scan code and flags in
// lParam and the platform's tick count as the message time; the modal
// loop's TranslateMessage adds WM_CHAR for keys that give a character; the
// releases (WM_KEYUP) come once the thread is idle again, as when a person
// lifts the finger. GetKeyState and GetAsyncKeyState show Shift and Ctrl
// down while the key's messages are handled.
//
//   PressionaTecla(dialogo, VK_F5, {});          // WM_KEYDOWN VK_F5
//   PressionaTecla(dialogo, 'A', {.shift = true}); // Shift, 'A' → WM_CHAR 'A'
//   ... the loop runs the messages ...
//   SoltaTeclas();                                // WM_KEYUP 'A', Shift
#pragma once

#include "mfc/Mensagens.h"

// Keys besides those of Mensagens.h.
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_NUMPAD1 = 0x61;
constexpr UINT VK_NUMPAD2 = 0x62;
constexpr UINT VK_NUMPAD3 = 0x63;
constexpr UINT VK_NUMPAD4 = 0x64;
constexpr UINT VK_NUMPAD5 = 0x65;
constexpr UINT VK_NUMPAD6 = 0x66;
constexpr UINT VK_NUMPAD7 = 0x67;
constexpr UINT VK_NUMPAD8 = 0x68;
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
// A character typed without a key of its own: the character's byte
// travels in the scan-code bits of lParam.
constexpr UINT VK_PACKET = 0xE7;

// Keys held down with the one pressed.
struct Modificadores {
  bool shift = false;
  bool ctrl = false;
};

// lParam of a key message: repeat count 1, the key's scan code (the byte
// itself for VK_PACKET), the extended-key bit for the keys beside the
// typing area, and for a release the previous-state and transition bits.
LPARAM ParametroDeTecla(UINT tecla, bool soltura, BYTE caractere = 0);
// The character the key gives on a Brazilian keyboard with Num Lock on:
// letters by Shift, Ctrl+letter as control codes (Ctrl+Enter a line feed,
// Ctrl+Backspace DEL), digits of both rows,
// the keypad's operators, space, Backspace, Tab, Enter, Esc; 0 for keys
// that give none (function keys, arrows, Delete).
char CaractereDaTecla(UINT tecla, Modificadores modificadores);
// The key and modifiers that type the character; VK_PACKET for those
// without a key of their own.
UINT TeclaDoCaractere(char caractere, Modificadores& modificadores);

// WM_CHAR after a WM_KEYDOWN of a key that gives a character, posted to
// the same window with the same lParam; TRUE when one was posted.
BOOL TranslateMessage(const MSG* msg);
// As GetKeyState: the scripted keyboard has no state apart from the queue.
SHORT GetAsyncKeyState(int tecla);

// Presses the key on the calling thread's focus window (`semFoco` when no
// enabled window has the focus): the modifiers' WM_KEYDOWN, then the key's, all
// posted; the keys stay down until SoltaTeclas.
void PressionaTecla(HWND semFoco, UINT tecla, Modificadores modificadores, BYTE caractere = 0);
// Posts WM_KEYUP of the keys still down, last pressed first, to the focus
// window of that moment; false when none was down.
bool SoltaTeclas();
// Lets go of the keys still down without telling any window (the script
// ended with no window left to tell).
void EsqueceTeclas();
