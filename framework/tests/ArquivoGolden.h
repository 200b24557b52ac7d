// Test support: byte-exact outputs compared with golden files kept in
// framework/tests/golden. A missing golden file fails. They are written
// only by an explicit run with TRAVESSOL_REGENERA_GOLDEN=1, e.g.
//
//   TRAVESSOL_REGENERA_GOLDEN=1 build/pipes/framework/framework_tests --gtest_filter='CClienteLeiaute*'
//
//   ComparaComGolden("leiaute-comandos.txt", texto);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline void ComparaComGolden(const std::string& nome, const std::string& obtido)
{
  const std::string caminho = std::string(GOLDEN_FRAMEWORK) + "/" + nome;
  const char* regenera = std::getenv("TRAVESSOL_REGENERA_GOLDEN");
  if (regenera != nullptr && std::string(regenera) == "1") {
    std::ofstream(caminho, std::ios::binary).write(obtido.data(), static_cast<std::streamsize>(obtido.size()));
    return;
  }
  std::ifstream arquivo(caminho, std::ios::binary);
  ASSERT_TRUE(arquivo.good()) << "golden file missing: " << caminho;
  const std::string esperado{std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
  EXPECT_EQ(obtido, esperado) << "differs from " << caminho;
}
