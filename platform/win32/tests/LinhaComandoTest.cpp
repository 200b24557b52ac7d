/*
 * Checks how a Windows command line is split into arguments, with quotes, backslashes and blanks.
 * DivideLinhaComando reads the first item as the program, where a backslash does not escape a
 * quote; DivideParametros applies the argument rules from the start.
 */
#include "win32/LinhaComando.h"

#include <gtest/gtest.h>

namespace {

struct CasoLinha {
  const char* linha;
  std::vector<std::string> esperado;
};

class DivideLinhaComandoTest : public ::testing::TestWithParam<CasoLinha> {};

TEST_P(DivideLinhaComandoTest, SegueAsRegrasDoWindows)
{
  EXPECT_EQ(DivideLinhaComando(GetParam().linha), GetParam().esperado) << GetParam().linha;
}

// Before a quote, two backslashes give one and the quote still closes, while a single one makes
// the quote literal. In the last case the quote after -E closes, so the blank after Empresa
// splits; the next quote opens again and keeps the blank in "Um -U1".
INSTANTIATE_TEST_SUITE_P(
    Casos, DivideLinhaComandoTest,
    ::testing::Values(
        CasoLinha{"", {}}, CasoLinha{"   ", {}},
        CasoLinha{"C:\\PQ\\Mirdosa.exe -EC:\\Rel\\a.txt -TV", {"C:\\PQ\\Mirdosa.exe", "-EC:\\Rel\\a.txt", "-TV"}},
        // A folder with a blank, quoted: one program, not "C:\Program".
        CasoLinha{"\"C:\\Program Files\\PQ\\Mirdosa.exe\" -TV", {"C:\\Program Files\\PQ\\Mirdosa.exe", "-TV"}},
        CasoLinha{"prog  a\t\tb ", {"prog", "a", "b"}},
        CasoLinha{"prog \"a b\" c", {"prog", "a b", "c"}},
        CasoLinha{"prog a\\\\b", {"prog", "a\\\\b"}},
        CasoLinha{"prog a\\\"b", {"prog", "a\"b"}},
        CasoLinha{"prog \"a\\\\\" b", {"prog", "a\\", "b"}},
        CasoLinha{"prog \"a\"\"b\"", {"prog", "a\"b"}},
        CasoLinha{"prog \"\"", {"prog", ""}},
        CasoLinha{"\"C:\\Pasta\\\" x", {"C:\\Pasta\\", "x"}},
        CasoLinha{"prog \"-E\"Empresa Um\" -U1\"", {"prog", "-EEmpresa", "Um -U1"}}));

TEST(DivideParametros, NaoTomaOPrimeiroComoPrograma)
{
  // Under the program rule the quote after the backslash would end the first item; here it becomes
  // part of it.
  EXPECT_EQ(DivideParametros("\"a\\\"b\" c"), (std::vector<std::string>{"a\"b", "c"}));
  EXPECT_TRUE(DivideParametros("  ").empty());
}

}  // namespace
