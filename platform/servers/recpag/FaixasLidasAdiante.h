// A walk of a table split into ranges of rowids, read ahead of the caller
// on threads of their own (each on a store of its own of the same file, in
// a read of its own that begins when the thread starts) and handed to the
// caller a range at a time in the file's order. At most `janela` ranges are
// read and not yet handed back, so memory is bounded by the ranges' size,
// not the table's. A range no thread took yet the caller reads itself, on
// its own connection: without a configured store file it reads them all.
// As with LeitoresEmParalelo, the caller makes sure nothing was committed
// between the start of its own read and the end of the walk.
//
//   LidosAdiante<Lido> lidos(db, DivideTabela(db, "titulo", 64), 4,
//                            [](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) { ... guarda(lido); });
//   lidos.Percorre([](const Lido& lido) { ... });   // the file's order
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"
#include "win32/SqliteDb.h"

class FaixasLidasAdiante {
 public:
  // Reads range `faixa` on `db`.
  using Le = std::function<void(const SqliteDb& db, std::size_t faixa)>;

  // Starts up to `leitores - 1` threads, which read the ranges 0, 1, ...
  // in turn.
  FaixasLidasAdiante(const SqliteDb& db, std::size_t faixas, std::size_t leitores, std::size_t janela, Le le);
  FaixasLidasAdiante(const FaixasLidasAdiante&) = delete;
  FaixasLidasAdiante& operator=(const FaixasLidasAdiante&) = delete;
  // Stops the threads once their ranges under way are read.
  ~FaixasLidasAdiante();

  // Returns once range `faixa` is read, reading it on the caller's
  // connection when no thread is left to take it; asked for 0, 1, ... in
  // turn. Throws
  // the first failure of a read (FalhaArmazem).
  void Espera(std::size_t faixa);
  // The caller is done with range `faixa`: a thread may read one more.
  void Solta(std::size_t faixa);

 private:
  void LeNaLinha(const std::string& arquivo);

  const SqliteDb& db_;
  const std::size_t faixas_;
  const std::size_t janela_;
  const Le le_;
  std::mutex mutex_;
  std::condition_variable mudou_;
  std::size_t proxima_ = 0;  // the next range to take
  std::size_t soltas_ = 0;   // ranges handed back
  std::size_t leitores_ = 0;  // threads that read or may still read
  std::vector<bool> lidas_;
  bool parar_ = false;
  std::exception_ptr falha_;
  std::vector<std::jthread> linhas_;  // last: joined before the rest goes
};

// The rows of each range kept apart until the caller has passed them.
template <class Lido>
class LidosAdiante {
 public:
  // `le(db, faixa, guarda)` calls guarda(lido) for each row of the range,
  // in the file's order.
  template <class Le>
  LidosAdiante(const SqliteDb& db, std::vector<FaixaDeLinhas> faixas, std::size_t leitores, Le le)
      : faixas_(std::move(faixas)),
        lidos_(faixas_.size()),
        adiante_(db, faixas_.size(), leitores, 2 * leitores, [this, le](const SqliteDb& db, std::size_t i) {
          // A range holds at most as many rows as it has rowids: room for
          // them at once, so the rows are copied once.
          std::vector<Lido>& destino = lidos_[i];
          destino.reserve(faixas_[i].Tamanho());
          le(db, faixas_[i], [&destino](const Lido& lido) { destino.push_back(lido); });
        })
  {
  }

  // Calls usa(lido) for every row, in the file's order; once.
  template <class Usa>
  void Percorre(Usa usa)
  {
    for (std::size_t i = 0; i < faixas_.size(); ++i) {
      adiante_.Espera(i);
      for (const Lido& lido : lidos_[i])
        usa(lido);
      std::vector<Lido>().swap(lidos_[i]);
      adiante_.Solta(i);
    }
  }

 private:
  const std::vector<FaixaDeLinhas> faixas_;
  std::vector<std::vector<Lido>> lidos_;  // each written by one reader, then read by the caller
  FaixasLidasAdiante adiante_;            // last: its threads stop before the rows go
};
