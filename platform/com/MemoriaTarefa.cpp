/*
 * Passes requests on to malloc, realloc and free and keeps an atomic count of live blocks.
 */
#include "com/MemoriaTarefa.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<LONG> g_vivos{0};

}  // namespace

void* CoTaskMemAlloc(std::size_t tamanho)
{
  // malloc(0) may answer null, which would look like a lack of memory.
  void* const bloco = std::malloc(tamanho == 0 ? 1 : tamanho);
  if (bloco != nullptr)
    ++g_vivos;
  return bloco;
}

void* CoTaskMemRealloc(void* bloco, std::size_t tamanho)
{
  if (bloco == nullptr)
    return CoTaskMemAlloc(tamanho);
  if (tamanho == 0) {
    CoTaskMemFree(bloco);
    return nullptr;
  }
  // Success trades one live block for another and failure keeps the old one, so the count does not
  // change.
  return std::realloc(bloco, tamanho);
}

void CoTaskMemFree(void* bloco)
{
  if (bloco == nullptr)
    return;
  std::free(bloco);
  --g_vivos;
}

LONG BlocosTarefaVivos() { return g_vivos.load(); }
