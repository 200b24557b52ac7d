// The processes of the machine, read from /proc, and the calls that end one.
// A process's name is its program's file name (or, when the program cannot
// be read, its command name), lower-cased, without the extension.
//
//   for (const ProcessoSistema& p : ListaProcessosSistema())
//     if (p.nome == "mirdosa") {
//       HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, p.id);
//       TerminateProcess(h, static_cast<UINT>(-1));
//       CloseHandle(h);
//     }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

struct ProcessoSistema {
  std::string nome;
  DWORD id = 0;
};

// Every process that can be seen, by increasing id; empty when /proc cannot
// be read.
std::vector<ProcessoSistema> ListaProcessosSistema();

// "/opt/Mirdosa.EXE" -> "mirdosa": the part after the last '/' or '\',
// without what follows its last '.', ASCII letters lower-cased.
std::string NomeDeProcesso(std::string_view caminho);

constexpr DWORD PROCESS_TERMINATE = 0x0001;

// A handle to the process `id` (a pidfd, so it stays bound to that process);
// null with ERROR_INVALID_PARAMETER when there is no such process and
// ERROR_ACCESS_DENIED when it may not be opened.
HANDLE OpenProcess(DWORD acesso, BOOL herdaHandle, DWORD id);
// Kills the process. The exit code cannot be chosen on Linux: the process
// ends by SIGKILL whatever `codigoSaida` says.
BOOL TerminateProcess(HANDLE processo, UINT codigoSaida);
