// Rows read in the file's order, kept in blocks, and their order by key.
//
// A table's rows come in the file's order nearly in key order: the rows of
// one month/year in a few ascending runs, the months interleaved where one
// month's rows were written while the next one's were. OrdemPorMes gives
// the order of such rows by key in about one pass: the places of each
// month's rows gathered, in the file's order, then their ascending runs
// merged (rows in any order come out sorted, only slower). The rows stay
// where they were read.
//
// EmBlocos keeps many rows in blocks of about a megabyte: blocks that size
// come from the heap, which keeps them for the next report, where one list
// of a large store's rows would be mapped and faulted in anew each time,
// and copied as it grows.
//
//   EmBlocos<TituloLido> titulos;
//   titulos.push_back(lido);
//   const std::vector<std::uint32_t> ordem = OrdemPorMes(titulos, mesDoTitulo, menor);
//   for (const std::uint32_t i : ordem) ... titulos[i] ...
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "win32/WinTypes.h"

template <class Valor>
class EmBlocos {
 public:
  static constexpr std::size_t POR_BLOCO = std::bit_floor(std::max<std::size_t>(1, (std::size_t{1} << 20) / sizeof(Valor)));

  void push_back(const Valor& valor)
  {
    if (tamanho_ % POR_BLOCO == 0)
      blocos_.push_back(std::make_unique_for_overwrite<Valor[]>(POR_BLOCO));
    blocos_.back()[tamanho_ % POR_BLOCO] = valor;
    ++tamanho_;
  }
  const Valor& operator[](std::size_t i) const { return blocos_[i / POR_BLOCO][i % POR_BLOCO]; }
  std::size_t size() const { return tamanho_; }

 private:
  std::vector<std::unique_ptr<Valor[]>> blocos_;
  std::size_t tamanho_ = 0;
};

// Sorts [inicio, fim) by merging its ascending runs two by two.
template <class Menor>
void JuntaSequencias(std::uint32_t* inicio, std::uint32_t* fim, Menor menor)
{
  std::vector<std::uint32_t*> cortes{inicio};  // where each run starts, then the end
  for (std::uint32_t* i = inicio; i != fim && i + 1 != fim; ++i)
    if (menor(i[1], i[0]))
      cortes.push_back(i + 1);
  cortes.push_back(fim);
  while (cortes.size() > 2) {
    std::vector<std::uint32_t*> juntos;
    std::size_t k = 0;
    for (; k + 2 < cortes.size(); k += 2) {
      std::inplace_merge(cortes[k], cortes[k + 1], cortes[k + 2], menor);
      juntos.push_back(cortes[k]);
    }
    if (k + 1 < cortes.size())  // a run left without a pair
      juntos.push_back(cortes[k]);
    juntos.push_back(fim);
    cortes = std::move(juntos);
  }
}

// Puts the places of `lidos` in key order into `ordem` (as many as
// `lidos`): `mes(valor)` is the key's month/year (its first part),
// `menor(a, b)` compares whole keys.
template <class Lidos, class Mes, class Menor>
void PoeOrdemPorMes(const Lidos& lidos, Mes mes, Menor menor, std::span<std::uint32_t> ordem)
{
  const std::size_t quantos = lidos.size();
  if (quantos == 0)
    return;
  WORD primeiro = std::numeric_limits<WORD>::max();
  WORD ultimo = 0;
  for (std::size_t i = 0; i < quantos; ++i) {
    const WORD doValor = mes(lidos[i]);
    primeiro = std::min(primeiro, doValor);
    ultimo = std::max(ultimo, doValor);
  }
  // inicios[m]: where the rows of month primeiro + m start in `ordem`.
  std::vector<std::uint32_t> inicios(static_cast<std::size_t>(ultimo - primeiro) + 2, 0);
  for (std::size_t i = 0; i < quantos; ++i)
    ++inicios[static_cast<std::size_t>(mes(lidos[i]) - primeiro) + 1];
  for (std::size_t m = 1; m < inicios.size(); ++m)
    inicios[m] += inicios[m - 1];
  std::vector<std::uint32_t> proximos(inicios.begin(), inicios.end() - 1);
  for (std::size_t i = 0; i < quantos; ++i)
    ordem[proximos[static_cast<std::size_t>(mes(lidos[i]) - primeiro)]++] = static_cast<std::uint32_t>(i);
  const auto menorLugar = [&](std::uint32_t a, std::uint32_t b) { return menor(lidos[a], lidos[b]); };
  for (std::size_t m = 0; m + 1 < inicios.size(); ++m)
    JuntaSequencias(ordem.data() + inicios[m], ordem.data() + inicios[m + 1], menorLugar);
}

// The places of `lidos` in key order (PoeOrdemPorMes).
template <class Lidos, class Mes, class Menor>
std::vector<std::uint32_t> OrdemPorMes(const Lidos& lidos, Mes mes, Menor menor)
{
  std::vector<std::uint32_t> ordem(lidos.size());
  PoeOrdemPorMes(lidos, mes, menor, std::span<std::uint32_t>(ordem));
  return ordem;
}
