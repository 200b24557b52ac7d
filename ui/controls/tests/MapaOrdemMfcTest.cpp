/*
 * Pins down the order in which the map visits its entries, and what updating, removing and
 * emptying do to it.
 */
#include "ui/controls/MapaOrdemMfc.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<WORD, int>> Percorre(const MapaOrdemMfc<WORD, int>& mapa)
{
  std::vector<std::pair<WORD, int>> vistos;
  mapa.ParaCada([&](WORD chave, int valor) { vistos.emplace_back(chave, valor); });
  return vistos;
}

TEST(MapaOrdemMfc, BaldesEmOrdemEMaisNovoPrimeiroNoBalde)
{
  MapaOrdemMfc<WORD, int> mapa;
  // Buckets: 3 → 0, 20 → 1, 1 → 0, 300 → 18 % 17 = 1, 272 → 17 % 17 = 0.
  for (const WORD chave : {3, 20, 1, 300, 272}) mapa.Poe(chave, chave * 10);
  // Bucket 0 received 3, 1, 272 and gives them back reversed; bucket 1 follows with 300 before 20.
  EXPECT_EQ(Percorre(mapa), (std::vector<std::pair<WORD, int>>{{272, 2720}, {1, 10}, {3, 30}, {300, 3000}, {20, 200}}));
}

TEST(MapaOrdemMfc, TrocarOValorMantemOLugarERemoverTiraSoAChave)
{
  MapaOrdemMfc<WORD, int> mapa;
  for (const WORD chave : {3, 1, 20}) mapa.Poe(chave, 0);
  // Key 1 is newer in the same bucket, so 3 must stay behind it.
  mapa.Poe(3, 7);
  EXPECT_EQ(Percorre(mapa), (std::vector<std::pair<WORD, int>>{{1, 0}, {3, 7}, {20, 0}}));
  EXPECT_TRUE(mapa.Remove(1));
  EXPECT_FALSE(mapa.Remove(1));
  EXPECT_EQ(mapa.Quantidade(), 2u);
  // Stops the test before a null pointer is dereferenced.
  ASSERT_NE(mapa.Busca(3), nullptr);
  EXPECT_EQ(*mapa.Busca(3), 7);
  EXPECT_EQ(mapa.Busca(1), nullptr);
  mapa.Esvazia();
  EXPECT_TRUE(mapa.Vazio());
}

}  // namespace
