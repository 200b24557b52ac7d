/*
 * Gives each thread that asks for one a message queue, and lets other threads reach it by kernel
 * thread id. FilaAtual builds the calling thread's FilaDaThread, which enters its queue in a
 * shared table and removes it when the thread ends. Posting looks the queue up there and appends
 * to it, while GetMessageA sleeps on the queue's condition variable until something arrives. The
 * table's mutex and a queue's mutex are never held together.
 */
#include "win32/FilaMensagens.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "win32/Clock.h"
#include "win32/LastError.h"

namespace {

struct Fila {
  std::mutex mutex;
  std::condition_variable chegou;
  std::deque<MSG> mensagens;
};

// The queues of the live threads, by thread id.
struct Filas {
  std::mutex mutex;
  // Shared ownership lets a poster finish with a queue whose thread ends after the lookup.
  std::map<DWORD, std::shared_ptr<Fila>> porThread;
};

Filas& TodasAsFilas()
{
  static Filas filas;
  return filas;
}

DWORD IdDoKernel() { return static_cast<DWORD>(syscall(SYS_gettid)); }

// The calling thread's queue: made on first use, taken out of the table when
// the thread ends.
class FilaDaThread {
 public:
  FilaDaThread() : m_id(IdDoKernel()), m_fila(std::make_shared<Fila>())
  {
    Filas& filas = TodasAsFilas();
    const std::lock_guard<std::mutex> trava(filas.mutex);
    filas.porThread[m_id] = m_fila;
  }
  ~FilaDaThread()
  {
    Filas& filas = TodasAsFilas();
    const std::lock_guard<std::mutex> trava(filas.mutex);
    const auto registrada = filas.porThread.find(m_id);
    // Comparing the queue as well as the id means a thread removes only its own entry, never one
    // registered later under the same id.
    if (registrada != filas.porThread.end() && registrada->second == m_fila)
      filas.porThread.erase(registrada);
  }
  FilaDaThread(const FilaDaThread&) = delete;
  FilaDaThread& operator=(const FilaDaThread&) = delete;

  DWORD Id() const { return m_id; }
  Fila& Propria() const { return *m_fila; }

 private:
  const DWORD m_id;
  const std::shared_ptr<Fila> m_fila;
};

FilaDaThread& FilaAtual()
{
  thread_local FilaDaThread fila;
  return fila;
}

void Enfileira(Fila& fila, const MSG& msg)
{
  {
    const std::lock_guard<std::mutex> trava(fila.mutex);
    fila.mensagens.push_back(msg);
  }
  // Notifying after the unlock spares the woken thread a wait for the mutex. No wakeup is lost,
  // because the waiter tests the queue under that mutex.
  fila.chegou.notify_one();
}

}  // namespace

// A thread must come through here or GetMessageA before others can post to it.
DWORD GetCurrentThreadId() { return FilaAtual().Id(); }

BOOL PostThreadMessageA(DWORD idThread, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  std::shared_ptr<Fila> destino;
  {
    Filas& filas = TodasAsFilas();
    const std::lock_guard<std::mutex> trava(filas.mutex);
    const auto registrada = filas.porThread.find(idThread);
    if (registrada != filas.porThread.end())
      destino = registrada->second;
  }
  if (destino == nullptr) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG msg;
  msg.message = mensagem;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  Enfileira(*destino, msg);
  return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND janela, UINT filtroMinimo, UINT filtroMaximo)
{
  if (msg == nullptr || janela != nullptr || filtroMinimo != 0 || filtroMaximo != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  Fila& fila = FilaAtual().Propria();
  std::unique_lock<std::mutex> trava(fila.mutex);
  // The predicate covers messages queued before the wait as well as spurious wakeups.
  fila.chegou.wait(trava, [&fila] { return !fila.mensagens.empty(); });
  *msg = fila.mensagens.front();
  fila.mensagens.pop_front();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

void PostQuitMessage(int codigo)
{
  MSG msg;
  msg.message = WM_QUIT;
  // A negative code is sign-extended, so -1 becomes all ones and casts back to -1.
  msg.wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(codigo));
  msg.time = GetTickCount();
  Enfileira(FilaAtual().Propria(), msg);
}
