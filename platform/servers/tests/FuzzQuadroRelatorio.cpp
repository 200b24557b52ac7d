// libFuzzer target: the report server's reading of a client's bytes
// (servers/tests/ExercitaQuadroRelatorio.h). Built with TRAVESSOL_FUZZ=ON
// under clang; run over the seed corpus:
//   fuzz_quadro_relatorio platform/servers/tests/corpus-quadro-relatorio
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "servers/tests/ExercitaQuadroRelatorio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
  static const bool registrado = (RegistraMarshalRelatorio(), true);
  (void)registrado;
  if (!ExercitaQuadroRelatorio(std::span<const BYTE>(dados, tamanho)))
    std::abort();  // something was left allocated
  return 0;
}
