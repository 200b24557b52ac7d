#include "reportserver/server/DevolveMemoria.h"

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <latch>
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

  bool EmCurso()
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    return emCurso_ != 0;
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
  // First: the idle thread that frees the marks goes before them at exit.
  TopoDasArenas::DoProcesso().Marca();
  DevolucaoOciosa::DoProcesso().Inicia();
}

RelatorioEmCurso::~RelatorioEmCurso() { DevolucaoOciosa::DoProcesso().Termina(); }

bool HaRelatorioEmCurso() { return DevolucaoOciosa::DoProcesso().EmCurso(); }

void AqueceMemoria()
{
  // A block of each arena, written through a pointer the compiler cannot
  // see through (it neither drops the writes nor the block), freed into its
  // top. The threads hold their blocks until all have one, so each makes an
  // arena of its own; the arenas go to the threads of the first reports.
  constexpr std::size_t POR_ARENA = MEMORIA_MORNA / ARENAS_DO_HEAP;
  static void* (*const volatile escreve)(void*, int, std::size_t) = std::memset;
  std::latch todas(ARENAS_DO_HEAP);
  std::vector<std::jthread> linhas;
  for (int arena = 0; arena < ARENAS_DO_HEAP; ++arena)
    linhas.emplace_back([&todas] {
      const auto bloco = std::make_unique_for_overwrite<char[]>(POR_ARENA);
      escreve(bloco.get(), 0, POR_ARENA);
      todas.arrive_and_wait();
    });
}

void DevolveMemoriaAposResposta() { LiberaAposResposta(std::make_unique<AgendaDevolucao>()); }
