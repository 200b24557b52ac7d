// libFuzzer entry of the report-line file reader (TRAVESSOL_LIBFUZZER=ON,
// clang): fuzz_leitura_relatorio platform/suite/brastiel/tests/corpus-leitura
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "brastiel/tests/FuzzLeituraRelatorio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  ExercitaLeituraRelatorio(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  return 0;
}
