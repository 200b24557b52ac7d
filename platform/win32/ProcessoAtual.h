// This process as Win32 sees it: its pseudo-handle and id, whether a
// debugger follows it, and the arguments it was started with.
//
//   if (IsDebuggerPresent()) ...                        // a tracer is attached
//   for (const std::string& argumento : ArgumentosProcessoAtual()) ...
#pragma once

#include <string>
#include <vector>

#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

// The pseudo-handle of this process: it is not in the handle table and is
// never closed.
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();

// TRUE when a tracer (a debugger) is attached to this process.
BOOL IsDebuggerPresent();

// Every argument of this process's command line, the first one included
// (index 0 is what the starter put first, not necessarily a program name).
std::vector<std::string> ArgumentosProcessoAtual();
