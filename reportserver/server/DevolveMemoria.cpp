#include "reportserver/server/DevolveMemoria.h"

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "com/AposResposta.h"
#include "reportserver/server/TopoDasArenas.h"
#include "servers/store/ArmazensAbertos.h"

namespace {

// One thread of the process hands the memory back after the wait; a report
// that starts meanwhile calls it off.
class DevolucaoOciosa {
 public:
  static DevolucaoOciosa& DoProcesso()
  {
    static DevolucaoOciosa devolucao;
    return devolucao;
  }

  DevolucaoOciosa(const DevolucaoOciosa&) = delete;
  DevolucaoOciosa& operator=(const DevolucaoOciosa&) = delete;

  ~DevolucaoOciosa()
  {
    {
      const std::lock_guard<std::mutex> trava(mutex_);
      fim_ = true;
    }
    mudou_.notify_all();
    if (linha_.joinable())
      linha_.join();
  }

  void Inicia()
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    ++emCurso_;
    agendada_ = false;
  }

  void Termina()
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    --emCurso_;
  }

  void Agenda()
  {
    {
      const std::lock_guard<std::mutex> trava(mutex_);
      if (emCurso_ != 0)
        return;
      agendada_ = true;
      ++agendamento_;
      if (!linha_.joinable())
        linha_ = std::thread([this] { Laco(); });
    }
    mudou_.notify_all();
  }

 private:
  DevolucaoOciosa() = default;

  void Laco()
  {
    std::unique_lock<std::mutex> trava(mutex_);
    while (!fim_) {
      mudou_.wait(trava, [this] { return fim_ || agendada_; });
      if (fim_)
        break;
      // A later reply starts the wait anew; a report that starts calls it off.
      const unsigned long agendamento = agendamento_;
      const bool mudou = mudou_.wait_for(trava, std::chrono::milliseconds(ESPERA_DEVOLUCAO_MS), [&] {
        return fim_ || !agendada_ || agendamento_ != agendamento;
      });
      if (mudou)
        continue;
      agendada_ = false;
      trava.unlock();
      ArmazensAbertos::DoProcesso().SoltaCaches();
      TopoDasArenas::DoProcesso().Devolve(MEMORIA_MORNA / ARENAS_DO_HEAP);
      malloc_trim(0);
      trava.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable mudou_;
  int emCurso_ = 0;
  bool agendada_ = false;
  unsigned long agendamento_ = 0;
  bool fim_ = false;
  std::thread linha_;
};

// Freed after the report's own objects: by then they are back in the heap.
struct AgendaDevolucao {
  AgendaDevolucao() = default;
  AgendaDevolucao(const AgendaDevolucao&) = delete;
  AgendaDevolucao& operator=(const AgendaDevolucao&) = delete;
  ~AgendaDevolucao() { DevolucaoOciosa::DoProcesso().Agenda(); }
};

}  // namespace

RelatorioEmCurso::RelatorioEmCurso()
{
  DevolucaoOciosa::DoProcesso().Inicia();
  TopoDasArenas::DoProcesso().Marca();
}

RelatorioEmCurso::~RelatorioEmCurso() { DevolucaoOciosa::DoProcesso().Termina(); }

void AqueceMemoria()
{
  // In blocks the heap gives (not maps apart), freed together into its top;
  // written through a pointer the compiler cannot see through, so it
  // neither drops the writes nor the blocks. On a thread of its own, whose
  // arena the next new thread takes over once it ends.
  std::thread([] {
    constexpr std::size_t BLOCO = std::size_t{8} << 20;
    static void* (*const volatile escreve)(void*, int, std::size_t) = std::memset;
    std::vector<std::unique_ptr<char[]>> blocos;
    for (std::size_t feito = 0; feito < MEMORIA_MORNA; feito += BLOCO) {
      blocos.push_back(std::make_unique_for_overwrite<char[]>(BLOCO));
      escreve(blocos.back().get(), 0, BLOCO);
    }
  }).join();
}

void DevolveMemoriaAposResposta() { LiberaAposResposta(std::make_unique<AgendaDevolucao>()); }
