/*
 * Checks the disk helpers against real files in a temporary folder that stands for drive C. Each
 * test builds a PastaTemporaria, creates files under "c/...", and hands the matching "C:\..." path
 * to the helper. What the helper did is then seen through its result and the state of the folder.
 */
#include "framework/Disco.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "win32/tests/PastaTemporaria.h"

namespace {

TEST(Disco, PastasEArquivosExistentes) {
  PastaTemporaria pasta;
  // Stored in mixed case, so the "C:\DADOS\ARQ.TXT" row passes only if the lookup ignores case.
  pasta.CriaArquivo("c/Dados/arq.txt", "x");
  const struct {
    const char* caminho;
    bool ehPasta;
    bool existe;
  } casos[] = {
      {"C:\\Dados", true, true},           {"C:\\Dados\\", true, true},  {"C:\\DADOS\\ARQ.TXT", false, true},
      {"C:\\Dados\\falta.txt", false, false}, {"C:\\Falta\\", false, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caminho);
    EXPECT_EQ(EhPasta(caso.caminho), caso.ehPasta);
    EXPECT_EQ(ExisteArquivo(caso.caminho), caso.existe);
  }
}

TEST(Disco, CriaPastasCriaTodoOCaminho) {
  PastaTemporaria pasta;
  EXPECT_TRUE(CriaPastas("C:\\Novo\\Sub\\Pasta\\"));
  EXPECT_TRUE(EhPasta("C:\\Novo\\Sub\\Pasta"));
  EXPECT_TRUE(CriaPastas("C:\\Novo\\Sub\\Pasta\\"));  // already there
}

TEST(Disco, TestaEscrita) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Rel/existente.txt", "conteudo");
  EXPECT_TRUE(TestaEscrita("C:\\Rel\\"));
  EXPECT_FALSE(pasta.Existe("c/Rel/PQ0001.tmp"));  // the probe is removed
  EXPECT_TRUE(TestaEscrita("C:\\Rel\\existente.txt"));
  EXPECT_EQ(pasta.LeArquivo("c/Rel/existente.txt"), "conteudo");
  EXPECT_FALSE(TestaEscrita("C:\\Rel\\falta.txt"));
  // Testing a missing file must fail without creating it.
  EXPECT_FALSE(pasta.Existe("c/Rel/falta.txt"));
  EXPECT_FALSE(TestaEscrita("C:\\Falta\\"));
  EXPECT_FALSE(TestaEscrita(nullptr));
}

TEST(Disco, TestaEscritaNaoApagaArquivoDeTesteAlheio) {
  // A "PQ0001.tmp" already in the folder is someone else's: it stays, intact.
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Rel/PQ0001.tmp", "alheio");
  EXPECT_TRUE(TestaEscrita("C:\\Rel\\"));
  EXPECT_EQ(pasta.LeArquivo("c/Rel/PQ0001.tmp"), "alheio");
}

TEST(Disco, TestaEscritaEmPastaSomenteLeitura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Leitura/arq.txt", "x");
  const std::string linux = pasta.Raiz() + "/c/Leitura";
  // Mode 0555 takes away the right to add entries, which the folder test needs.
  ASSERT_EQ(chmod(linux.c_str(), 0555), 0);
  EXPECT_FALSE(TestaEscrita("C:\\Leitura\\"));
  // Write permission is put back so that the folder's contents can be deleted.
  chmod(linux.c_str(), 0755);
}

}  // namespace
