#include "reportserver/core/CRelatorioBaseCFRTLidos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

QVCFRT Pessoa(LONG codigo)
{
  QVCFRT pessoa{};
  pessoa.codigoCadastro = codigo;
  std::snprintf(pessoa.contato, sizeof pessoa.contato, "Contato %ld", static_cast<long>(codigo));
  pessoa.marca80 = codigo % 2 == 0 ? 'A' : 'P';
  return pessoa;
}

void EsperaIgual(const QVCFRT& lida, const QVCFRT& esperada)
{
  EXPECT_EQ(std::memcmp(&lida, &esperada, sizeof lida), 0) << esperada.contato;
}

// Enough persons for the table and the buffer to grow many times: each
// keeps its own bytes, whatever was kept after it.
TEST(CFRTLidosTest, CadaPessoaVoltaComSeusBytes)
{
  CFRTLidos lidos;
  constexpr LONG QUANTIDADE = 5000;
  for (LONG codigo = 1; codigo <= QUANTIDADE; ++codigo)
    lidos.Guarda(codigo * 7, Pessoa(codigo * 7));
  for (LONG codigo = QUANTIDADE; codigo >= 1; --codigo) {
    QVCFRT lida{};
    lida.tipo = 'X';  // every byte is replaced
    ASSERT_TRUE(lidos.Le(codigo * 7, &lida));
    EsperaIgual(lida, Pessoa(codigo * 7));
  }
}

TEST(CFRTLidosTest, AusenteNaoMexeNoRegistro)
{
  CFRTLidos lidos;
  QVCFRT lida = Pessoa(3);
  EXPECT_FALSE(lidos.Le(3, &lida));
  lidos.Guarda(4, Pessoa(4));
  EXPECT_FALSE(lidos.Le(3, &lida));
  EsperaIgual(lida, Pessoa(3));
}

// Codes of every sign are told apart, and keeping again replaces.
TEST(CFRTLidosTest, CodigosExtremosESubstituicao)
{
  CFRTLidos lidos;
  for (const LONG codigo : {LONG{0}, LONG{-1}, LONG{2147483647}, LONG{-2147483647 - 1}})
    lidos.Guarda(codigo, Pessoa(codigo));
  QVCFRT nova = Pessoa(-1);
  std::strcpy(nova.nome, "Outra");
  lidos.Guarda(-1, nova);
  for (const LONG codigo : {LONG{0}, LONG{2147483647}, LONG{-2147483647 - 1}}) {
    QVCFRT lida{};
    ASSERT_TRUE(lidos.Le(codigo, &lida));
    EsperaIgual(lida, Pessoa(codigo));
  }
  QVCFRT lida{};
  ASSERT_TRUE(lidos.Le(-1, &lida));
  EsperaIgual(lida, nova);
}

}  // namespace
