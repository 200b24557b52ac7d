#include "mfc/FilaJanelas.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/EspiaoMensagens.h"
#include "win32/Clock.h"

namespace {

struct Enviada {
  MSG msg;
  std::promise<LRESULT> resposta;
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
};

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
  ~FilaDaThread()
  {
    Filas& f = TodasAsFilas();
    const std::lock_guard trava(f.trava);
    const auto it = f.porThread.find(m_id);
    if (it != f.porThread.end() && it->second == m_fila) f.porThread.erase(it);
  }
  FilaDaThread(const FilaDaThread&) = delete;
  FilaDaThread& operator=(const FilaDaThread&) = delete;
  Fila& Propria() { return *m_fila; }

private:
  DWORD m_id;
  std::shared_ptr<Fila> m_fila;
};

Fila& FilaAtual()
{
  thread_local FilaDaThread fila;
  return fila.Propria();
}

std::shared_ptr<Fila> FilaDe(DWORD thread)
{
  Filas& f = TodasAsFilas();
  const std::lock_guard trava(f.trava);
  const auto it = f.porThread.find(thread);
  return it == f.porThread.end() ? nullptr : it->second;
}

LRESULT Entrega(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam, Evento tipo)
{
  if (!JanelaExiste(janela)) return 0;
  AnotaEvento(tipo, janela, mensagem, wParam, lParam);
  return CallWindowProc(ProcedimentoDe(janela), janela, mensagem, wParam, lParam);
}

// Handles the messages other threads sent to the calling thread's windows.
void AtendeEnviadas(Fila& fila)
{
  for (;;) {
    std::shared_ptr<Enviada> e;
    {
      const std::lock_guard trava(fila.trava);
      if (fila.enviadas.empty()) return;
      e = fila.enviadas.front();
      fila.enviadas.pop_front();
    }
    e->resposta.set_value(Entrega(e->msg.hwnd, e->msg.message, e->msg.wParam, e->msg.lParam, Evento::Enviada));
  }
}

Temporizador* TemporizadorVencido(Fila& fila)
{
  const DWORD agora = GetTickCount();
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
  auto e = std::make_shared<Enviada>();
  e->msg = MSG{janela, mensagem, wParam, lParam, GetTickCount()};
  std::future<LRESULT> resposta = e->resposta.get_future();
  {
    const std::lock_guard trava(fila->trava);
    fila->enviadas.push_back(e);
  }
  fila->chegou.notify_all();
  return resposta.get();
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
    t->inicio = GetTickCount();
    msg = MSG{t->janela, WM_TIMER, t->id, 0, t->inicio};
    t_horaDaMensagem = msg.time;
    return true;
  }
  return false;
}

DWORD GetMessageTime() { return t_horaDaMensagem; }

void PreparaFila() { FilaAtual(); }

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
  return fila.chegou.wait_for(trava, std::chrono::milliseconds(milissegundos),
                              [&fila] { return !fila.postadas.empty() || !fila.enviadas.empty(); });
}

LRESULT DispatchMessage(const MSG& msg)
{
  return Entrega(msg.hwnd, msg.message, msg.wParam, msg.lParam, Evento::Postada);
}
