// The titles read for the invoices report: in the order read, or by
// reference date and number with ties in the order read, across blocks.
#include "reportserver/accounting/TitulosLidos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

// The title's (date, number, position read), the position kept in its value.
std::tuple<WORD, LONG, LONGLONG> Chave(const tagREG_RECPAGPS& titulo)
{
  return {WORD{titulo.referencia322}, LONG{titulo.numero}, LONGLONG{titulo.valorTitulo.int64}};
}

TEST(TitulosLidosTest, PorDataENumeroComEmpatesNaOrdemLida)
{
  // More titles than a block holds; few dates and numbers, so many ties;
  // negative and extreme numbers and dates.
  std::mt19937 aleatorio(47);
  const WORD datas[] = {0, 1, 57010, 65349, 65535};
  const LONG numeros[] = {-2147483647 - 1, -5, 0, 7, 2147483647};
  TitulosLidos lidos;
  std::vector<tagREG_RECPAGPS> esperados;
  for (LONGLONG posicao = 0; posicao < 5000; ++posicao) {
    tagREG_RECPAGPS titulo{};
    titulo.referencia322 = datas[aleatorio() % std::size(datas)];
    titulo.numero = numeros[aleatorio() % std::size(numeros)];
    titulo.valorTitulo.int64 = posicao;
    lidos.Acrescenta(titulo);
    esperados.push_back(titulo);
  }
  ASSERT_EQ(lidos.Quantidade(), esperados.size());

  const std::vector<const tagREG_RECPAGPS*> lida = lidos.NaOrdemLida();
  ASSERT_EQ(lida.size(), esperados.size());
  for (std::size_t i = 0; i < lida.size(); ++i)
    EXPECT_EQ(Chave(*lida[i]), Chave(esperados[i])) << i;

  std::stable_sort(esperados.begin(), esperados.end(), [](const tagREG_RECPAGPS& a, const tagREG_RECPAGPS& b) {
    return std::get<0>(Chave(a)) != std::get<0>(Chave(b)) ? std::get<0>(Chave(a)) < std::get<0>(Chave(b))
                                                          : std::get<1>(Chave(a)) < std::get<1>(Chave(b));
  });
  const std::vector<const tagREG_RECPAGPS*> ordenada = lidos.PorDataENumero();
  ASSERT_EQ(ordenada.size(), esperados.size());
  for (std::size_t i = 0; i < ordenada.size(); ++i)
    EXPECT_EQ(Chave(*ordenada[i]), Chave(esperados[i])) << i;
}

TEST(TitulosLidosTest, NadaLidoNadaEmOrdem)
{
  const TitulosLidos lidos;
  EXPECT_TRUE(lidos.NaOrdemLida().empty());
  EXPECT_TRUE(lidos.PorDataENumero().empty());
}

}  // namespace
