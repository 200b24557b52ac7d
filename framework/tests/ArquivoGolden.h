// Test support: byte-exact outputs compared with golden files kept in
// framework/tests/golden (see win32/tests/ArquivoEsperado.h: a missing file
// fails; TRAVESSOL_REGRAVA_ESPERADOS=1 rewrites them).
//
//   ComparaComGolden("leiaute-comandos.txt", texto);
#pragma once

#include <string>

#include "win32/tests/ArquivoEsperado.h"

inline void ComparaComGolden(const std::string& nome, const std::string& obtido)
{
  EXPECT_TRUE(IgualAoEsperado(std::string(GOLDEN_FRAMEWORK) + "/" + nome, obtido));
}
