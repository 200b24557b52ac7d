#include "reportserver/accounting/TitulosLidos.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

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
  m_titulos.Acrescenta(titulo);
  m_datasNumeros.push_back(ChaveDataNumero(titulo));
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
