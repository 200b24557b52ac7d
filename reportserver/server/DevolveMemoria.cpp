#include "reportserver/server/DevolveMemoria.h"

#include <malloc.h>

#include <atomic>
#include <memory>

#include "com/AposResposta.h"

namespace {

std::atomic<int>& EmCurso()
{
  static std::atomic<int> quantos{0};
  return quantos;
}

// Freed after the report's own objects: by then they are back in the heap.
struct DevolucaoDaMemoria {
  DevolucaoDaMemoria() = default;
  DevolucaoDaMemoria(const DevolucaoDaMemoria&) = delete;
  DevolucaoDaMemoria& operator=(const DevolucaoDaMemoria&) = delete;
  ~DevolucaoDaMemoria()
  {
    // Another report would only fault the same pages in again.
    if (RelatorioEmCurso::Quantos() == 0)
      malloc_trim(0);
  }
};

}  // namespace

RelatorioEmCurso::RelatorioEmCurso() { EmCurso().fetch_add(1); }

RelatorioEmCurso::~RelatorioEmCurso() { EmCurso().fetch_sub(1); }

int RelatorioEmCurso::Quantos() { return EmCurso().load(); }

void DevolveMemoriaAposResposta() { LiberaAposResposta(std::make_unique<DevolucaoDaMemoria>()); }
