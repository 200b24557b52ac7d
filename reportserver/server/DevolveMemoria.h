// What reports freed, and the page caches of the stores kept open, go back
// to the system once the server has been idle for a moment after a reply: a
// server idle between reports keeps only a small warm heap (MEMORIA_MORNA),
// not the peak of its largest report, while reports asked one right after
// another still find the heap they left. The warm heap is made at start too:
// memory touched for the first time is dear here, and the first report would
// pay for all of it.
//
//   RelatorioEmCurso emCurso;                 // while the report is made
//   const HRESULT hr = relatorio(pedido);
//   DevolveMemoriaAposResposta();             // after the objects freed before it
#pragma once

#include <cstddef>

class RelatorioEmCurso {
 public:
  RelatorioEmCurso();
  ~RelatorioEmCurso();
  RelatorioEmCurso(const RelatorioEmCurso&) = delete;
  RelatorioEmCurso& operator=(const RelatorioEmCurso&) = delete;
};

// Whether some report is being made now.
bool HaRelatorioEmCurso();

// After the reply and what the call handed over before (LiberaAposResposta):
// the heap's free memory goes back to the system when no report starts
// within ESPERA_DEVOLUCAO_MS; within the process (no reply) that wait
// starts at once.
constexpr unsigned ESPERA_DEVOLUCAO_MS = 250;
// What the heap keeps when it goes back: enough for a small report, shared
// among its arenas.
constexpr std::size_t MEMORIA_MORNA = std::size_t{32} << 20;
// The heap's arenas: reports made at once, up to this many, each allocate
// from one of their own.
constexpr int ARENAS_DO_HEAP = 8;
void DevolveMemoriaAposResposta();

// Makes the warm heap, touched, as the server starts, in each of the
// arenas the threads of the reports take.
void AqueceMemoria();
