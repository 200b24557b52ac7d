// AfxMessageBox: the class library's message box, titled with the
// application's name (AfxGetAppName) and owned by the calling thread's main
// window (none when there is none). A style without an icon gets the
// class library's one: MB_ICONEXCLAMATION for MB_OK and MB_OKCANCEL,
// MB_ICONQUESTION for MB_YESNO and MB_YESNOCANCEL. Headless like MessageBoxA
// (win32/MessageBox.h): a test scripts the answer and reads the box.
//
//   if (AfxMessageBox("Confirma a baixa?", MB_YESNO) == IDYES) ...
#pragma once

#include "win32/MessageBox.h"
#include "win32/WinTypes.h"

// The answer of the box. The help context is kept for a help key that a
// headless box never sees.
int AfxMessageBox(LPCSTR texto, UINT estilo = MB_OK, UINT idAjuda = 0);
