// libFuzzer entry of the layout file reader (TRAVESSOL_LIBFUZZER=ON, clang):
// fuzz_leiaute platform/suite/brastiel/tests/corpus-leiaute
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "brastiel/tests/FuzzLeiaute.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  ExercitaLeiaute(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  return 0;
}
