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
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "servers/store/ArmazensAbertos.h"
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

// The file of a connection's store; empty for one in memory.
std::string ArquivoDe(const SqliteDb& db);

// For a thread of its own: a store of the process of `arquivo` (ArquivoDe
// the caller's connection, taken on the caller's thread), to read in a read
// of its own; null when no store is configured or `arquivo` is not the
// configured one's file.
ArmazemAberto OutraConexaoDoArquivo(const std::string& arquivo);

class LeitoresEmParalelo {
 public:
  using Tarefa = std::function<void(const SqliteDb&)>;

  // Up to `leitores` threads read at once, the caller's among them.
  explicit LeitoresEmParalelo(std::size_t leitores) : leitores_(leitores) {}

  void Agenda(Tarefa tarefa) { tarefas_.push_back(std::move(tarefa)); }

  // Runs every task scheduled, in their order, on the threads free: the
  // calling thread reads on `db` (in the caller's read), each other one on
  // a store of its own of the same file, in one read of its own. A thread
  // that cannot open a store leaves the tasks to the others. `antes`, when
  // given, runs on the calling thread while the others begin the tasks,
  // before it takes any (work that reads nothing, whose memory stays with
  // the caller's). Throws the first failure of a task or of `antes`
  // (FalhaArmazem) once all have ended.
  void Executa(const SqliteDb& db, const std::function<void()>& antes = {});

 private:
  std::size_t leitores_;
  std::vector<Tarefa> tarefas_;
};

// Memory of the rows of a pass, mapped apart from the heap and handed back
// to the system as soon as the pass lets go of it: the heap would keep it
// for whichever report its arena serves next. In large pages where the
// system gives them, so that filling it costs few faults. Untouched pages
// cost nothing.
class MemoriaDasLinhas {
 public:
  // Throws std::bad_alloc when it cannot be mapped.
  explicit MemoriaDasLinhas(std::size_t bytes);
  MemoriaDasLinhas(const MemoriaDasLinhas&) = delete;
  MemoriaDasLinhas& operator=(const MemoriaDasLinhas&) = delete;
  ~MemoriaDasLinhas() { Libera(); }

  std::byte* Inicio() const { return inicio_; }
  // Hands back the pages past the first `bytes` (what they held is lost).
  void DevolveApos(std::size_t bytes);
  // Hands back all of it.
  void Libera();

 private:
  void* mapa_ = nullptr;  // the map, larger than asked so that it can be aligned
  std::size_t tamanhoMapa_ = 0;
  std::byte* inicio_ = nullptr;
  std::size_t tamanho_ = 0;
};

// The rows read of one table, a task per range of rowids, each range into
// its own place of one buffer (a range holds at most as many rows as it
// has rowids), so the tasks never allocate; put one after another once
// all are read. The buffer is never written but by the rows: the memory
// of rowids with no row of the company is never touched, and what lies
// past the rows once joined goes back to the system.
template <class Lido>
class LidosEmFaixas {
  static_assert(std::is_trivially_copyable_v<Lido> && std::is_trivially_destructible_v<Lido>);

 public:
  explicit LidosEmFaixas(std::vector<FaixaDeLinhas> faixas)
      : faixas_(std::move(faixas)),
        inicios_(Inicios(faixas_)),
        quantos_(faixas_.size(), 0),
        memoria_(inicios_.back() * sizeof(Lido))
  {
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

  // How many rows the ranges hold, once all are read.
  std::size_t Quantos() const
  {
    std::size_t quantos = 0;
    for (const std::size_t daFaixa : quantos_)
      quantos += daFaixa;
    return quantos;
  }

  // The rows of every range, in the file's order; valid until Libera or
  // while this lives. Called once.
  std::span<Lido> Junta()
  {
    std::size_t juntos = 0;
    for (std::size_t i = 0; i < faixas_.size(); ++i) {
      if (juntos != inicios_[i] && quantos_[i] > 0)
        std::memmove(Lidos() + juntos, Lidos() + inicios_[i], quantos_[i] * sizeof(Lido));
      juntos += quantos_[i];
    }
    memoria_.DevolveApos(juntos * sizeof(Lido));
    return {Lidos(), juntos};
  }

  // Hands the rows' memory back before this goes.
  void Libera() { memoria_.Libera(); }

 private:
  static std::vector<std::size_t> Inicios(const std::vector<FaixaDeLinhas>& faixas)
  {
    std::vector<std::size_t> inicios{0};
    for (const FaixaDeLinhas& faixa : faixas)
      inicios.push_back(inicios.back() + faixa.Tamanho());
    return inicios;
  }
  Lido* Lidos() const { return reinterpret_cast<Lido*>(memoria_.Inicio()); }

  std::vector<FaixaDeLinhas> faixas_;
  std::vector<std::size_t> inicios_;  // of each range, in rows, then their total
  std::vector<std::size_t> quantos_;  // rows read of each range
  MemoriaDasLinhas memoria_;
};
