#include "reportserver/accounting/TitulosLidos.h"

#include <algorithm>
#include <cstdint>

namespace {

// Titles per block: well under the allocator's largest reused size.
constexpr std::size_t TITULOS_POR_BLOCO = 1024;

// (date, number) in one unsigned key that sorts as the pair does.
std::uint64_t ChaveDataNumero(const tagREG_RECPAGPS& titulo)
{
  const WORD data = titulo.referencia322;
  const LONG numero = titulo.numero;
  return (std::uint64_t{data} << 32) | (static_cast<std::uint32_t>(numero) ^ 0x80000000u);
}

}  // namespace

void TitulosLidos::Acrescenta(const tagREG_RECPAGPS& titulo)
{
  if (m_blocos.empty() || m_blocos.back().size() == TITULOS_POR_BLOCO) {
    m_blocos.emplace_back().reserve(TITULOS_POR_BLOCO);
  }
  m_blocos.back().push_back(titulo);
  ++m_quantidade;
}

std::vector<const tagREG_RECPAGPS*> TitulosLidos::NaOrdemLida() const
{
  std::vector<const tagREG_RECPAGPS*> ordem;
  ordem.reserve(m_quantidade);
  for (const std::vector<tagREG_RECPAGPS>& bloco : m_blocos)
    for (const tagREG_RECPAGPS& titulo : bloco)
      ordem.push_back(&titulo);
  return ordem;
}

std::vector<const tagREG_RECPAGPS*> TitulosLidos::PorDataENumero() const
{
  // The keys are sorted apart from the titles: a comparison touches 16
  // bytes, not two records far apart. The position read breaks ties.
  struct Chave {
    std::uint64_t dataNumero;
    const tagREG_RECPAGPS* titulo;
    std::size_t posicao;
  };
  std::vector<Chave> chaves;
  chaves.reserve(m_quantidade);
  for (const std::vector<tagREG_RECPAGPS>& bloco : m_blocos)
    for (const tagREG_RECPAGPS& titulo : bloco)
      chaves.push_back({ChaveDataNumero(titulo), &titulo, chaves.size()});
  std::sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
    return a.dataNumero != b.dataNumero ? a.dataNumero < b.dataNumero : a.posicao < b.posicao;
  });
  std::vector<const tagREG_RECPAGPS*> ordem;
  ordem.reserve(chaves.size());
  for (const Chave& chave : chaves)
    ordem.push_back(chave.titulo);
  return ordem;
}
