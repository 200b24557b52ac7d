/*
 * Checks loading libraries by name, looking up their entries and freeing them, with both a
 * built-in library and one the test registers. A load yields a module handle, GetProcAddress turns
 * it into an entry, and FreeLibrary ends its use. Failures are read through GetLastError right
 * after the call that sets it.
 */
#include "win32/Bibliotecas.h"

#include <gtest/gtest.h>

#include "win32/LastError.h"
#include "win32/Processos.h"

namespace {

std::intptr_t Resposta() { return 7; }

TEST(Bibliotecas, Shell32EmbutidaPorNomeEmQualquerCaixa)
{
  const HMODULE shell = LoadLibraryA("SHELL32.DLL");
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(GetProcAddress(shell, "ShellExecuteExA"), ComoEntrada(&ShellExecuteExA));
  EXPECT_EQ(GetProcAddress(shell, "ShellExecuteW"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(FreeLibrary(shell), TRUE);
  // A freed module is no longer usable.
  EXPECT_EQ(GetProcAddress(shell, "ShellExecuteExA"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(FreeLibrary(shell), FALSE);
}

TEST(Bibliotecas, RegistradaAusenteERemovida)
{
  bool presente = true;
  // The first callback says whether the library is present, the second maps entry names to
  // addresses. `presente` is captured by reference, so flipping it later changes what the next
  // load sees.
  RegistraBiblioteca("Teste.dll", {[&] { return presente; },
                                   [](std::string_view entrada) {
                                     return entrada == "Resposta" ? ComoEntrada(&Resposta) : nullptr;
                                   }});
  const HMODULE modulo = LoadLibraryA("C:\\Qualquer\\teste.dll");
  ASSERT_NE(modulo, nullptr);
  EXPECT_EQ(ComoFuncao<std::intptr_t()>(GetProcAddress(modulo, "Resposta"))(), 7);
  presente = false;
  EXPECT_EQ(LoadLibraryA("Teste.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  RemoveBiblioteca("TESTE.DLL");
  presente = true;
  // `presente` is true again, so only the removal can explain this failure.
  EXPECT_EQ(LoadLibraryA("Teste.dll"), nullptr);
  EXPECT_EQ(FreeLibrary(modulo), TRUE);
}

TEST(Bibliotecas, NomeDesconhecidoNaoVaiAoCaminhoDeBusca)
{
  // libc is on the library search path; only the program's folder counts.
  EXPECT_EQ(LoadLibraryA("libc.so.6"), nullptr);
  EXPECT_EQ(LoadLibraryA("/lib/x86_64-linux-gnu/libc.so.6"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
