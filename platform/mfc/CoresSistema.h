// The system colours of the colour scheme (GetSysColor), which a test may
// change as a user changing the Windows scheme would.
//
//   COLORREF fundo = GetSysColor(COLOR_WINDOW);
#pragma once

#include "mfc/Geometria.h"
#include "mfc/Mensagens.h"

COLORREF GetSysColor(int indice);
// Changes one colour of the scheme for the whole process.
void DefineCorSistema(int indice, COLORREF cor);
// Back to the standard scheme.
void RestauraCoresSistema();
