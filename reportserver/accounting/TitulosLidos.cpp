#include "reportserver/accounting/TitulosLidos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <utility>

#include "servers/store/RegistroCompacto.h"

namespace {

// Bytes of a block: a few hundred titles, well under the allocator's
// largest reused size.
constexpr std::size_t BYTES_POR_BLOCO = 64 * 1024;
static_assert(MaximoCompacto<tagREG_RECPAGPS>() <= BYTES_POR_BLOCO);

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
  std::array<unsigned char, MaximoCompacto<tagREG_RECPAGPS>()> compacto;
  const std::size_t tamanho = Compacta(titulo, compacto.data());
  if (m_blocos.empty() || tamanho > BYTES_POR_BLOCO - m_usadosNoBloco) {
    m_blocos.push_back(std::make_unique_for_overwrite<unsigned char[]>(BYTES_POR_BLOCO));
    m_usadosNoBloco = 0;
  }
  std::memcpy(m_blocos.back().get() + m_usadosNoBloco, compacto.data(), tamanho);
  m_inicios.push_back((m_blocos.size() - 1) * BYTES_POR_BLOCO + m_usadosNoBloco);
  m_datasNumeros.push_back(ChaveDataNumero(titulo));
  m_usadosNoBloco += tamanho;
}

tagREG_RECPAGPS TitulosLidos::Titulo(std::size_t posicao) const
{
  const std::uint64_t inicio = m_inicios.at(posicao);
  return Expande<tagREG_RECPAGPS>(m_blocos[inicio / BYTES_POR_BLOCO].get() + inicio % BYTES_POR_BLOCO);
}

std::vector<std::size_t> TitulosLidos::NaOrdemLida() const
{
  std::vector<std::size_t> ordem(Quantidade());
  std::iota(ordem.begin(), ordem.end(), std::size_t{0});
  return ordem;
}

std::vector<std::size_t> TitulosLidos::PorDataENumero() const
{
  // Keys and positions sorted side by side: a comparison touches 16 bytes
  // in a row. The position read breaks ties.
  std::vector<std::pair<std::uint64_t, std::size_t>> chaves;
  chaves.reserve(Quantidade());
  for (std::size_t posicao = 0; posicao < Quantidade(); ++posicao)
    chaves.emplace_back(m_datasNumeros[posicao], posicao);
  std::sort(chaves.begin(), chaves.end());
  std::vector<std::size_t> ordem;
  ordem.reserve(chaves.size());
  for (const auto& chave : chaves)
    ordem.push_back(chave.second);
  return ordem;
}
