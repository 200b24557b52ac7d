/*
 * Keeps a mutex-guarded table from descriptor number to shared object and builds the handle calls
 * on top of it. RegistraObjetoKernel fills the table, ReadFile and WriteFile look an object up
 * there, and CloseHandle takes it out. The lock covers just the lookup: the shared_ptr that comes
 * back keeps the object alive, so a read that blocks does not hold up other handles, and a
 * CloseHandle made meanwhile does not close the descriptor under it. System call failures pass
 * through ErroWin32DeErrno and reach the caller as the last error.
 */
#include "win32/ObjetoKernel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// Descriptors 0-2 belong to the standard streams; an object never keeps one,
// so its handle is never null and a child's standard streams stay apart.
constexpr int primeiroDescritorDeObjeto = 3;

// F_DUPFD_CLOEXEC picks the lowest free number from 3 up, so descriptor 1 becomes, say, 5 when 3
// and 4 are taken, and 1 is closed. If the duplication fails the low number comes back still open,
// and RegistraObjetoKernel later refuses it. A negative value passes through unchanged.
int DescritorForaDosPadroes(int descritor) {
  if (descritor < 0 || descritor >= primeiroDescritorDeObjeto) return descritor;
  const int novo = fcntl(descritor, F_DUPFD_CLOEXEC, primeiroDescritorDeObjeto);
  if (novo < 0) return descritor;
  close(descritor);
  return novo;
}

// The process's handle table.
class TabelaHandles {
public:
  // The number is read before the move empties `objeto`. While an entry exists its object keeps
  // the descriptor open, so the system cannot give the same number to a newly opened one.
  HANDLE Registra(std::shared_ptr<ObjetoKernel> objeto) {
    const int descritor = objeto->Descritor();
    std::lock_guard trava(m_mutex);
    m_objetos[descritor] = std::move(objeto);
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descritor));
  }

  std::shared_ptr<ObjetoKernel> Procura(int descritor) {
    std::lock_guard trava(m_mutex);
    const auto it = m_objetos.find(descritor);
    return it == m_objetos.end() ? nullptr : it->second;
  }

  // The reference is moved out and returned, so the object's destructor, and the close(2) in it,
  // run after the mutex is released. The entry is gone before the number becomes free for reuse.
  std::shared_ptr<ObjetoKernel> Retira(int descritor) {
    std::lock_guard trava(m_mutex);
    const auto it = m_objetos.find(descritor);
    if (it == m_objetos.end()) return nullptr;
    auto objeto = std::move(it->second);
    m_objetos.erase(it);
    return objeto;
  }

private:
  std::mutex m_mutex;
  std::unordered_map<int, std::shared_ptr<ObjetoKernel>> m_objetos;
};

// Built on first use, so a handle can be registered even from the initialiser of a global in
// another source file.
TabelaHandles& Tabela() {
  static TabelaHandles tabela;
  return tabela;
}

// The descriptor a handle value stands for, or -1.
int DescritorDoHandle(HANDLE handle) {
  const auto valor = reinterpret_cast<std::intptr_t>(handle);
  // A null handle reads as 0 and INVALID_HANDLE_VALUE as -1, so both fall below the lower bound.
  // The upper bound keeps the cast from folding a wide pointer value onto some other descriptor's
  // number.
  if (valor < primeiroDescritorDeObjeto || valor > INT_MAX) return -1;
  return static_cast<int>(valor);
}

}  // namespace

ObjetoKernel::ObjetoKernel(int descritor) : m_descritor(DescritorForaDosPadroes(descritor)) {}

ObjetoKernel::~ObjetoKernel() {
  if (m_descritor >= 0) close(m_descritor);
}

// EINTR means that a signal arrived before any byte did, so the read is simply repeated. Fewer
// bytes than asked for is still success. On failure `lidos` is left as it was, which is why
// ReadFile passes in a zero.
BOOL ObjetoKernel::Le(void* destino, DWORD quantos, DWORD& lidos) {
  ssize_t n;
  do {
    n = read(m_descritor, destino, quantos);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return FALSE;
  }
  lidos = static_cast<DWORD>(n);
  return TRUE;
}

// `gravados` is both the position and the result, so it must be 0 on entry. With 10 bytes to write
// and 4 accepted, the next round starts at byte 4 and asks for 6. After an error it still holds
// the number of bytes already written.
BOOL ObjetoKernel::Grava(const void* origem, DWORD quantos, DWORD& gravados) {
  const auto* bytes = static_cast<const char*>(origem);
  while (gravados < quantos) {
    const ssize_t n = write(m_descritor, bytes + gravados, quantos - gravados);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErroWin32DeErrno(errno));
      return FALSE;
    }
    gravados += static_cast<DWORD>(n);
  }
  return TRUE;
}

HANDLE RegistraObjetoKernel(std::shared_ptr<ObjetoKernel> objeto) {
  if (!objeto || objeto->Descritor() < primeiroDescritorDeObjeto) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  return Tabela().Registra(std::move(objeto));
}

std::shared_ptr<ObjetoKernel> ObjetoKernelDe(HANDLE handle) {
  const int descritor = DescritorDoHandle(handle);
  auto objeto = descritor < 0 ? nullptr : Tabela().Procura(descritor);
  if (!objeto) SetLastError(ERROR_INVALID_HANDLE);
  return objeto;
}

// Several errno values share one answer, so the mapping cannot be reversed. EAGAIN counts as a
// lock conflict because that is how fcntl reports a lock held elsewhere. A value not listed gives
// ERROR_INVALID_FUNCTION.
DWORD ErroWin32DeErrno(int erro) {
  switch (erro) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EIO: return ERROR_READ_FAULT;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EAGAIN:
    case EDEADLK: return ERROR_LOCK_VIOLATION;
    default: return ERROR_INVALID_FUNCTION;
  }
}

BOOL CloseHandle(HANDLE handle) {
  const int descritor = DescritorDoHandle(handle);
  // Retira's result is dropped at the end of this condition, and with it the table's reference. A
  // second close of the same handle fails, unless the number has been registered again in between.
  if (descritor < 0 || !Tabela().Retira(descritor)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL ReadFile(HANDLE handle, LPVOID destino, DWORD quantos, LPDWORD lidos, LPOVERLAPPED sobreposto) {
  // Cleared before any check, so a refused call also reports 0 bytes.
  if (lidos) *lidos = 0;
  const auto objeto = ObjetoKernelDe(handle);
  if (!objeto) return FALSE;
  // A null buffer is accepted when nothing is asked for. The handle was checked first, so a bad
  // handle together with a bad buffer reports ERROR_INVALID_HANDLE.
  if (sobreposto || (!destino && quantos > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD contagem = 0;
  const BOOL ok = objeto->Le(destino, quantos, contagem);
  if (lidos) *lidos = contagem;
  return ok;
}

BOOL WriteFile(HANDLE handle, LPCVOID origem, DWORD quantos, LPDWORD gravados, LPOVERLAPPED sobreposto) {
  if (gravados) *gravados = 0;
  const auto objeto = ObjetoKernelDe(handle);
  if (!objeto) return FALSE;
  if (sobreposto || (!origem && quantos > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The local count serves callers that pass no `gravados`. It is copied out on failure too, so a
  // write that broke off halfway tells how much went through.
  DWORD contagem = 0;
  const BOOL ok = objeto->Grava(origem, quantos, contagem);
  if (gravados) *gravados = contagem;
  return ok;
}
