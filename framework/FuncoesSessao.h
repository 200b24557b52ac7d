// Calls of the session-functions server: each creates the server, starts it
// with the company and makes one operation, then releases it.
//
//   HRESULT hr = SessaoOperacaoTexto("EMP01", 12, "texto da operação");
#pragma once

#include "servers/interfaces/IQVSessao.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Each answers the failing result of the creation or of Inicializa; once the
// operation has been called, 0 whatever it answered. A null text counts as
// empty.

// Operation 7 with (numero, 0, 15, 65, 80, an 80-byte buffer holding the
// first 79 characters of `texto`).
HRESULT SessaoOperacaoTexto(LPCSTR empresa, LONG numero, LPCSTR texto);
// Operation 14 with the record.
HRESULT SessaoOperacaoRegistro(LPCSTR empresa, REG_OPERACAO_SESSAO registro);
// Operation 15 with the record and the two values.
HRESULT SessaoOperacaoRegistroEx(LPCSTR empresa, REG_OPERACAO_SESSAO registro, LONG valor1, LONG valor2);
