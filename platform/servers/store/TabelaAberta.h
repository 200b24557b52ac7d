// TabelaAberta: values by a key of up to 63 bits in an open table of small
// entries, at most half full. A lookup touches one place in memory, where a
// node map goes from a bucket to a node and on to the next; the reports ask
// one per title or entry read, in no order of key, of tables too large for
// the processor's cache. Large values go in a TabelaPorChave, which keeps
// them apart in the order their keys came.
//
//   TabelaAberta<CY> saldos;
//   saldos[conta] += valor;                     // made zero when new
//   if (const CY* saldo = saldos.Acha(conta)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Valor>
class TabelaAberta {
 public:
  // The value of the key; null when the key was never given.
  const Valor* Acha(std::uint64_t chave) const
  {
    if (m_entradas.empty())
      return nullptr;
    const Entrada& entrada = m_entradas[Lugar(chave)];
    return entrada.chave == VAZIA ? nullptr : &entrada.valor;
  }

  // The value of the key, made (value-initialised) when the key is new. The
  // reference holds until another key is made.
  Valor& operator[](std::uint64_t chave)
  {
    if (!m_entradas.empty())
      if (Entrada& entrada = m_entradas[Lugar(chave)]; entrada.chave == chave)
        return entrada.valor;
    if (2 * (m_quantidade + 1) > m_entradas.size())
      Cresce();
    Entrada& nova = m_entradas[Lugar(chave)];
    nova.chave = chave;
    ++m_quantidade;
    return nova.valor;
  }

  // Starts fetching the place where the key is looked for, ahead of a
  // lookup that comes a little later.
  void Antecipa(std::uint64_t chave) const
  {
    if (!m_entradas.empty())
      __builtin_prefetch(&m_entradas[Inicio(chave)]);
  }

  std::size_t Quantidade() const { return m_quantidade; }

 private:
  // No key reaches it: keys have 63 bits at most.
  static constexpr std::uint64_t VAZIA = ~std::uint64_t{0};
  static constexpr std::size_t TAMANHO_INICIAL = 1024;

  struct Entrada {
    std::uint64_t chave = VAZIA;
    Valor valor{};
  };

  // Where the search for the key starts. Codes often run in sequence: the
  // multiplication spreads them.
  std::size_t Inicio(std::uint64_t chave) const
  {
    return static_cast<std::size_t>((chave * 0x9E3779B97F4A7C15ull) >> 32) & (m_entradas.size() - 1);
  }

  // The place of the key, or the free place where it would go.
  std::size_t Lugar(std::uint64_t chave) const
  {
    const std::size_t mascara = m_entradas.size() - 1;
    std::size_t lugar = Inicio(chave);
    while (m_entradas[lugar].chave != VAZIA && m_entradas[lugar].chave != chave)
      lugar = (lugar + 1) & mascara;
    return lugar;
  }

  void Cresce()
  {
    std::vector<Entrada> antigas(m_entradas.empty() ? TAMANHO_INICIAL : 2 * m_entradas.size());
    antigas.swap(m_entradas);
    for (Entrada& entrada : antigas)
      if (entrada.chave != VAZIA)
        m_entradas[Lugar(entrada.chave)] = std::move(entrada);
  }

  std::vector<Entrada> m_entradas;  // a power of two in size
  std::size_t m_quantidade = 0;
};
