/*
 * Gives each thread its own queue and moves messages between threads through it. A process-wide
 * map finds the queue by thread id; a sender puts a shared Enviada into the owner's queue and
 * sleeps on its own queue until the owner's pump answers. Posted and sent messages are guarded by
 * the queue's lock, while timers are touched by the owner thread alone. Window procedures run with
 * no queue lock held, so they may send, post or set timers themselves.
 */
#include "mfc/FilaJanelas.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/EspiaoMensagens.h"
#include "win32/Clock.h"

namespace {

struct Fila;

// A message sent from another thread; the answer goes back under the lock
// of the sender's queue, whose waiting pump it wakes.
struct Enviada {
  MSG msg;
  // Shared ownership keeps the sender's queue alive for as long as someone may still answer into
  // it.
  std::shared_ptr<Fila> remetente;
  bool respondida = false;
  LRESULT resultado = 0;
};

struct Temporizador {
  HWND janela;
  UINT_PTR id;
  UINT periodo;
  DWORD inicio;
};

struct Fila {
  std::mutex trava;
  std::condition_variable chegou;
  std::deque<MSG> postadas;
  std::deque<std::shared_ptr<Enviada>> enviadas;
  std::vector<Temporizador> temporizadores;  // used by the owner only
  bool encerrada = false;                    // the owner thread has ended
};

// The flag is set under the same lock the sender's wait holds while testing it, so the wake-up
// cannot slip in between its test and its sleep.
void Responde(Enviada& e, LRESULT resultado)
{
  {
    const std::lock_guard trava(e.remetente->trava);
    e.resultado = resultado;
    e.respondida = true;
  }
  e.remetente->chegou.notify_all();
}

// Answers 0 to the messages still waiting for the queue's owner.
void RespondeZeroAsEsperas(Fila& fila, HWND somenteDe = nullptr)
{
  // Cancelled messages are collected first and answered after this queue's lock is released,
  // because Responde takes another queue's lock and holding two could deadlock.
  std::vector<std::shared_ptr<Enviada>> canceladas;
  {
    const std::lock_guard trava(fila.trava);
    for (auto it = fila.enviadas.begin(); it != fila.enviadas.end();) {
      if (somenteDe == nullptr || (*it)->msg.hwnd == somenteDe) {
        canceladas.push_back(*it);
        it = fila.enviadas.erase(it);
      } else {
        ++it;
      }
    }
    // Posted messages are dropped only when one window goes away; nobody waits for them, so they
    // need no answer.
    if (somenteDe != nullptr) std::erase_if(fila.postadas, [somenteDe](const MSG& m) { return m.hwnd == somenteDe; });
  }
  for (const auto& e : canceladas) Responde(*e, 0);
}

struct Filas {
  std::mutex trava;
  std::map<DWORD, std::shared_ptr<Fila>> porThread;
};

Filas& TodasAsFilas()
{
  static Filas filas;
  return filas;
}

// The calling thread's queue, registered while the thread lives.
class FilaDaThread {
public:
  FilaDaThread() : m_id(GetCurrentThreadId()), m_fila(std::make_shared<Fila>())
  {
    Filas& f = TodasAsFilas();
    const std::lock_guard trava(f.trava);
    f.porThread[m_id] = m_fila;
  }
  // The order matters: leaving the map stops new lookups, then setting encerrada turns away a
  // sender that already holds the queue. Whatever was queued before the flag is answered with 0
  // afterwards, so no sender is left waiting.
  ~FilaDaThread()
  {
    {
      Filas& f = TodasAsFilas();
      const std::lock_guard trava(f.trava);
      const auto it = f.porThread.find(m_id);
      // Erases the entry only if it is still this queue, since the system may reuse a thread id.
      if (it != f.porThread.end() && it->second == m_fila) f.porThread.erase(it);
    }
    {
      const std::lock_guard trava(m_fila->trava);
      m_fila->encerrada = true;
    }
    RespondeZeroAsEsperas(*m_fila);
  }
  FilaDaThread(const FilaDaThread&) = delete;
  FilaDaThread& operator=(const FilaDaThread&) = delete;
  Fila& Propria() { return *m_fila; }
  const std::shared_ptr<Fila>& Compartilhada() const { return m_fila; }

private:
  DWORD m_id;
  std::shared_ptr<Fila> m_fila;
};

FilaDaThread& FilaDaThreadAtual()
{
  // Made on the thread's first use and destroyed when the thread ends.
  thread_local FilaDaThread fila;
  return fila;
}

Fila& FilaAtual() { return FilaDaThreadAtual().Propria(); }

std::shared_ptr<Fila> FilaDe(DWORD thread)
{
  Filas& f = TodasAsFilas();
  const std::lock_guard trava(f.trava);
  const auto it = f.porThread.find(thread);
  return it == f.porThread.end() ? nullptr : it->second;
}

LRESULT Entrega(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam, Evento tipo)
{
  // The window may have been destroyed while the message was queued; such a message is neither
  // recorded nor delivered.
  if (!JanelaExiste(janela)) return 0;
  AnotaEvento(tipo, janela, mensagem, wParam, lParam);
  return CallWindowProc(ProcedimentoDe(janela), janela, mensagem, wParam, lParam);
}

// Handles the messages other threads sent to the calling thread's windows.
void AtendeEnviadas(Fila& fila)
{
  // Takes one message per turn and releases the lock before delivering it, so a procedure can send
  // again and reach this same function.
  for (;;) {
    std::shared_ptr<Enviada> e;
    {
      const std::lock_guard trava(fila.trava);
      if (fila.enviadas.empty()) return;
      e = fila.enviadas.front();
      fila.enviadas.pop_front();
    }
    Responde(*e, Entrega(e->msg.hwnd, e->msg.message, e->msg.wParam, e->msg.lParam, Evento::Enviada));
  }
}

Temporizador* TemporizadorVencido(Fila& fila)
{
  const DWORD agora = GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: a start of 0xFFFFFFF0 and a present of
  // 0x10 give 32 ms elapsed. The first due timer in the list wins.
  for (Temporizador& t : fila.temporizadores)
    if (JanelaExiste(t.janela) && agora - t.inicio >= t.periodo) return &t;
  return nullptr;
}

}  // namespace

LRESULT SendMessage(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  const DWORD dona = ThreadDe(janela);
  if (dona == 0) return 0;
  if (dona == GetCurrentThreadId()) return Entrega(janela, mensagem, wParam, lParam, Evento::Enviada);
  const std::shared_ptr<Fila> fila = FilaDe(dona);
  if (fila == nullptr) return 0;
  FilaDaThread& propria = FilaDaThreadAtual();
  auto e = std::make_shared<Enviada>();
  e->msg = MSG{janela, mensagem, wParam, lParam, GetTickCount()};
  e->remetente = propria.Compartilhada();
  {
    const std::lock_guard trava(fila->trava);
    // Checked under the same lock as the push, so a message is either refused here or seen by the
    // ending thread's last sweep.
    if (fila->encerrada) return 0;
    fila->enviadas.push_back(e);
  }
  fila->chegou.notify_all();
  // While it waits, the sender serves what other threads send to it, so a
  // target that sends back does not wait for ever.
  Fila& minha = propria.Propria();
  for (;;) {
    AtendeEnviadas(minha);
    std::unique_lock trava(minha.trava);
    // Wakes for the answer or for a message sent to this thread. The latter goes round the loop to
    // be served; posted messages stay queued meanwhile.
    minha.chegou.wait(trava, [&] { return e->respondida || !minha.enviadas.empty(); });
    if (e->respondida) return e->resultado;
  }
}

BOOL PostMessage(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  const std::shared_ptr<Fila> fila = FilaDe(ThreadDe(janela));
  if (fila == nullptr) return FALSE;
  {
    const std::lock_guard trava(fila->trava);
    fila->postadas.push_back(MSG{janela, mensagem, wParam, lParam, GetTickCount()});
  }
  fila->chegou.notify_all();
  return TRUE;
}

UINT_PTR SetTimer(HWND janela, UINT_PTR id, UINT milissegundos)
{
  if (!JanelaExiste(janela) || ThreadDe(janela) != GetCurrentThreadId()) return 0;
  Fila& fila = FilaAtual();
  // Removes a timer with the same window and id first, so there is at most one per pair.
  KillTimer(janela, id);
  fila.temporizadores.push_back({janela, id, milissegundos, GetTickCount()});
  return id;
}

BOOL KillTimer(HWND janela, UINT_PTR id)
{
  Fila& fila = FilaAtual();
  return std::erase_if(fila.temporizadores, [&](const Temporizador& t) { return t.janela == janela && t.id == id; }) > 0;
}

namespace {
// The time of the last message taken.
thread_local DWORD t_horaDaMensagem = 0;
}  // namespace

bool PegaMensagem(MSG& msg)
{
  Fila& fila = FilaAtual();
  AtendeEnviadas(fila);
  {
    const std::lock_guard trava(fila.trava);
    if (!fila.postadas.empty()) {
      msg = fila.postadas.front();
      fila.postadas.pop_front();
      t_horaDaMensagem = msg.time;
      return true;
    }
  }
  std::erase_if(fila.temporizadores, [](const Temporizador& t) { return !JanelaExiste(t.janela); });
  if (Temporizador* t = TemporizadorVencido(fila)) {
    // The next period counts from now, so missed ones collapse: a 300 ms timer looked at after
    // 1000 ms gives one WM_TIMER, and the next is due 300 ms later.
    t->inicio = GetTickCount();
    msg = MSG{t->janela, WM_TIMER, t->id, 0, t->inicio};
    t_horaDaMensagem = msg.time;
    return true;
  }
  return false;
}

DWORD GetMessageTime() { return t_horaDaMensagem; }

void PreparaFila() { FilaAtual(); }

void DescartaMensagensDe(HWND janela)
{
  const std::shared_ptr<Fila> fila = FilaDe(ThreadDe(janela));
  if (fila != nullptr) RespondeZeroAsEsperas(*fila, janela);
}

bool HaMensagemNaFila()
{
  Fila& fila = FilaAtual();
  {
    const std::lock_guard trava(fila.trava);
    if (!fila.postadas.empty() || !fila.enviadas.empty()) return true;
  }
  return TemporizadorVencido(fila) != nullptr;
}

bool AguardaMensagem(DWORD milissegundos)
{
  Fila& fila = FilaAtual();
  std::unique_lock trava(fila.trava);
  // Timers do not end this wait; a caller that has some must keep the wait short and then look for
  // due ones.
  return fila.chegou.wait_for(trava, std::chrono::milliseconds(milissegundos),
                              [&fila] { return !fila.postadas.empty() || !fila.enviadas.empty(); });
}

LRESULT DispatchMessage(const MSG& msg)
{
  return Entrega(msg.hwnd, msg.message, msg.wParam, msg.lParam, Evento::Postada);
}
