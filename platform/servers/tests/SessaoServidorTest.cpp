#include "servers/SessaoServidor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "servers/Falhas.h"
#include "win32/WinTypes.h"

namespace {

// The call log's text of arguments: each value as its decimal number, a
// character and a truth value included, whatever its width and sign.
TEST(ArgumentosChamadaTest, CadaValorComoNumeroDecimal)
{
  const struct {
    std::string obtido;
    const char* esperado;
  } casos[] = {
      {ArgumentosChamada(), ""},
      {ArgumentosChamada("quantidade", 0), "quantidade=0"},
      {ArgumentosChamada("mesAno", WORD{2100}, "numero", LONG{-7}, "quantidade", WORD{3}),
       "mesAno=2100 numero=-7 quantidade=3"},
      {ArgumentosChamada("tipo", 'R', "vazio", '\0'), "tipo=82 vazio=0"},
      {ArgumentosChamada("sim", true, "nao", false), "sim=1 nao=0"},
      {ArgumentosChamada("byte", BYTE{255}, "curto", SHORT{-32768}), "byte=255 curto=-32768"},
      {ArgumentosChamada("dword", std::numeric_limits<DWORD>::max()), "dword=4294967295"},
      {ArgumentosChamada("menor", std::numeric_limits<std::int64_t>::min(), "maior",
                         std::numeric_limits<std::uint64_t>::max()),
       "menor=-9223372036854775808 maior=18446744073709551615"},
      {ArgumentosChamada("a", 1, "b", 2, "c", 3, "d", 4, "e", 5, "f", 6, "g", 7, "h", 8, "i", 9, "j", 10, "k", 11),
       "a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=10 k=11"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.obtido, caso.esperado);
}

// Arguments that count how often their text is made.
struct ArgumentosContados {
  int* vezes;
  operator std::string() const
  {
    ++*vezes;
    return "n=1";
  }
};

// The arguments' text is made only for a fault rule or the call log: a
// call checked with neither on never builds it.
TEST(SessaoServidorTest, TextoDosArgumentosSoParaORegistro)
{
  Falhas& falhas = Falhas::DoProcesso();
  falhas.Limpa();
  const SessaoServidor sessao("Teste");
  int vezes = 0;
  EXPECT_EQ(sessao.Entrada("Le", ArgumentosContados{&vezes}), E_UNEXPECTED);
  EXPECT_EQ(vezes, 0);
  falhas.LigaRegistro(true);
  EXPECT_EQ(sessao.Entrada("Le", ArgumentosContados{&vezes}), E_UNEXPECTED);
  EXPECT_EQ(vezes, 1);
  ASSERT_FALSE(falhas.Chamadas().empty());
  EXPECT_EQ(falhas.Chamadas().back().argumentos, "n=1");
  falhas.Limpa();
}

}  // namespace
