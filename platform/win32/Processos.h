// Starting programs: WinExec and ShellExecuteExA over posix_spawn with an
// argument vector (never a shell). A child is not waited for; it is reaped
// in the background when it ends. SIGPIPE is ignored at every start
// (win32/Pipes.h), so a write to a dead child fails instead of ending this
// process.
//
// Where a program is found (LocalizaPrograma):
// - a name with a folder ("C:\Apps\Prog.exe", "\opt\x\prog") is mapped to
//   Linux by win32/Caminhos.h, case-insensitively;
// - a bare name ("Mirdosa.exe") is sought, case-insensitively, in the module
//   folders: the Linux folders listed in TRAVESSOL_MODULOS, separated by ':',
//   in order; never in PATH nor in the current directory;
// - a name ending in ".exe" (any case) is found first as the executable
//   without that extension ("Mirdosa"), then as written ("Mirdosa.exe").
//
//   UINT resultado = WinExec("Mirdosa.exe -Erel.txt -TV", SW_SHOWNORMAL);   // 33, or 0/2/3/11/...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/Janela.h"
#include "win32/Modulo.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

// The result of a successful WinExec (any value above 31 is success).
constexpr UINT WINEXEC_SUCESSO = 33;

// The Linux executable of a program name, or nothing when there is none:
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND (its folder is missing) in
// `erro`.
std::optional<std::string> LocalizaPrograma(std::string_view programa, DWORD& erro);

// Starts the program with these arguments (argv[0] is the Windows name as
// given); no handle is inherited. 0 or the Win32 error:
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_BAD_FORMAT (not an
// executable), ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY.
DWORD IniciaPrograma(std::string_view programa, const std::vector<std::string>& argumentos);

// The command line split by the Windows rules (win32/LinhaComando.h); the
// first argument names the program. 33 on success; else 0 (no memory),
// 2 (file not found, also for an empty line), 3 (path not found),
// 11 (not an executable) or 5 (access denied). `mostra` has no effect.
UINT WinExec(LPCSTR linhaComando, UINT mostra);

constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOA {
  DWORD cbSize = 0;  // sizeof(SHELLEXECUTEINFOA)
  ULONG fMask = 0;
  HWND hwnd = nullptr;
  LPCSTR lpVerb = nullptr;  // null or "open"
  LPCSTR lpFile = nullptr;
  LPCSTR lpParameters = nullptr;
  LPCSTR lpDirectory = nullptr;  // must be null
  int nShow = 0;
  HINSTANCE hInstApp = nullptr;  // out: 33 on success, else the error
};

// Starts lpFile with lpParameters split by the Windows rules. FALSE with
// the error in GetLastError: a size that is not the structure's, a verb
// other than "open", a working folder (not supported) or a null file give
// ERROR_INVALID_PARAMETER; else as IniciaPrograma. No message is shown.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

// Only the size is read; standard handles and window settings are not
// emulated.
struct STARTUPINFOA {
  DWORD cb = 0;  // sizeof(STARTUPINFOA)
};

struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};

// Starts `aplicacao` (found as LocalizaPrograma finds it) with the command
// line split by the Windows rules into the whole argument vector: its first
// argument is argv[0], whatever it is ("-pipe:..." stands there when no
// program name leads the line); an empty line gives the program's name.
// With `herdaHandles` the inheritable handles pass to the child under their
// values; without it no descriptor above the standard ones does. The
// process and thread handles are this process's to close; the child is
// reaped in the background. Security attributes are not emulated; flags,
// an environment or a folder of its own, and a null application are
// refused (ERROR_INVALID_PARAMETER). FALSE with the error as IniciaPrograma.
BOOL CreateProcessA(LPCSTR aplicacao, LPSTR linhaComando, LPSECURITY_ATTRIBUTES atributosProcesso,
                    LPSECURITY_ATTRIBUTES atributosThread, BOOL herdaHandles, DWORD flags, LPVOID ambiente,
                    LPCSTR pastaAtual, STARTUPINFOA* inicio, PROCESS_INFORMATION* informacao);
