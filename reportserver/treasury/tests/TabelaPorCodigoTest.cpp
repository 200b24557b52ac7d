// The table of the cash flow's per-person answers: codes in the flat list,
// codes past it and negative codes each found again with their own value,
// codes never given not found, and values kept while the list grows.
#include "reportserver/treasury/TabelaPorCodigo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

TEST(TabelaPorCodigoTest, CadaCodigoAchadoComSeuValor)
{
  // Dense codes, a gap, the bound of the list and past it, negative codes.
  const std::vector<LONG> codigos = {0, 1, 2, 901, 902, 41000, 300000, (1 << 20) - 1, 1 << 20, (1 << 20) + 1,
                                     INT_MAX, -1, -2, INT_MIN};
  TabelaPorCodigo<std::int64_t> valores;
  for (const LONG codigo : codigos) {
    valores[codigo] += static_cast<std::int64_t>(codigo) * 3;
    valores[codigo] += 1;
  }
  for (const LONG codigo : codigos) {
    const std::int64_t* const valor = valores.Acha(codigo);
    ASSERT_NE(valor, nullptr) << codigo;
    EXPECT_EQ(*valor, static_cast<std::int64_t>(codigo) * 3 + 1) << codigo;
  }
  for (const LONG ausente : {3, 900, 903, 40999, 299999, (1 << 20) - 2, (1 << 20) + 2, -3, INT_MAX - 1})
    EXPECT_EQ(valores.Acha(ausente), nullptr) << ausente;
}

TEST(TabelaPorCodigoTest, CodigoNovoComecaVazioEGuardaFalso)
{
  TabelaPorCodigo<bool> antecipa;
  EXPECT_EQ(antecipa.Acha(5), nullptr);
  EXPECT_FALSE(antecipa[5]);
  antecipa[7] = true;
  ASSERT_NE(antecipa.Acha(5), nullptr);
  EXPECT_FALSE(*antecipa.Acha(5));
  ASSERT_NE(antecipa.Acha(7), nullptr);
  EXPECT_TRUE(*antecipa.Acha(7));
  EXPECT_EQ(antecipa.Acha(6), nullptr);
}

TEST(TabelaPorCodigoTest, ValoresSobrevivemAoCrescimentoDaLista)
{
  TabelaPorCodigo<std::uint32_t> lugares;
  for (LONG codigo = 0; codigo < 70000; codigo += 7)
    lugares[codigo] = static_cast<std::uint32_t>(codigo) + 1;
  for (LONG codigo = 0; codigo < 70000; ++codigo) {
    const std::uint32_t* const lugar = lugares.Acha(codigo);
    if (codigo % 7 != 0) {
      EXPECT_EQ(lugar, nullptr) << codigo;
      continue;
    }
    ASSERT_NE(lugar, nullptr) << codigo;
    EXPECT_EQ(*lugar, static_cast<std::uint32_t>(codigo) + 1);
  }
}

}  // namespace
