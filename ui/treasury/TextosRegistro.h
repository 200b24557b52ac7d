// Texts between the dialogs and the records of the treasury servers: the
// narrow (Windows-1252) text of an automation string, and a text put into a
// fixed field of a record, cut to leave room for its terminator.
//
//   CString notas = TextoDaAutomacao(cheque.observacoes.Resolve());   // "" for null
//   PoeTextoLimitado(cheque.agencia, "1234");
#pragma once

#include <cstring>
#include <string_view>

#include "com/OleAuto.h"
#include "framework/CopiaLimitada.h"
#include "mfc/CString.h"

CString TextoDaAutomacao(BSTR texto);

// At most N - 1 bytes, the rest of the field zero.
template <std::size_t N>
void PoeTextoLimitado(char (&campo)[N], std::string_view texto)
{
  std::memset(campo, 0, N);
  CopiaLimitada(texto, campo, N);
}
