// The Windows HTML Help control, bound on first use: the library registered
// under HKEY_CLASSES_ROOT "CLSID\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\InprocServer32"
// (else "hhctrl.ocx" by name), entry ordinal 14 (HtmlHelpA, named "#14" in
// the table of libraries). When loading or binding fails once, every later
// call answers null at once.
//
//   ChamaHtmlHelp(janela, "C:\\Ajuda\\zr.chm", HH_DISPLAY_TOPIC, "baixas.htm");
#pragma once

#include "mfc/Mensagens.h"

constexpr UINT HH_DISPLAY_TOPIC = 0;
using HTMLHELPPROC = HWND (*)(HWND janela, LPCSTR arquivo, UINT comando, std::uintptr_t dados);

HWND ChamaHtmlHelp(HWND janela, LPCSTR arquivo, UINT comando, LPCSTR topico);
// Forgets the binding (a test that installs another control).
void EsqueceHtmlHelp();
