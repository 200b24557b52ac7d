#include "reportserver/server/TopoDasArenas.h"

#include <malloc.h>

#include <cstdlib>

TopoDasArenas& TopoDasArenas::DoProcesso()
{
  static TopoDasArenas topo;
  return topo;
}

TopoDasArenas::~TopoDasArenas()
{
  for (void* const marca : marcas_)
    std::free(marca);
}

void TopoDasArenas::Ajusta(int arenas, std::size_t limiarDevolucao, std::size_t reservaTopo)
{
  const std::lock_guard<std::mutex> trava(mutex_);
  limiarDevolucao_ = limiarDevolucao;
  reservaTopo_ = reservaTopo;
  ajustado_ = true;
  mallopt(M_ARENA_MAX, arenas);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(limiarDevolucao));
  mallopt(M_TOP_PAD, static_cast<int>(reservaTopo));
  marcas_.reserve(MARCAS);
}

void TopoDasArenas::Marca()
{
  const std::lock_guard<std::mutex> trava(mutex_);
  // Without settings of ours the heap's own are not known to put back.
  if (!ajustado_ || marcas_.size() >= MARCAS)
    return;
  if (void* const marca = std::malloc(TAMANHO_MARCA))
    marcas_.push_back(marca);
}

void TopoDasArenas::Devolve(std::size_t mantido)
{
  const std::lock_guard<std::mutex> trava(mutex_);
  if (marcas_.empty())
    return;
  // A report that starts meanwhile may see its heap trimmed once more: no
  // harm.
  mallopt(M_TRIM_THRESHOLD, 0);
  mallopt(M_TOP_PAD, static_cast<int>(mantido));
  for (void* const marca : marcas_)
    std::free(marca);
  marcas_.clear();
  mallopt(M_TOP_PAD, static_cast<int>(reservaTopo_));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(limiarDevolucao_));
}
