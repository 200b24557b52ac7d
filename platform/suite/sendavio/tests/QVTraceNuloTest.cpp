/*
 * Checks that a trace made before any recorder exists is lost, and that with nested recorders the
 * inner one takes the texts until it is destroyed, after which the outer one receives them again.
 */
#include "sendavio/QVTraceNulo.h"

#include <gtest/gtest.h>

TEST(QVTraceNulo, SemGravadorNadaFica)
{
  QVTraceNulo("perdido %d\n", 1);
  GravadorTraces traces;
  EXPECT_TRUE(traces.Textos().empty());
}

TEST(QVTraceNulo, GravadoresAninhadosDevolvemOAnterior)
{
  GravadorTraces externo;
  {
    GravadorTraces interno;
    QVTraceNulo("SetConta( %d )\n", 7);
    EXPECT_EQ(interno.Textos(), std::vector<std::string>{"SetConta( 7 )\n"});
  }
  QVTraceNulo("0x%s Falhou\n", "1");
  EXPECT_EQ(externo.Textos(), std::vector<std::string>{"0x1 Falhou\n"});
}
