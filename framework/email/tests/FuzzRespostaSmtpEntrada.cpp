// libFuzzer entry of the SMTP reply reader (TRAVESSOL_LIBFUZZER=ON, clang):
// fuzz_resposta_smtp framework/email/tests/corpus-resposta-smtp
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzRespostaSmtp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
  ExercitaRespostaSmtp(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  return 0;
}
