/*
 * Sorts an array of fixed-size elements in place with a quicksort that keeps its pending ranges on
 * a small local stack instead of recursing. OrdenaVetor splits long ranges around a middle element
 * and passes short ones to OrdenaPorSelecao; contexto goes unchanged to each comparison. Equal
 * elements may change their relative order.
 */
#include "reportserver/core/OrdenaVetor.h"

#include <utility>

namespace {

// Ranges of at most this many elements are sorted by selection.
constexpr std::size_t LIMITE_SELECAO = 8;
// Pending ranges; the smaller range is always sorted first, so the stack
// stays below this depth for any array that fits in memory.
constexpr int PROFUNDIDADE_PILHA = 30;

// Exchanges two distinct elements byte by byte.
void Troca(char* a, char* b, std::size_t largura)
{
  if (a == b)
    return;
  for (std::size_t i = 0; i < largura; ++i)
    std::swap(a[i], b[i]);
}

// Moves the largest element to the end, then shortens the range by one: 3 1 2 becomes 2 1 3, then
// 1 2 3. Here hi is the last element itself, not one past it.
void OrdenaPorSelecao(void* contexto, char* lo, char* hi, std::size_t largura, ComparacaoContexto compara)
{
  while (hi > lo) {
    char* maior = lo;
    for (char* p = lo + largura; p <= hi; p += largura)
      if (compara(contexto, p, maior) > 0)
        maior = p;
    Troca(maior, hi, largura);
    hi -= largura;
  }
}

}  // namespace

void OrdenaVetor(void* contexto, void* base, std::size_t quantidade, std::size_t largura, ComparacaoContexto compara)
{
  // Also keeps quantidade - 1 from wrapping at 0 and the division by largura below from failing.
  if (quantidade < 2 || largura == 0)
    return;

  char* pilhaLo[PROFUNDIDADE_PILHA];
  char* pilhaHi[PROFUNDIDADE_PILHA];
  int topo = 0;

  char* lo = static_cast<char*>(base);
  char* hi = lo + largura * (quantidade - 1);

  for (;;) {
    const std::size_t tamanho = static_cast<std::size_t>(hi - lo) / largura + 1;
    if (tamanho <= LIMITE_SELECAO) {
      OrdenaPorSelecao(contexto, lo, hi, largura, compara);
    } else {
      // These three comparisons leave lo <= mid <= hi, with mid as the pivot; nine elements put it
      // at index 4.
      char* mid = lo + (tamanho / 2) * largura;
      if (compara(contexto, lo, mid) > 0)
        Troca(lo, mid, largura);
      if (compara(contexto, lo, hi) > 0)
        Troca(lo, hi, largura);
      if (compara(contexto, mid, hi) > 0)
        Troca(mid, hi, largura);

      char* up = lo;
      char* down = hi;
      for (;;) {
        // Each scan is split at mid so that the pivot is not compared with itself.
        if (mid > up) {
          do
            up += largura;
          while (up < mid && compara(contexto, up, mid) <= 0);
        }
        if (mid <= up) {
          do
            up += largura;
          while (up <= hi && compara(contexto, up, mid) <= 0);
        }
        do
          down -= largura;
        while (down > mid && compara(contexto, down, mid) > 0);

        if (down < up)
          break;
        Troca(up, down, largura);
        // The swap has just moved the pivot to up, so mid must follow it or later comparisons
        // would use another element.
        if (mid == down)
          mid = up;
      }

      // Steps back over elements equal to the pivot; they are already in place and need no further
      // sorting.
      down += largura;
      if (mid < down) {
        do
          down -= largura;
        while (down > mid && compara(contexto, down, mid) == 0);
      }
      if (mid >= down) {
        do
          down -= largura;
        while (down > lo && compara(contexto, down, mid) == 0);
      }

      // Push the larger range, go on with the smaller one.
      if (down - lo >= hi - up) {
        if (lo < down) {
          pilhaLo[topo] = lo;
          pilhaHi[topo] = down;
          ++topo;
        }
        if (up < hi) {
          lo = up;
          continue;
        }
      } else {
        if (up < hi) {
          pilhaLo[topo] = up;
          pilhaHi[topo] = hi;
          ++topo;
        }
        if (lo < down) {
          hi = down;
          continue;
        }
      }
    }

    // Nothing pending means every range is sorted; otherwise the latest one pushed is taken up
    // next.
    if (topo == 0)
      return;
    --topo;
    lo = pilhaLo[topo];
    hi = pilhaHi[topo];
  }
}
