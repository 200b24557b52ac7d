// The open table of the reports' per-person amounts and types: every key
// found again with its value after the table grew many times, keys never
// given not found, new values made empty.
#include "servers/store/TabelaAberta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reportserver/accounting/ChaveContaDiario.h"

namespace {

TEST(TabelaAbertaTest, CadaChaveAchadaComSeuValorDepoisDeCrescer)
{
  // Sequences, steps that share their low bits, zero, and account keys of
  // branches (account 102 of branch 3 and account 1 of branch 203 among them).
  std::vector<std::uint64_t> chaves;
  for (std::uint64_t chave = 1; chave <= 5000; ++chave)
    chaves.push_back(chave);
  for (std::uint64_t chave = 1 << 16; chave < (1 << 16) + 4096 * 1024; chave += 1024)
    chaves.push_back(chave);
  for (const ChaveContaDiario conta : {ChaveContaDiario{102, 3}, ChaveContaDiario{1, 203}, ChaveContaDiario{-1, 65535},
                                       ChaveContaDiario{2147483647, 0}})
    chaves.push_back(conta.Codigo());
  chaves.push_back(0);

  TabelaAberta<std::int64_t> valores;
  for (const std::uint64_t chave : chaves) {
    valores[chave] += static_cast<std::int64_t>(chave) + 1;
    valores[chave] += 1;
  }
  EXPECT_EQ(valores.Quantidade(), chaves.size());
  for (const std::uint64_t chave : chaves) {
    const std::int64_t* const valor = valores.Acha(chave);
    ASSERT_NE(valor, nullptr) << chave;
    EXPECT_EQ(*valor, static_cast<std::int64_t>(chave) + 2) << chave;
  }
  for (const std::uint64_t chave : {std::uint64_t{5001}, std::uint64_t{(1 << 16) + 1}, ChaveContaDiario{102, 4}.Codigo()})
    EXPECT_EQ(valores.Acha(chave), nullptr) << chave;
}

TEST(TabelaAbertaTest, VaziaNaoAchaEValorNovoVemVazio)
{
  TabelaAberta<std::string> nomes;
  EXPECT_EQ(nomes.Acha(7), nullptr);
  EXPECT_EQ(nomes[7], "");
  nomes[7] = "Alfa Comércio";
  for (std::uint64_t chave = 100; chave < 3000; ++chave)
    nomes[chave] = std::to_string(chave);
  ASSERT_NE(nomes.Acha(7), nullptr);
  EXPECT_EQ(*nomes.Acha(7), "Alfa Comércio");
  EXPECT_EQ(*nomes.Acha(2999), "2999");
  EXPECT_EQ(nomes.Quantidade(), 2901u);
}

}  // namespace
