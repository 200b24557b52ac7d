// Records kept compact in blocks: each comes back byte for byte at the
// position it was given, across the blocks' edges.
#include "reportserver/accounting/RegistrosCompactos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"

namespace {

TEST(RegistrosCompactosTest, CadaBaixaVoltaNaPosicaoQueRecebeu)
{
  // Settlements (a size no multiple of eight) with runs of other bytes, one
  // with no zero byte, one empty: a few hundred thousand bytes even compact,
  // so some start a block and some end one.
  std::mt19937 aleatorio(31);
  RegistrosCompactos<tagREG_BAIXAPS> baixas;
  std::vector<tagREG_BAIXAPS> esperadas;
  while (esperadas.size() < 2000) {
    tagREG_BAIXAPS baixa{};
    auto* const bytes = reinterpret_cast<unsigned char*>(&baixa);
    if (esperadas.size() % 700 == 1)
      std::fill_n(bytes, sizeof baixa, 0xA5);
    else if (esperadas.size() % 700 != 2)
      for (int trecho = 0; trecho < 4; ++trecho) {
        const std::size_t inicio = aleatorio() % sizeof baixa;
        const std::size_t tamanho = std::min<std::size_t>(aleatorio() % 120, sizeof baixa - inicio);
        for (std::size_t i = inicio; i < inicio + tamanho; ++i)
          bytes[i] = static_cast<unsigned char>(1 + aleatorio() % 255);
      }
    ASSERT_EQ(baixas.Acrescenta(baixa), esperadas.size());
    esperadas.push_back(baixa);
  }
  ASSERT_EQ(baixas.Quantidade(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    const tagREG_BAIXAPS lida = baixas.Registro(i);
    EXPECT_EQ(std::memcmp(&lida, &esperadas[i], sizeof lida), 0) << i;
  }
  EXPECT_THROW(baixas.Registro(esperadas.size()), std::out_of_range);
}

}  // namespace
