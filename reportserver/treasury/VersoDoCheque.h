// VersoDoCheque: the back of a cheque as one cell of a treasury entry line:
// the titles the cheque paid, as CMontaVerso composes them, on one line.
//
//   CString texto = VersoDoCheque(verso, cheque, textos, lancamento.transacao);
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/treasury/CMontaVerso.h"
#include "win32/WinTypes.h"

// The back text with its line feeds dropped and each carriage return after
// the first character shown as " / " (a text that starts with one keeps
// them all); above 511 characters, its first 502 and " e outros".
CString VersoEmUmaLinha(CString verso);

// The back of `cheque` (with its stored `textos`) paid by an entry of
// transaction `transacao`, on one line; empty when the builder gives up.
CString VersoDoCheque(CMontaVerso& verso, const REG_CHEQUE_EMPRESA& cheque, BSTR textos, BYTE transacao);
