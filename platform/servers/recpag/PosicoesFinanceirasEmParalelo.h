// The reads of the pass over the company (PosicoesFinanceiras.cpp), split
// over a few threads: each table's rows a range of rowids per task, each
// thread reading on a connection of its own, the calling thread on the
// caller's. The other threads take stores of the process (ArmazensAbertos)
// and begin their reads when they start: the caller makes sure nothing was
// committed between the start of its own read and the end of theirs, so
// that all read one state of the store.
//
//   LeitoresEmParalelo leitores(4);
//   LidosEmFaixas<Lido> lidos(DivideTabela(db, "titulo", 8));
//   lidos.Agenda(leitores, [](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) { ... guarda(lido); });
//   leitores.Executa(db);
//   const std::span<const Lido> emOrdem = lidos.Junta();   // the file's order
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "win32/SqliteDb.h"

// The rowids [primeira, ultima] of a table.
struct FaixaDeLinhas {
  std::int64_t primeira = 0;
  std::int64_t ultima = -1;

  std::size_t Tamanho() const { return ultima >= primeira ? static_cast<std::size_t>(ultima - primeira + 1) : 0; }
};

// `partes` ranges of about the same size that cover the rowids of `tabela`
// (a name of the schema, never outside input), in the file's order; none
// for an empty table. Throws FalhaArmazem when the read fails.
std::vector<FaixaDeLinhas> DivideTabela(const SqliteDb& db, const char* tabela, std::size_t partes);

class LeitoresEmParalelo {
 public:
  using Tarefa = std::function<void(const SqliteDb&)>;

  // Up to `leitores` threads read at once, the caller's among them.
  explicit LeitoresEmParalelo(std::size_t leitores) : leitores_(leitores) {}

  void Agenda(Tarefa tarefa) { tarefas_.push_back(std::move(tarefa)); }

  // Runs every task scheduled, in their order, on the threads free: the
  // calling thread reads on `db` (in the caller's read), each other one on
  // a store of its own of the same file, in one read of its own. A thread
  // that cannot open a store leaves the tasks to the others. Throws the
  // first failure of a task (FalhaArmazem) once all have ended.
  void Executa(const SqliteDb& db);

 private:
  std::size_t leitores_;
  std::vector<Tarefa> tarefas_;
};

// The rows read of one table, a task per range of rowids, each range into
// its own place of one buffer (a range holds at most as many rows as it
// has rowids), so the tasks never allocate; put one after another once
// all are read. The buffer is never written but by the rows: the memory
// of rowids with no row of the company is never touched.
template <class Lido>
class LidosEmFaixas {
  static_assert(std::is_trivially_copyable_v<Lido> && std::is_trivially_destructible_v<Lido>);

 public:
  explicit LidosEmFaixas(std::vector<FaixaDeLinhas> faixas) : faixas_(std::move(faixas)), quantos_(faixas_.size(), 0)
  {
    std::size_t total = 0;
    for (const FaixaDeLinhas& faixa : faixas_) {
      inicios_.push_back(total);
      total += faixa.Tamanho();
    }
    memoria_ = std::make_unique_for_overwrite<std::byte[]>(total * sizeof(Lido));
  }

  // A task per range: `le(db, faixa, guarda)` calls guarda(lido) for each
  // row of the range, in the file's order.
  template <class Le>
  void Agenda(LeitoresEmParalelo& leitores, Le le)
  {
    for (std::size_t i = 0; i < faixas_.size(); ++i)
      leitores.Agenda([this, i, le](const SqliteDb& db) {
        Lido* const destino = Lidos() + inicios_[i];
        std::size_t quantos = 0;
        le(db, faixas_[i], [destino, &quantos](const Lido& lido) { std::construct_at(destino + quantos++, lido); });
        quantos_[i] = quantos;
      });
  }

  // The rows of every range, in the file's order; valid while this lives.
  std::span<Lido> Junta()
  {
    std::size_t juntos = 0;
    for (std::size_t i = 0; i < faixas_.size(); ++i) {
      if (juntos != inicios_[i] && quantos_[i] > 0)
        std::memmove(Lidos() + juntos, Lidos() + inicios_[i], quantos_[i] * sizeof(Lido));
      juntos += quantos_[i];
    }
    return {Lidos(), juntos};
  }

 private:
  Lido* Lidos() const { return reinterpret_cast<Lido*>(memoria_.get()); }

  std::vector<FaixaDeLinhas> faixas_;
  std::vector<std::size_t> inicios_;  // of each range, in rows
  std::vector<std::size_t> quantos_;  // rows read of each range
  std::unique_ptr<std::byte[]> memoria_;
};
