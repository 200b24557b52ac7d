// Kept files of the tests: an output compared byte for byte with a file
// kept beside the tests. A missing kept file fails. Run the tests with
// TRAVESSOL_REGRAVA_ESPERADOS=1 to write the outputs over the kept files
// instead (then read the diff before committing them).
//
//   EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/cadastro.txt", Relatorio()));
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline bool RegravaEsperados()
{
  const char* valor = std::getenv("TRAVESSOL_REGRAVA_ESPERADOS");
  return valor != nullptr && std::string(valor) == "1";
}

inline ::testing::AssertionResult IgualAoEsperado(const std::string& caminho, const std::string& obtido)
{
  if (RegravaEsperados()) {
    std::ofstream(caminho, std::ios::binary | std::ios::trunc) << obtido;
    return ::testing::AssertionSuccess() << "rewritten: " << caminho;
  }
  std::ifstream arquivo(caminho, std::ios::binary);
  if (!arquivo)
    return ::testing::AssertionFailure() << "no kept file " << caminho
                                         << " (TRAVESSOL_REGRAVA_ESPERADOS=1 writes it)";
  std::ostringstream esperado;
  esperado << arquivo.rdbuf();
  if (esperado.str() == obtido)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << caminho << " differs; got:\n" << obtido;
}
