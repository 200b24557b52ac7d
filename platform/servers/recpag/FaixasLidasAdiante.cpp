/*
 * Shares ranges out between reader threads and the caller, with the counters under one mutex and
 * each change announced on mudou_. A thread takes the next range, reads it unlocked and marks it
 * read; Espera waits for that mark, and Solta moves the window on so that threads may take more.
 */
#include "servers/recpag/FaixasLidasAdiante.h"

#include <algorithm>
#include <string>
#include <system_error>

FaixasLidasAdiante::FaixasLidasAdiante(const SqliteDb& db, std::size_t faixas, std::size_t leitores,
                                       std::size_t janela, Le le)
    : db_(db), faixas_(faixas), janela_(std::max<std::size_t>(janela, 1)), le_(std::move(le)), lidas_(faixas, false)
{
  const std::string arquivo = ArquivoDe(db);
  // The caller counts as one reader and one range can be left to it: 4 readers and 3 ranges start
  // 2 threads.
  const std::size_t outros = leitores > 1 && faixas > 1 ? std::min(leitores - 1, faixas - 1) : 0;
  if (arquivo.empty())
    return;
  linhas_.reserve(outros);
  try {
    for (std::size_t i = 0; i < outros; ++i) {
      {
        // Counted before the thread exists, so its own decrement can't come first.
        const std::lock_guard trava(mutex_);
        ++leitores_;
      }
      linhas_.emplace_back([this, arquivo] {
        LeNaLinha(arquivo);
        {
          const std::lock_guard trava(mutex_);
          --leitores_;
        }
        mudou_.notify_all();
      });
    }
  } catch (const std::system_error&) {  // no more threads now: those started read
    const std::lock_guard trava(mutex_);
    leitores_ = linhas_.size();
  }
}

FaixasLidasAdiante::~FaixasLidasAdiante()
{
  {
    const std::lock_guard trava(mutex_);
    parar_ = true;
  }
  mudou_.notify_all();
  linhas_.clear();  // joined
}

void FaixasLidasAdiante::LeNaLinha(const std::string& arquivo)
{
  const ArmazemAberto armazem = OutraConexaoDoArquivo(arquivo);
  if (!armazem)
    return;
  // One read transaction spans all the ranges this thread takes, so they show the same state of
  // the store.
  const SqliteTransaction leitura(armazem->Db(), SqliteTransaction::Tipo::Leitura);
  for (;;) {
    std::size_t faixa = 0;
    {
      std::unique_lock trava(mutex_);
      // With a window of 8 and nothing handed back, ranges 0 to 7 may be taken; range 8 waits for
      // Solta(0).
      mudou_.wait(trava, [this] { return parar_ || proxima_ >= faixas_ || proxima_ < soltas_ + janela_; });
      if (parar_ || proxima_ >= faixas_)
        return;
      faixa = proxima_++;
    }
    try {
      le_(armazem->Db(), faixa);
    } catch (...) {
      {
        const std::lock_guard trava(mutex_);
        // The first failure is kept for Espera to rethrow; parar_ keeps the other threads from
        // taking further ranges.
        if (!falha_)
          falha_ = std::current_exception();
        parar_ = true;
      }
      mudou_.notify_all();
      return;
    }
    {
      const std::lock_guard trava(mutex_);
      lidas_[faixa] = true;
    }
    mudou_.notify_all();
  }
}

void FaixasLidasAdiante::Espera(std::size_t faixa)
{
  std::unique_lock trava(mutex_);
  mudou_.wait(trava, [this, faixa] {
    // The caller reads only once no thread is left that could take the range, so no range is read
    // twice.
    return lidas_[faixa] || falha_ != nullptr || (leitores_ == 0 && proxima_ == faixa);
  });
  // Tested before the failure, so a range already read is still delivered.
  if (lidas_[faixa])
    return;
  if (falha_)
    std::rethrow_exception(falha_);
  ++proxima_;  // no thread is left to take it
  trava.unlock();
  le_(db_, faixa);
  trava.lock();
  lidas_[faixa] = true;
}

void FaixasLidasAdiante::Solta(std::size_t faixa)
{
  {
    const std::lock_guard trava(mutex_);
    soltas_ = std::max(soltas_, faixa + 1);
  }
  mudou_.notify_all();
}
