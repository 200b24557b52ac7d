#include "com/ServidorIniciado.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "win32/tests/PastaTemporaria.h"

namespace {

// A started server kept the client's standard output and error: a shell
// reading the client's output waited for as long as the server lived.
TEST(ServidorIniciado, NaoHerdaAsSaidasDoCliente)
{
  PastaTemporaria pasta;
  const std::string relato = pasta.Caminho() + "/descritores";
  const VariavelAmbiente destino("DESCRITORES_TESTE", relato.c_str());
  // Writes where its descriptors 0, 1 and 2 lead, one a line.
  const std::string programa =
      pasta.CriaPrograma("servidor",
                         "#!/bin/sh\n"
                         "a=$(readlink /proc/$$/fd/0) b=$(readlink /proc/$$/fd/1) c=$(readlink /proc/$$/fd/2)\n"
                         "printf '%s\\n%s\\n%s\\n' \"$a\" \"$b\" \"$c\" > \"$DESCRITORES_TESTE.novo\"\n"
                         "mv \"$DESCRITORES_TESTE.novo\" \"$DESCRITORES_TESTE\"\n");

  std::unique_ptr<ServidorIniciado> servidor;
  ASSERT_EQ(ServidorIniciado::Inicia(programa, servidor), 0u);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!servidor->Terminou() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(servidor->Terminou());
  std::ostringstream lido;
  lido << std::ifstream(relato).rdbuf();
  EXPECT_EQ(lido.str(), "/dev/null\n/dev/null\n/dev/null\n");
}

}  // namespace
