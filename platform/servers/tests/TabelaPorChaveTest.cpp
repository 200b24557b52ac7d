#include "servers/store/TabelaPorChave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "win32/WinTypes.h"

namespace {

// Keys that share slots: runs of codes, strides of the slot count, the
// ends of the range and zero; the table grows many times while they come.
std::vector<LONG> ChavesDificeis()
{
  std::vector<LONG> chaves = {0, -1, 1, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()};
  for (LONG i = 1; i <= 3000; ++i)
    chaves.push_back(1000 + i);
  for (LONG i = 1; i <= 500; ++i)
    chaves.push_back(i * 4096);
  for (LONG i = 1; i <= 500; ++i)
    chaves.push_back(-i * 65536);
  return chaves;
}

TEST(TabelaPorChave, FindsEveryKeyAfterGrowingAndKeepsTheirOrder)
{
  TabelaPorChave<LONG, std::int64_t> tabela;
  EXPECT_EQ(tabela.Busca(7), nullptr);  // empty: no slot yet
  const std::vector<LONG> chaves = ChavesDificeis();
  for (std::size_t i = 0; i < chaves.size(); ++i)
    tabela.Obtem(chaves[i], [&] { return static_cast<std::int64_t>(i) * 3; });
  ASSERT_EQ(tabela.size(), chaves.size());
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const std::int64_t* achado = tabela.Busca(chaves[i]);
    ASSERT_NE(achado, nullptr) << "chave " << chaves[i];
    EXPECT_EQ(*achado, static_cast<std::int64_t>(i) * 3) << "chave " << chaves[i];
  }
  for (const LONG ausente : {2, -2, 999, 4097, 4096 * 501, -65537})
    EXPECT_EQ(tabela.Busca(ausente), nullptr) << "chave " << ausente;
  std::size_t i = 0;
  for (const auto& [chave, valor] : tabela) {
    EXPECT_EQ(chave, chaves[i]);
    EXPECT_EQ(valor, static_cast<std::int64_t>(i) * 3);
    ++i;
  }
}

// A key already there keeps its value: nothing new is made for it.
TEST(TabelaPorChave, AKnownKeyGivesItsOwnValue)
{
  TabelaPorChave<std::uint64_t, int> tabela;
  const std::uint64_t chave = (std::uint64_t{0xFFFF} << 32) | 0xFFFFFFFFu;
  tabela.Obtem(chave, [] { return 5; }) += 1;
  int feitos = 0;
  EXPECT_EQ(tabela.Obtem(chave, [&] { ++feitos; return 0; }), 6);
  EXPECT_EQ(feitos, 0);
  EXPECT_EQ(tabela.size(), 1u);
}

}  // namespace
