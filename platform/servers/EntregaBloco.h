// Builds the task-memory list blocks the servers hand out: the item array
// and the block are each allocated with CoTaskMemAlloc and become the
// caller's, who frees the array first, then the block.
//
//   std::vector<tagREG_DESTAQUEPS> destaques = ...;
//   return EntregaBloco(std::span<const tagREG_DESTAQUEPS>(destaques), ppBloco);
#pragma once

#include <cstring>
#include <limits>
#include <span>

#include "servers/interfaces/BlocosLista.h"
#include "com/MemoriaTarefa.h"
#include "win32/HResult.h"

// A list longer than the block's 16-bit count cannot be handed out whole.
constexpr HRESULT E_LISTA_LONGA_DEMAIS = E_FAIL;

// The task-memory array of the items (null for none).
template <class Item>
HRESULT AlocaItens(std::span<const Item> itens, MemoriaTarefaPtr<Item>& destino)
{
  if (itens.size() > std::numeric_limits<WORD>::max())
    return E_LISTA_LONGA_DEMAIS;
  if (itens.empty())
    return S_OK;
  destino.reset(static_cast<Item*>(CoTaskMemAlloc(itens.size_bytes())));
  if (!destino)
    return E_OUTOFMEMORY;
  std::memcpy(static_cast<void*>(destino.get()), itens.data(), itens.size_bytes());
  return S_OK;
}

// A zeroed task-memory block of type `Bloco` (its pointer slots start null).
template <class Bloco>
MemoriaTarefaPtr<Bloco> AlocaBlocoZerado()
{
  MemoriaTarefaPtr<Bloco> bloco(static_cast<Bloco*>(CoTaskMemAlloc(sizeof(Bloco))));
  if (bloco)
    std::memset(static_cast<void*>(bloco.get()), 0, sizeof(Bloco));
  return bloco;
}

// *destino = a new block {count; items}. On failure *destino is null and
// nothing stays allocated; the items' own strings stay with `itens`.
template <class Item>
HRESULT EntregaBloco(std::span<const Item> itens, BLOCO_LISTA<Item>** destino)
{
  if (destino == nullptr)
    return E_POINTER;
  *destino = nullptr;
  MemoriaTarefaPtr<Item> array;
  if (const HRESULT hr = AlocaItens(itens, array); FAILED(hr))
    return hr;
  MemoriaTarefaPtr<BLOCO_LISTA<Item>> bloco = AlocaBlocoZerado<BLOCO_LISTA<Item>>();
  if (!bloco)
    return E_OUTOFMEMORY;
  bloco->quantidade = static_cast<WORD>(itens.size());
  bloco->itens.Guarda(array.release());
  *destino = bloco.release();
  return S_OK;
}
