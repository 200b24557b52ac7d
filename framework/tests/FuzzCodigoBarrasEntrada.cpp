// libFuzzer entry of the codec (TRAVESSOL_LIBFUZZER=ON, clang):
// fuzz_codigo_barras framework/tests/corpus-codigo-barras
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/tests/FuzzCodigoBarras.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  // Due dates are read against a fixed today, from a registry of its own.
  static TemporaryRegistry registro;
  static RelogioVirtual relogio(SYSTEMTIME{2026, 12, 0, 14, 10, 0, 0, 0});
  ExercitaCodigoBarras(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  return 0;
}
