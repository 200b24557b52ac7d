/*
 * Checks where the sockets' folder is and which folders are accepted. PastaDosSockets chooses the
 * path from the environment, and CaminhoSocketDaClasse creates that folder when needed, verifies
 * it and adds the class's file name.
 */
#include "com/PastaSockets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "win32/tests/PastaTemporaria.h"

namespace {

TEST(PastaSockets, AmbienteEscolheAPasta)
{
  {
    // With both variables set this one wins, and its value is used as it stands, with no subfolder
    // added.
    VariavelAmbiente sockets("TRAVESSOL_SOCKETS", "/x/sockets");
    VariavelAmbiente execucao("XDG_RUNTIME_DIR", "/run/user/7");
    EXPECT_EQ(PastaDosSockets(), "/x/sockets");
  }
  {
    VariavelAmbiente sockets("TRAVESSOL_SOCKETS", nullptr);
    VariavelAmbiente execucao("XDG_RUNTIME_DIR", "/run/user/7");
    EXPECT_EQ(PastaDosSockets(), "/run/user/7/travessol");
  }
  VariavelAmbiente sockets("TRAVESSOL_SOCKETS", nullptr);
  VariavelAmbiente execucao("XDG_RUNTIME_DIR", nullptr);
  // The user id in the name keeps the folders of different users apart in the shared /tmp.
  EXPECT_EQ(PastaDosSockets(), "/tmp/travessol-" + std::to_string(::geteuid()));
}

TEST(PastaSockets, PastaECriadaPrivadaESoUmaPastaPrivadaEAceita)
{
  PastaTemporaria temporaria;
  const std::string pasta = temporaria.Caminho() + "/sockets";
  VariavelAmbiente sockets("TRAVESSOL_SOCKETS", pasta.c_str());

  std::string caminho;
  // The folder does not exist yet; this call makes it, with mode 0700.
  ASSERT_EQ(CaminhoSocketDaClasse(GUID_NULL, caminho), S_OK);
  EXPECT_EQ(caminho, pasta + "/{00000000-0000-0000-0000-000000000000}.sock");
  struct stat estado {};
  ASSERT_EQ(::stat(pasta.c_str(), &estado), 0);
  EXPECT_EQ(estado.st_mode & 0777, 0700u);

  ASSERT_EQ(::chmod(pasta.c_str(), 0750), 0);  // the group may enter
  EXPECT_EQ(CaminhoSocketDaClasse(GUID_NULL, caminho), E_ACCESSDENIED);

  std::filesystem::remove(pasta);
  // The link's target is itself a private folder, so a check that followed the link would accept
  // it. The refusal has to come from the link.
  std::filesystem::create_directory(temporaria.Caminho() + "/alvo");
  ::chmod((temporaria.Caminho() + "/alvo").c_str(), 0700);
  std::filesystem::create_directory_symlink(temporaria.Caminho() + "/alvo", pasta);  // a link is not taken
  EXPECT_EQ(CaminhoSocketDaClasse(GUID_NULL, caminho), E_ACCESSDENIED);

  std::filesystem::remove(pasta);
  temporaria.CriaArquivo("../sockets", "nao e pasta");
  EXPECT_EQ(CaminhoSocketDaClasse(GUID_NULL, caminho), E_ACCESSDENIED);
}

}  // namespace
