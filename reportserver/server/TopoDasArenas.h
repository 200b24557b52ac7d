// The free tops of the heap's arenas, given back to the system. Reports run
// on threads of their own, each thread on one of the heap's arenas, so that
// reports made at once do not queue on one heap lock; but malloc_trim hands
// back only what lies free inside an arena, not the free top of a thread's
// arena. The heap trims such a top when a large block of that arena is
// freed and the top is over its trim threshold: so each report leaves a
// small block of its thread's arena here, and Devolve frees them all with
// the threshold lowered for a moment.
//
//   TopoDasArenas::DoProcesso().Ajusta(arenas, limiar, reserva);  // at start
//   TopoDasArenas::DoProcesso().Marca();    // on the report's thread
//   ...
//   TopoDasArenas::DoProcesso().Devolve(MEMORIA_MORNA / arenas);  // idle
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

class TopoDasArenas {
 public:
  static TopoDasArenas& DoProcesso();

  TopoDasArenas(const TopoDasArenas&) = delete;
  TopoDasArenas& operator=(const TopoDasArenas&) = delete;
  ~TopoDasArenas();

  // Keeps a block of the calling thread's arena (up to MARCAS at once;
  // none before Ajusta).
  void Marca();

  // Frees the blocks kept, each arena's free top going back to the system
  // but for `mantido` bytes; the heap's settings are as before after it.
  void Devolve(std::size_t mantido);

  // The heap's settings: at most `arenas` arenas; a free top over
  // `limiarDevolucao` goes back while reports run, but for `reservaTopo`.
  // Set once at start, before a second thread allocates.
  void Ajusta(int arenas, std::size_t limiarDevolucao, std::size_t reservaTopo);

 private:
  TopoDasArenas() = default;

  // Large enough that freeing it makes the heap look at its arena's top.
  static constexpr std::size_t TAMANHO_MARCA = std::size_t{128} << 10;
  // Two for each arena of a machine of a few cores.
  static constexpr std::size_t MARCAS = 32;

  std::mutex mutex_;
  std::vector<void*> marcas_;
  std::size_t limiarDevolucao_ = 0;
  std::size_t reservaTopo_ = 0;
  bool ajustado_ = false;
};
