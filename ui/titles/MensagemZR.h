// The module's numbered refusals: the text of message `numero` in the
// module's message file ("qvzrmens.txt" of the messages folder), or the
// module's own wording when the file lacks it, shown in a message box.
//
//   if (novo < minimo) return MostraMensagemZR(MENSAGEM_VENCIMENTO_ANTERIOR);
#pragma once

#include "win32/WinTypes.h"

// The new due date is before the earliest one accepted.
constexpr WORD MENSAGEM_VENCIMENTO_ANTERIOR = 128;

void MostraMensagemZR(WORD numero);
