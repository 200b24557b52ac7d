// The people's types kept by code: every code found again after the table
// grew many times, codes never kept not found, and a code kept again
// replacing its types.
#include "reportserver/accounting/TiposPessoa.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(TiposPessoaTest, CadaCodigoAchadoDepoisDeCrescer)
{
  // Sequences, steps that share low bits, zero and the extremes.
  std::vector<LONG> codigos;
  for (LONG codigo = 1; codigo <= 5000; ++codigo)
    codigos.push_back(codigo);
  for (LONG codigo = 1 << 16; codigo < (1 << 16) + 4096 * 1024; codigo += 1024)
    codigos.push_back(codigo);
  for (const LONG codigo : {LONG{0}, LONG{-1}, LONG{-5000}, LONG{INT_MIN}, LONG{INT_MAX}})
    codigos.push_back(codigo);

  TiposPessoa tipos;
  for (const LONG codigo : codigos)
    tipos.Guarda(codigo, {codigo % 2 == 0 ? 'J' : 'F', static_cast<char>('A' + (codigo & 7))});
  EXPECT_EQ(tipos.Quantidade(), codigos.size());
  for (const LONG codigo : codigos) {
    const TiposPessoa::Tipos* const lidos = tipos.Acha(codigo);
    ASSERT_NE(lidos, nullptr) << codigo;
    EXPECT_EQ(lidos->tipoPessoa, codigo % 2 == 0 ? 'J' : 'F') << codigo;
    EXPECT_EQ(lidos->tipoCadastro, static_cast<char>('A' + (codigo & 7))) << codigo;
  }
  for (const LONG codigo : {LONG{5001}, LONG{-2}, LONG{(1 << 16) + 1}})
    EXPECT_EQ(tipos.Acha(codigo), nullptr) << codigo;
}

TEST(TiposPessoaTest, VazioNaoAchaEGuardarDeNovoSubstitui)
{
  TiposPessoa tipos;
  EXPECT_EQ(tipos.Acha(7), nullptr);
  tipos.Guarda(7, {'F', 'C'});
  tipos.Guarda(7, {'J', 'F'});
  EXPECT_EQ(tipos.Quantidade(), 1u);
  ASSERT_NE(tipos.Acha(7), nullptr);
  EXPECT_EQ(tipos.Acha(7)->tipoPessoa, 'J');
  EXPECT_EQ(tipos.Acha(7)->tipoCadastro, 'F');
}

}  // namespace
