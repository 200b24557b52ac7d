/*
 * A hash table with open addressing: Lugar finds a code's place, Acha and Guarda build on it, and
 * Cresce doubles the table before it is more than half full.
 */
#include "reportserver/accounting/TiposPessoa.h"

#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t TAMANHO_INICIAL = 1024;

}  // namespace

std::size_t TiposPessoa::Lugar(LONG cfrt) const
{
  // Codes often run in sequence: the multiplication spreads them.
  const std::size_t mascara = m_entradas.size() - 1;
  std::size_t lugar =
      static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(cfrt)) * 0x9E3779B97F4A7C15ull) >> 32) &
      mascara;
  // Ends because at least half of the places are free.
  while (m_entradas[lugar].ocupada && m_entradas[lugar].cfrt != cfrt)
    lugar = (lugar + 1) & mascara;
  return lugar;
}

// The pointer leads into the table, so it holds only until the next Guarda, which may move the
// entries.
const TiposPessoa::Tipos* TiposPessoa::Acha(LONG cfrt) const
{
  if (m_entradas.empty())
    return nullptr;
  const Entrada& entrada = m_entradas[Lugar(cfrt)];
  return entrada.ocupada ? &entrada.tipos : nullptr;
}

void TiposPessoa::Guarda(LONG cfrt, Tipos tipos)
{
  // At 1024 places the 513th code doubles the table.
  if (2 * (m_quantidade + 1) > m_entradas.size())
    Cresce();
  Entrada& entrada = m_entradas[Lugar(cfrt)];
  if (!entrada.ocupada)
    ++m_quantidade;
  entrada = Entrada{cfrt, tipos, true};
}

void TiposPessoa::Cresce()
{
  std::vector<Entrada> antigas(m_entradas.empty() ? TAMANHO_INICIAL : 2 * m_entradas.size());
  antigas.swap(m_entradas);
  for (const Entrada& entrada : antigas)
    if (entrada.ocupada)
      m_entradas[Lugar(entrada.cfrt)] = entrada;
}
