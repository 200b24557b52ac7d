/*
 * Creates pipe ends, duplicates them and takes them over from other processes, each one ending as
 * a plain ObjetoKernel in the handle table. Whether a child inherits an end rests on the
 * close-on-exec flag: CreatePipe sets it, DuplicateHandle leaves it off on request, and
 * AdotaPipeHerdado sets it again in the child. AbrePipeDeOutroProcesso needs no inheritance, as it
 * reopens the pipe through the other process's /proc entry.
 */
#include "win32/Pipes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "win32/ProcessoAtual.h"

namespace {

constexpr int kPrimeiroDescritor = 3;

// Turns the table's INVALID_HANDLE_VALUE into null, the failure value of this file's callers. An
// object the table refuses is destroyed here and closes its descriptor, so callers have nothing
// left to close.
HANDLE Registra(int descritor)
{
  const HANDLE handle = RegistraObjetoKernel(std::make_shared<ObjetoKernel>(descritor));
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

int DescritorDoValor(std::uintptr_t valor)
{
  return valor < kPrimeiroDescritor || valor > INT_MAX ? -1 : static_cast<int>(valor);
}

// A closed descriptor makes fstat fail and so counts as no pipe.
bool EPipe(int descritor)
{
  struct stat dados {};
  return ::fstat(descritor, &dados) == 0 && S_ISFIFO(dados.st_mode);
}

// The owner of the /proc folder stands for the process's user. False covers two cases, and
// `existe` tells a missing process from one of another user.
bool DoMesmoUsuario(DWORD idProcesso, bool& existe)
{
  struct stat dados {};
  existe = ::stat(("/proc/" + std::to_string(idProcesso)).c_str(), &dados) == 0;
  return existe && dados.st_uid == ::geteuid();
}

}  // namespace

// The setting holds for the whole process, and an ignored signal stays ignored across exec, so
// programs started afterwards begin with SIGPIPE ignored too.
void IgnoraSigpipe() { ::signal(SIGPIPE, SIG_IGN); }

BOOL CreatePipe(HANDLE* leitura, HANDLE* escrita, LPSECURITY_ATTRIBUTES /*atributos*/, DWORD /*tamanho*/)
{
  if (leitura == nullptr || escrita == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  IgnoraSigpipe();
  int descritores[2];
  // Setting the flag in the same call leaves no moment in which a child started by another thread
  // could inherit the ends.
  if (::pipe2(descritores, O_CLOEXEC) != 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return FALSE;
  }
  *leitura = Registra(descritores[0]);
  *escrita = Registra(descritores[1]);
  // The caller gets both ends or neither. The last error is set after the closing, which could
  // change it.
  if (*leitura == nullptr || *escrita == nullptr) {
    if (*leitura != nullptr)
      CloseHandle(*leitura);
    if (*escrita != nullptr)
      CloseHandle(*escrita);
    *leitura = *escrita = nullptr;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DuplicateHandle(HANDLE processoOrigem, HANDLE origem, HANDLE processoDestino, HANDLE* destino,
                     DWORD /*acesso*/, BOOL herdavel, DWORD opcoes)
{
  const auto fechaOrigem = [&] {
    if ((opcoes & DUPLICATE_CLOSE_SOURCE) != 0)
      CloseHandle(origem);
  };
  if (processoOrigem != GetCurrentProcess() || processoDestino != GetCurrentProcess()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const std::shared_ptr<ObjetoKernel> objeto = ObjetoKernelDe(origem);
  if (!objeto || destino == nullptr) {
    // Closing goes first, since a failing CloseHandle sets a last error of its own.
    fechaOrigem();
    SetLastError(objeto ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Objects of a kind of their own (files with share modes) keep state
  // that a bare descriptor would lose.
  if (typeid(*objeto) != typeid(ObjetoKernel)) {
    fechaOrigem();
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Both variants take the lowest free number from 3 up; they differ in whether the copy survives
  // exec.
  const int novo = ::fcntl(objeto->Descritor(), herdavel ? F_DUPFD : F_DUPFD_CLOEXEC, kPrimeiroDescritor);
  // Saved at once because closing the source can change errno.
  const int erro = errno;
  // The copy already exists, so the pipe end stays open throughout. `origem` came by value, so
  // `destino` may point to the variable that held it.
  fechaOrigem();
  if (novo < 0) {
    SetLastError(ErroWin32DeErrno(erro));
    return FALSE;
  }
  *destino = Registra(novo);
  return *destino != nullptr ? TRUE : FALSE;
}

HANDLE AdotaPipeHerdado(DWORD valor)
{
  const int descritor = DescritorDoValor(valor);
  // On refusal the descriptor stays open and still belongs to whoever had it. Adopt each value
  // once, because the new object closes the descriptor at its end.
  if (descritor < 0 || !EPipe(descritor) || ::fcntl(descritor, F_SETFD, FD_CLOEXEC) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  IgnoraSigpipe();
  return Registra(descritor);
}

HANDLE AbrePipeDeOutroProcesso(DWORD idProcesso, HANDLE handle, bool paraEscrita)
{
  bool existe = false;
  if (!DoMesmoUsuario(idProcesso, existe)) {
    SetLastError(existe ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int alvo = DescritorDoValor(reinterpret_cast<std::uintptr_t>(handle));
  const std::string caminho = "/proc/" + std::to_string(idProcesso) + "/fd/" + std::to_string(alvo);
  struct stat dados {};
  // The range test comes first, so a path ending in "/fd/-1" is not looked up. stat follows the
  // link to the pipe itself.
  if (alvo < 0 || ::stat(caminho.c_str(), &dados) != 0 || !S_ISFIFO(dados.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // O_NONBLOCK keeps the open from waiting for a partner at the other end, as opening a FIFO can.
  const int descritor =
      ::open(caminho.c_str(), (paraEscrita ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  if (descritor < 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return nullptr;
  }
  // The other process may have reused the number between stat and open, so the type is checked
  // again on the descriptor obtained. O_NONBLOCK is then cleared so that later reads wait for data
  // instead of failing with EAGAIN.
  if (!EPipe(descritor) || ::fcntl(descritor, F_SETFL, ::fcntl(descritor, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(descritor);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  IgnoraSigpipe();
  return Registra(descritor);
}
