// Copying records read from the store into a caller's buffer of a given
// count: never more than the buffer holds, the rest of it zeroed, and the
// texts of records that did not fit freed.
//
//   std::vector<tagREG_BAIXAPS> lidas = dados.LeBaixas(mesAno, numero);
//   CopiaParaBuffer(std::span(lidas), std::span(baixas, quantidade));
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "servers/EntregaBloco.h"
#include "servers/store/ImagemRegistro.h"

template <class Registro>
void CopiaParaBuffer(std::span<Registro> lidos, std::span<Registro> destino)
{
  const std::size_t copiados = std::min(lidos.size(), destino.size());
  // memcpy and memset refuse null pointers even for no bytes.
  if (copiados > 0)
    std::memcpy(static_cast<void*>(destino.data()), lidos.data(), copiados * sizeof(Registro));
  if (destino.size() > copiados)
    std::memset(static_cast<void*>(destino.data() + copiados), 0, (destino.size() - copiados) * sizeof(Registro));
  LiberaTextos(lidos.subspan(copiados));
}

// Hands a list out as a block; the texts stay with the block, or are freed
// when it could not be made.
template <class Registro>
HRESULT EntregaLista(std::vector<Registro>& lidos, BLOCO_LISTA<Registro>** destino)
{
  const HRESULT hr = EntregaBloco(std::span<const Registro>(lidos), destino);
  if (FAILED(hr))
    LiberaTextos(std::span<Registro>(lidos));
  return hr;
}
