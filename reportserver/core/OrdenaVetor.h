// OrdenaVetor: sorts an array of fixed-size elements in place with a
// comparison routine that also receives a context pointer of the caller
// (a report passes itself, so the comparison can read its options).
//
//   int Compara(void* relatorio, const void* a, const void* b);
//   OrdenaVetor(this, lancamentos, quantidade, sizeof(tagREG_TESOURARIAPS), Compara);
//
// A quicksort with a median of three, a selection sort for ranges of at most
// 8 elements and an explicit stack of 30 pending ranges; no memory is
// allocated. Elements that compare equal keep no defined order. With fewer
// than 2 elements or a width of 0 nothing happens.
#pragma once

#include <cstddef>

// Above 0 when the first element goes after the second.
using ComparacaoContexto = int (*)(void* contexto, const void* primeiro, const void* segundo);

void OrdenaVetor(void* contexto, void* base, std::size_t quantidade, std::size_t largura, ComparacaoContexto compara);
