// QVMensagem: a numbered message of a module of the suite shown to the user
// in a box: the text of `numero` in the module's message file
// ("qv<modulo>mens.txt" of the messages folder), or `textoPadrao` when the
// file is missing or lacks the number.
//
//   QVMensagem(2199, "zr", "O valor informado é maior que o saldo disponível.");
#pragma once

#include "win32/WinTypes.h"

void QVMensagem(WORD numero, const char* modulo, const char* textoPadrao);
