/*
 * Checks the detection of .NET 2.0 and 3.5 from the Install value of their setup keys, and the
 * general registry reader LeValorRegistro. The tests write values through Grava into a
 * TemporaryRegistry that must exist first, and that replaces the machine's own entries for the
 * reads that follow.
 */
#include "framework/VersaoDotNet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win32/TemporaryRegistry.h"

namespace {

constexpr const char* kChave20 = "Software\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727";
constexpr const char* kChave35 = "Software\\Microsoft\\NET Framework Setup\\NDP\\v3.5";

// Creates the key if it is absent, then writes the raw bytes. The size is in bytes and for REG_SZ
// includes the terminator, so "Sarvo" is passed as 6.
void Grava(const char* caminho, const char* nome, DWORD tipo, const void* dados, DWORD tamanho)
{
  HKEY chave = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, caminho, &chave), static_cast<LONG>(ERROR_SUCCESS));
  ASSERT_EQ(RegSetValueExA(chave, nome, 0, tipo, static_cast<const BYTE*>(dados), tamanho),
            static_cast<LONG>(ERROR_SUCCESS));
  RegCloseKey(chave);
}

void GravaInstall(const char* caminho, DWORD valor) { Grava(caminho, "Install", REG_DWORD, &valor, sizeof valor); }

TEST(VersaoDotNetTest, InstallIgualA1)
{
  struct Caso {
    const char* nome;
    DWORD valor20;  // 99: value absent
    DWORD valor35;
    bool esperado20;
    bool esperado35;
  };
  const Caso casos[] = {
      {"nenhuma", 99, 99, false, false},
      {"so 2.0", 1, 99, true, false},
      {"so 3.5", 99, 1, false, true},
      {"ambas", 1, 1, true, true},
      {"desinstaladas", 0, 0, false, false},
      {"valor diferente de 1", 2, 2, false, false},
  };
  for (const Caso& caso : casos) {
    TemporaryRegistry registro;
    // A value of 99 skips the write altogether, so the key itself is absent as well, not just
    // Install.
    if (caso.valor20 != 99)
      GravaInstall(kChave20, caso.valor20);
    if (caso.valor35 != 99)
      GravaInstall(kChave35, caso.valor35);
    EXPECT_EQ(DotNet20Instalado(), caso.esperado20) << caso.nome;
    EXPECT_EQ(DotNet35Instalado(), caso.esperado35) << caso.nome;
  }
}

TEST(VersaoDotNetTest, InstallQueNaoEDword)
{
  TemporaryRegistry registro;
  // The text "1" must not pass for the number 1: the stored type matters as well as the content.
  Grava(kChave35, "Install", REG_SZ, "1", 2);
  EXPECT_FALSE(DotNet35Instalado());
}

TEST(VersaoDotNetTest, LeValorRegistro)
{
  TemporaryRegistry registro;
  Grava("SOFTWARE\\Travessol\\Teste", "Nome", REG_SZ, "Sarvo", 6);

  DWORD tipo = 0;
  char dados[16] = {};
  // The path differs from the written one in letter case only, as registry key names are matched
  // without regard to case.
  EXPECT_TRUE(LeValorRegistro(HKEY_LOCAL_MACHINE, "software\\travessol\\teste", "Nome", &tipo,
                              reinterpret_cast<BYTE*>(dados), sizeof dados));
  EXPECT_EQ(tipo, REG_SZ);
  EXPECT_STREQ(dados, "Sarvo");

  // A buffer too small is refused and left as it was.
  char pequeno[4] = {'X', 'X', 'X', 'X'};
  // The value needs 6 bytes and only 4 are offered. The type pointer is null here, so a caller may
  // leave it out.
  EXPECT_FALSE(LeValorRegistro(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Teste", "Nome", nullptr,
                               reinterpret_cast<BYTE*>(pequeno), sizeof pequeno));
  // Compared by length, because the four bytes have no terminator.
  EXPECT_EQ(std::string(pequeno, 4), "XXXX");

  // A missing value under an existing key and a missing key both give FALSE.
  EXPECT_FALSE(LeValorRegistro(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Teste", "Outro", &tipo,
                               reinterpret_cast<BYTE*>(dados), sizeof dados));
  EXPECT_FALSE(LeValorRegistro(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ausente", "Nome", &tipo,
                               reinterpret_cast<BYTE*>(dados), sizeof dados));
}

}  // namespace
