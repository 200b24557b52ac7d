/*
 * Checks the program name that GetModuleFileNameA gives for a null module against the path read
 * from /proc/self/exe. PastaTemporaria moves the drive root to a fresh folder, so the program lies
 * outside it and its whole path is expected with backslashes. The cases then shrink the buffer and
 * pass another module handle.
 */
#include "win32/Modulo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "win32/LastError.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// The program's Linux path with "/" turned to "\", as a program outside the
// drive root is named.
std::string ProgramaComBarrasInvertidas()
{
  char caminho[4096] = {};
  // readlink writes no terminator and answers -1 on failure, so the string takes its length from
  // the result, and a failure becomes an empty text.
  const ssize_t lidos = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
  std::string texto(caminho, lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  std::replace(texto.begin(), texto.end(), '/', '\\');
  return texto;
}

TEST(Modulo, ProgramaForaDaRaizEmFormaWindows)
{
  PastaTemporaria pasta;  // a drive root that does not hold the program
  const std::string esperado = ProgramaComBarrasInvertidas();
  ASSERT_FALSE(esperado.empty());
  char destino[4096];
  EXPECT_EQ(GetModuleFileNameA(nullptr, destino, sizeof destino), esperado.size());
  EXPECT_EQ(std::string(destino), esperado);
}

TEST(Modulo, CorteDeBufferCurto)
{
  PastaTemporaria pasta;
  const std::string completo = ProgramaComBarrasInvertidas();
  const DWORD n = static_cast<DWORD>(completo.size());
  // A name of n characters needs n + 1 bytes. With 5 bytes, the answer is 5 and the text keeps 4
  // characters plus the terminator.
  const struct {
    DWORD tamanho;
    DWORD resposta;
    std::string texto;
    DWORD erro;
  } casos[] = {
      {n + 1, n, completo, 0},
      {n, n, completo.substr(0, n - 1), ERROR_INSUFFICIENT_BUFFER},
      {5, 5, completo.substr(0, 4), ERROR_INSUFFICIENT_BUFFER},
      {1, 1, "", ERROR_INSUFFICIENT_BUFFER},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tamanho);
    std::string destino(caso.tamanho + 8, '#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(nullptr, destino.data(), caso.tamanho), caso.resposta);
    EXPECT_EQ(std::string(destino.c_str()), caso.texto);
    EXPECT_EQ(destino[caso.tamanho], '#');  // nothing written past the buffer
    EXPECT_EQ(GetLastError(), caso.erro);
  }
  // Size 0 leaves no room even for a terminator, so the single byte must stay as it was.
  char intocado = '#';
  EXPECT_EQ(GetModuleFileNameA(nullptr, &intocado, 0), 0u);
  EXPECT_EQ(intocado, '#');
}

TEST(Modulo, OutroModuloNaoConhecido)
{
  char destino[64] = "x";
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x400000), destino, sizeof destino), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
