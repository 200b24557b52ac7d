// Owners of the task-memory blocks the receivables/payables and treasury
// servers hand back: a list block (a count and an array) and a values block
// (a descriptions text, a count and an array of value lines). The owner
// frees the text, then the array, then the block (CoTaskMemFree). Texts
// inside the items are not touched: they are the reader's to keep or free.
//
//   BLOCO_LISTA<tagREG_DESTAQUEPS>* resposta = nullptr;
//   servidor->BuscaDestaque(&resposta);
//   const BlocoListaPtr<tagREG_DESTAQUEPS> bloco(resposta);
//   for (const tagREG_DESTAQUEPS& item : ItensDoBloco(bloco.get())) ...
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"

template <class Item>
struct LiberaBlocoLista {
  void operator()(BLOCO_LISTA<Item>* bloco) const
  {
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
};
template <class Item>
using BlocoListaPtr = std::unique_ptr<BLOCO_LISTA<Item>, LiberaBlocoLista<Item>>;

struct LiberaBlocoValores {
  void operator()(REG_BLOCO_VALORES* bloco) const
  {
    bloco->descricoes.Libera();
    CoTaskMemFree(bloco->linhas.Solta());
    CoTaskMemFree(bloco);
  }
};
using BlocoValoresPtr = std::unique_ptr<REG_BLOCO_VALORES, LiberaBlocoValores>;

// The items of a block; none for a null block or array.
template <class Item>
std::span<Item> ItensDoBloco(const BLOCO_LISTA<Item>* bloco)
{
  if (bloco == nullptr)
    return {};
  Item* const itens = bloco->itens.Resolve();
  return itens == nullptr ? std::span<Item>() : std::span<Item>(itens, bloco->quantidade);
}

// Takes a block: its items, the block freed.
template <class Item>
std::vector<Item> SoltaItens(BLOCO_LISTA<Item>* bloco)
{
  const BlocoListaPtr<Item> dono(bloco);
  const std::span<Item> itens = ItensDoBloco(dono.get());
  return std::vector<Item>(itens.begin(), itens.end());
}

// The value lines of a values block; none for a null block or array.
inline std::span<const tagREG_VALORES_RECPAGPS> LinhasDoBloco(const REG_BLOCO_VALORES* bloco)
{
  if (bloco == nullptr)
    return {};
  const tagREG_VALORES_RECPAGPS* const linhas = bloco->linhas.Resolve();
  return linhas == nullptr ? std::span<const tagREG_VALORES_RECPAGPS>()
                           : std::span<const tagREG_VALORES_RECPAGPS>(linhas, bloco->quantidade);
}
