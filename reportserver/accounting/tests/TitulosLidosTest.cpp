// The titles read for the invoices report: in the order read, or by
// reference date and number with ties in the order read, across blocks.
#include "reportserver/accounting/TitulosLidos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

  const std::vector<std::size_t> lida = lidos.NaOrdemLida();
  ASSERT_EQ(lida.size(), esperados.size());
  for (std::size_t i = 0; i < lida.size(); ++i)
    EXPECT_EQ(Chave(lidos.Titulo(lida[i])), Chave(esperados[i])) << i;

  std::stable_sort(esperados.begin(), esperados.end(), [](const tagREG_RECPAGPS& a, const tagREG_RECPAGPS& b) {
    return std::get<0>(Chave(a)) != std::get<0>(Chave(b)) ? std::get<0>(Chave(a)) < std::get<0>(Chave(b))
                                                          : std::get<1>(Chave(a)) < std::get<1>(Chave(b));
  });
  const std::vector<std::size_t> ordenada = lidos.PorDataENumero();
  ASSERT_EQ(ordenada.size(), esperados.size());
  for (std::size_t i = 0; i < ordenada.size(); ++i)
    EXPECT_EQ(Chave(lidos.Titulo(ordenada[i])), Chave(esperados[i])) << i;
}

TEST(TitulosLidosTest, CadaTituloVoltaByteAByte)
{
  // Long runs of zeros and of other bytes, a title with no zero byte and
  // an empty one, across blocks.
  std::mt19937 aleatorio(44);
  TitulosLidos lidos;
  std::vector<tagREG_RECPAGPS> esperados;
  for (int n = 0; n < 2000; ++n) {
    tagREG_RECPAGPS titulo{};
    auto* const bytes = reinterpret_cast<unsigned char*>(&titulo);
    if (n % 500 == 1)
      std::fill_n(bytes, sizeof titulo, 0xFF);
    else if (n % 500 != 2)
      for (int trecho = 0; trecho < 6; ++trecho) {
        const std::size_t inicio = aleatorio() % sizeof titulo;
        const std::size_t tamanho = std::min<std::size_t>(aleatorio() % 400, sizeof titulo - inicio);
        for (std::size_t i = inicio; i < inicio + tamanho; ++i)
          bytes[i] = static_cast<unsigned char>(1 + aleatorio() % 255);
      }
    lidos.Acrescenta(titulo);
    esperados.push_back(titulo);
  }
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    const tagREG_RECPAGPS lido = lidos.Titulo(i);
    EXPECT_EQ(std::memcmp(&lido, &esperados[i], sizeof lido), 0) << i;
  }
}

TEST(TitulosLidosTest, NadaLidoNadaEmOrdem)
{
  const TitulosLidos lidos;
  EXPECT_TRUE(lidos.NaOrdemLida().empty());
  EXPECT_TRUE(lidos.PorDataENumero().empty());
}

}  // namespace
