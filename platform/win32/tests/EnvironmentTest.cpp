/*
 * Checks how ExpandEnvironmentStringsA replaces %NAME% references, how it answers a buffer that is
 * too small, and that it refuses a null source. The fixture sets one variable with a path and one
 * that is empty before each test and removes both afterwards. The table of expansions goes through
 * a helper with a fixed buffer, while the other tests call the function directly to control the
 * size and the last error.
 */
#include "win32/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win32/LastError.h"

namespace {

// Defines the test's variables for the length of one test.
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TRAVESSOL_TESTE_PASTA", "/tmp/pasta", 1);
    setenv("TRAVESSOL_TESTE_VAZIA", "", 1);
  }
  void TearDown() override {
    unsetenv("TRAVESSOL_TESTE_PASTA");
    unsetenv("TRAVESSOL_TESTE_VAZIA");
  }

  static std::string Expandido(const char* origem) {
    char destino[256];
    const DWORD necessario = ExpandEnvironmentStringsA(origem, destino, sizeof destino);
    EXPECT_GT(necessario, 0u);
    EXPECT_LE(necessario, sizeof destino);
    // The string is built from the count, so a wrong count shows as a wrong text: "[]" must answer
    // 3 and yield two characters.
    EXPECT_EQ(destino[necessario - 1], '\0') << "the count includes the terminator";
    return std::string(destino, necessario - 1);
  }
};

TEST_F(EnvironmentTest, ExpandsKnownNamesAndKeepsTheRest) {
  struct Caso {
    const char* origem;
    const char* esperado;
  };
  // An undefined name keeps both percent signs, and its closing sign does not open another
  // reference: in %TRAVESSOL_NAO_DEFINIDA%TRAVESSOL_TESTE_PASTA% the defined name is therefore
  // left as plain text.
  const Caso casos[] = {
      {"%TRAVESSOL_TESTE_PASTA%\\x", "/tmp/pasta\\x"},
      {"a%TRAVESSOL_TESTE_PASTA%b%TRAVESSOL_TESTE_PASTA%", "a/tmp/pastab/tmp/pasta"},
      {"%travessol_teste_pasta%", "/tmp/pasta"},  // names without regard to case
      {"[%TRAVESSOL_TESTE_VAZIA%]", "[]"},
      {"%TRAVESSOL_NAO_DEFINIDA%\\x", "%TRAVESSOL_NAO_DEFINIDA%\\x"},
      {"%TRAVESSOL_NAO_DEFINIDA%TRAVESSOL_TESTE_PASTA%", "%TRAVESSOL_NAO_DEFINIDA%TRAVESSOL_TESTE_PASTA%"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"50% de %TRAVESSOL_TESTE_PASTA", "50% de %TRAVESSOL_TESTE_PASTA"},
      {"Produção %TRAVESSOL_TESTE_PASTA%", "Produção /tmp/pasta"},
      {"", ""},
  };
  for (const Caso& caso : casos) EXPECT_EQ(Expandido(caso.origem), caso.esperado) << caso.origem;
}

TEST_F(EnvironmentTest, SmallBufferAnswersTheSizeAndIsNotWritten) {
  const std::string origem = "%TRAVESSOL_TESTE_PASTA%\\x";
  const DWORD necessario = sizeof "/tmp/pasta\\x";  // with the terminator
  struct Caso {
    DWORD tamanho;
    bool escrito;
  };
  // The result has 12 characters, so necessario is 13: a buffer of 12 lacks room for the
  // terminator alone and still counts as too small.
  const Caso casos[] = {{0, false}, {1, false}, {necessario - 1, false}, {necessario, true}};
  for (const Caso& caso : casos) {
    // Larger than any size passed below, so the fill also shows a write beyond the stated size.
    std::string destino(32, '#');
    EXPECT_EQ(ExpandEnvironmentStringsA(origem.c_str(), destino.data(), caso.tamanho), necessario) << caso.tamanho;
    if (caso.escrito)
      EXPECT_STREQ(destino.c_str(), "/tmp/pasta\\x");
    else
      EXPECT_EQ(destino, std::string(32, '#')) << "nothing written into a buffer of " << caso.tamanho;
  }
  EXPECT_EQ(ExpandEnvironmentStringsA(origem.c_str(), nullptr, 0), necessario);
}

TEST_F(EnvironmentTest, NullSourceFails) {
  char destino[8] = "x";
  SetLastError(0);
  EXPECT_EQ(ExpandEnvironmentStringsA(nullptr, destino, sizeof destino), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_STREQ(destino, "x");
}

}  // namespace
