// The origin of a title or entry as text, and the suite's program that shows
// the originating document: which one (by module code) and its launch with
// the session's company, user and session number.
//
//   REG_ORIGEM origem;
//   MontaOrigem(&origem, 15, 8, MontaMesAno(3, 2024));
//   CString texto = GetDescricaoOrigem(origem.palavra, origem.mesano);
//   // "Módulo Financeiro - Tesouraria - Mês/Ano: 03/24 - Chave: 15"
//   if (TemProgramaOrigem(origem.palavra))
//     ExecutaProgramaOrigem("EMP", 7, 12, origem.palavra, origem.mesano);
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// "Módulo <description> - Mês/Ano: mm/aa - Chave: <key>", with the
// exceptions of codes 21, 22 (no "Módulo ") and 24 (no month/year).
CString GetDescricaoOrigem(DWORD palavra, WORD mesano);

// The product row, the program's file name (without ".exe") and the switch
// template ("%s" stands for the document's monthly code) of the module code;
// the outputs stay unchanged when the code has no program.
void GetProgramaOrigem(DWORD modulo, int& linhaProduto, CString& programa, CString& chaves);

// The module code of the origin word has a program.
bool TemProgramaOrigem(DWORD palavra);

// Starts the program of the origin (brought to the front when it already
// runs) with -E"company" -U<user> -L<session> and its switches. Nothing
// happens when the origin has no program; a failed start is shown to the
// user by the launcher.
void ExecutaProgramaOrigem(const char* empresa, WORD usuario, DWORD sessao, DWORD palavra, WORD mesano);
