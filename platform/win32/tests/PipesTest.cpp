/*
 * Exercises pipes from creation to their use by child processes: reading and writing, duplication,
 * adoption of an inherited descriptor and what CreateProcessA hands down. The helpers look at the
 * real descriptors through fcntl and /proc, so inheritance is checked on the system's own state
 * and not on what the calls report. A last test covers the queries about the current process.
 */
#include "win32/Pipes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ArgumentosRecebidos.h"
#include "PastaTemporaria.h"
#include "win32/ProcessoAtual.h"
#include "win32/Processos.h"

namespace {

// The handle's value is the descriptor number itself, which lets the tests pass it to fcntl and
// dup.
int Descritor(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

// A descriptor survives exec when FD_CLOEXEC is clear. If fcntl fails, its -1 has that bit set, so
// a closed handle counts as not inheritable.
bool Herdavel(HANDLE handle) { return (::fcntl(Descritor(handle), F_GETFD) & FD_CLOEXEC) == 0; }

// The access mode of a process's descriptor, from /proc/<pid>/fdinfo.
int ModoDeAcesso(const std::string& processo, const std::string& descritor)
{
  std::ifstream info("/proc/" + processo + "/fdinfo/" + descritor);
  std::string campo;
  while (info >> campo)
    if (campo == "flags:") {
      // The kernel writes the flags in octal, and the mask keeps only the access mode: 0100001
      // gives 1, which is O_WRONLY.
      std::string octal;
      info >> octal;
      return static_cast<int>(std::stol(octal, nullptr, 8)) & O_ACCMODE;
    }
  // Reached when the file cannot be read or has no flags field; no real access mode is negative.
  return -1;
}

// Whether a process holds the end of a pipe that `handle` is. An end is known
// by its pipe ("pipe:[inode]") and its access mode, not by the descriptor's
// number: the child may have a file of its own open under the same number.
bool ProcessoTemOPipe(DWORD processo, HANDLE handle)
{
  namespace fs = std::filesystem;
  std::error_code erro;
  const std::string proprio = std::to_string(Descritor(handle));
  const fs::path pipe = fs::read_symlink("/proc/self/fd/" + proprio, erro);
  // Both ends of a pipe show the same link text, so only the access mode tells the reading end
  // from the writing one.
  const int modo = ModoDeAcesso("self", proprio);
  const std::string filho = std::to_string(processo);
  // If the child's folder cannot be opened, the error code form yields an empty range and the
  // answer is false.
  for (const fs::directory_entry& entrada : fs::directory_iterator("/proc/" + filho + "/fd", erro))
    if (fs::read_symlink(entrada.path(), erro) == pipe && ModoDeAcesso(filho, entrada.path().filename()) == modo)
      return true;
  return false;
}

TEST(Pipes, OQueUmaPontaEscreveAOutraLe)
{
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  ASSERT_TRUE(CreatePipe(&leitura, &escrita, nullptr, 0));
  EXPECT_FALSE(Herdavel(leitura));
  EXPECT_FALSE(Herdavel(escrita));
  DWORD quantos = 0;
  EXPECT_TRUE(WriteFile(escrita, "abc", 3, &quantos, nullptr));
  char lido[3] = {};
  EXPECT_TRUE(ReadFile(leitura, lido, 3, &quantos, nullptr));
  EXPECT_EQ(std::string(lido, quantos), "abc");
  EXPECT_TRUE(CloseHandle(leitura));
  // The reader is gone: the write fails instead of raising SIGPIPE.
  ::signal(SIGPIPE, SIG_DFL);
  // The default action is put back just before, so the test depends on this call and not on a
  // setting left by other code. Without it the write below would end the test process.
  IgnoraSigpipe();
  EXPECT_FALSE(WriteFile(escrita, "x", 1, &quantos, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_TRUE(CloseHandle(escrita));
}

TEST(Pipes, DuplicateHandleTornaHerdavelEFechaAOrigem)
{
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  ASSERT_TRUE(CreatePipe(&leitura, &escrita, nullptr, 0));
  HANDLE herdavel = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), escrita, GetCurrentProcess(), &herdavel, 0, TRUE,
                              DUPLICATE_CLOSE_SOURCE | DUPLICATE_SAME_ACCESS));
  EXPECT_TRUE(Herdavel(herdavel));
  EXPECT_FALSE(CloseHandle(escrita));  // closed by the duplication
  DWORD quantos = 0;
  EXPECT_TRUE(WriteFile(herdavel, "z", 1, &quantos, nullptr));
  char lido = 0;
  EXPECT_TRUE(ReadFile(leitura, &lido, 1, &quantos, nullptr));
  EXPECT_EQ(lido, 'z');

  HANDLE outro = nullptr;
  // A source process other than the current one is refused, here with an arbitrary handle value.
  EXPECT_FALSE(DuplicateHandle(reinterpret_cast<HANDLE>(std::intptr_t{1234}), leitura, GetCurrentProcess(), &outro, 0,
                               FALSE, DUPLICATE_SAME_ACCESS));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  CloseHandle(leitura);
  CloseHandle(herdavel);
}

TEST(Pipes, AdotaSoPipesHerdados)
{
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  ASSERT_TRUE(CreatePipe(&leitura, &escrita, nullptr, 0));
  // dup leaves FD_CLOEXEC clear on the copy, so it looks like a descriptor received through exec.
  // Adoption must set the flag again, or the pipe would pass on to later children.
  const int copia = ::dup(Descritor(leitura));
  const HANDLE adotado = AdotaPipeHerdado(static_cast<DWORD>(copia));
  ASSERT_NE(adotado, nullptr);
  EXPECT_FALSE(Herdavel(adotado));
  EXPECT_EQ(AdotaPipeHerdado(0xFFF0), nullptr);
  // Descriptor 1 is standard output, which must not be taken over as a pipe.
  EXPECT_EQ(AdotaPipeHerdado(1), nullptr);
  CloseHandle(adotado);
  CloseHandle(leitura);
  CloseHandle(escrita);
}

// The child of CreateProcessA gets the inheritable handles only when asked,
// and never the others; WinExec children get none.
TEST(Pipes, CreateProcessAPassaSoOsHandlesHerdaveis)
{
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  ASSERT_TRUE(CreatePipe(&leitura, &escrita, nullptr, 0));
  // Source and target are the same variable: the original writing end is closed and `escrita` now
  // holds the inheritable duplicate. The reading end stays private.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), escrita, GetCurrentProcess(), &escrita, 0, TRUE,
                              DUPLICATE_CLOSE_SOURCE));
  for (const BOOL herda : {TRUE, FALSE}) {
    // The child has to stay alive while its descriptors are inspected; it is killed right after.
    // The line is an array because CreateProcessA takes a writable command line.
    char linha[] = "sleep 30";
    STARTUPINFOA inicio;
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION processo;
    ASSERT_TRUE(CreateProcessA("\\bin\\sleep", linha, nullptr, nullptr, herda, 0, nullptr, nullptr, &inicio, &processo));
    ASSERT_NE(processo.hProcess, nullptr);
    ASSERT_NE(processo.hThread, nullptr);
    // The handle is inheritable in both rounds, so only the `herda` argument decides whether the
    // child holds it.
    EXPECT_EQ(ProcessoTemOPipe(processo.dwProcessId, escrita), herda == TRUE);
    EXPECT_FALSE(ProcessoTemOPipe(processo.dwProcessId, leitura));
    ::kill(static_cast<pid_t>(processo.dwProcessId), SIGKILL);
    EXPECT_TRUE(CloseHandle(processo.hProcess));
    EXPECT_TRUE(CloseHandle(processo.hThread));
  }
  CloseHandle(leitura);
  CloseHandle(escrita);
}

TEST(Pipes, CreateProcessAPoeALinhaInteiraNoVetorDeArgumentos)
{
  PastaTemporaria pasta;
  ArgumentosRecebidos recebidos(pasta.Caminho());
  // The copy has no extension, while the call asks for grava.exe, so the lookup must also accept
  // the bare name.
  ArgumentosRecebidos::CopiaPrograma(pasta.Raiz() + "/c/Apps/grava");
  char linha[] = "-pipe:0000000A;0000000B segundo \"terceiro x\"";
  STARTUPINFOA inicio;
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION processo;
  ASSERT_TRUE(CreateProcessA("C:\\Apps\\grava.exe", linha, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio,
                             &processo));
  // The first word stands where a program name would: it is not recorded.
  EXPECT_EQ(recebidos.Espera(), (std::vector<std::string>{"segundo", "terceiro x"}));
  CloseHandle(processo.hProcess);
  CloseHandle(processo.hThread);

  // Its cb is not filled in, and a structure without its size is refused before the program is
  // started.
  STARTUPINFOA semTamanho;
  EXPECT_FALSE(CreateProcessA("C:\\Apps\\grava.exe", linha, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &semTamanho,
                              &processo));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // `inicio` is valid again here, so the missing file is the only reason to fail.
  EXPECT_FALSE(CreateProcessA("C:\\Apps\\falta.exe", linha, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio,
                              &processo));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(ProcessoAtual, ArgumentosEDepurador)
{
  const std::vector<std::string> argumentos = ArgumentosProcessoAtual();
  ASSERT_FALSE(argumentos.empty());
  // Ties the test to the name of the test executable; renaming that target needs a change here.
  EXPECT_NE(argumentos.front().find("platform_win32_tests"), std::string::npos);
  // Expects a run without a debugger attached.
  EXPECT_FALSE(IsDebuggerPresent());
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

}  // namespace
