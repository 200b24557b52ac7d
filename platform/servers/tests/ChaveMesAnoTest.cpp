#include "servers/store/ChaveMesAno.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each key comes back from its number, at the edges of each field: a number
// of any sign never spills into the month/year, nor the month/year into it.
TEST(ChaveMesAno, ChaveDoNumeroDesfazNumeroDaChave)
{
  constexpr WORD MAIOR_MES_ANO = std::numeric_limits<WORD>::max();
  constexpr LONG MENOR = std::numeric_limits<LONG>::min();
  constexpr LONG MAIOR = std::numeric_limits<LONG>::max();
  const ChaveMesAno casos[] = {
      {0, 0},           {0, 1},           {0, -1},         {0, MENOR},       {0, MAIOR},
      {1, 0},           {1, -1},          {0x7FFF, MAIOR}, {0x8000, MENOR},  {0x8000, 0},
      {2610, 123456},   {2610, -123456},  {MAIOR_MES_ANO, 0}, {MAIOR_MES_ANO, -1},
      {MAIOR_MES_ANO, MENOR}, {MAIOR_MES_ANO, MAIOR},
  };
  for (const ChaveMesAno& chave : casos) {
    EXPECT_EQ(ChaveDoNumero(NumeroDaChave(chave)), chave) << chave.first << "/" << chave.second;
    const REG_PONTEIRO_PS ponteiro{chave.first, chave.second};
    EXPECT_EQ(ChaveDoNumero(NumeroDaChave(ChaveDe(ponteiro))), ChaveDe(ponteiro)) << chave.first << "/" << chave.second;
  }
}

}  // namespace
