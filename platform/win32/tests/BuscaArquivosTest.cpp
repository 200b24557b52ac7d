/*
 * Checks file searches by mask against a real temporary folder tree, where the path "C:\Apps" is
 * served from "c/Apps" under the temporary root. The fixture builds the tree before each test, and
 * a search then runs from _findfirst through _findnext to _findclose. The table cases compare
 * whole lists of names, while the other tests look at the data of one file and at the use of a
 * closed handle.
 */
#include "win32/BuscaArquivos.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "PastaTemporaria.h"

namespace {

// Every name the search of `mascara` gives, in order; empty when it fails.
std::vector<std::string> Nomes(const char* mascara)
{
  std::vector<std::string> nomes;
  _finddata_t dados;
  const std::intptr_t busca = _findfirst(mascara, &dados);
  if (busca == -1)
    return nomes;
  // _findfirst has already filled in the first match, so it is stored before _findnext is asked
  // for another.
  do
    nomes.emplace_back(dados.name);
  while (_findnext(busca, &dados) == 0);
  EXPECT_EQ(_findclose(busca), 0);
  return nomes;
}

class BuscaArquivosTest : public ::testing::Test {
 protected:
  BuscaArquivosTest()
  {
    // The five bytes of content are what DadosDoArquivo expects as the size.
    pasta_.CriaArquivo("c/Apps/YH/Fobrina.EXE", "12345");
    pasta_.CriaArquivo("c/Apps/YH/leia", "");
    pasta_.CriaArquivo("c/Apps/YH/b.txt", "");
    std::filesystem::create_directories(pasta_.Raiz() + "/c/Apps/Vazia");
  }
  PastaTemporaria pasta_;
};

struct CasoMascara {
  const char* mascara;
  std::vector<std::string> nomes;
};

class MascaraTest : public BuscaArquivosTest, public ::testing::WithParamInterface<CasoMascara> {};

TEST_P(MascaraTest, DaOsNomesQueCasam) { EXPECT_EQ(Nomes(GetParam().mascara), GetParam().nomes) << GetParam().mascara; }

// "*.*" also gives "leia", which has no dot, and the order ignores case: b.txt comes before
// Fobrina.EXE.
INSTANTIATE_TEST_SUITE_P(
    Casos, MascaraTest,
    ::testing::Values(CasoMascara{"C:\\Apps\\YH\\*.*", {".", "..", "b.txt", "Fobrina.EXE", "leia"}},
                      CasoMascara{"c:\\apps\\yh\\fobrina.exe", {"Fobrina.EXE"}},
                      CasoMascara{"C:\\Apps\\YH\\*.exe", {"Fobrina.EXE"}},
                      CasoMascara{"C:\\Apps\\YH\\?.txt", {"b.txt"}},
                      CasoMascara{"C:\\Apps\\YH\\x*", {}},
                      CasoMascara{"C:\\Apps\\Vazia\\*.*", {".", ".."}},
                      CasoMascara{"C:\\Falta\\*.*", {}}));

TEST_F(BuscaArquivosTest, DadosDoArquivo)
{
  _finddata_t dados;
  const std::intptr_t busca = _findfirst("C:\\Apps\\YH\\FOBRINA.EXE", &dados);
  ASSERT_NE(busca, -1);
  EXPECT_EQ(dados.size, 5u);
  EXPECT_EQ(dados.attrib & _A_SUBDIR, 0u);
  EXPECT_EQ(_findnext(busca, &dados), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_findclose(busca), 0);
}

TEST_F(BuscaArquivosTest, HandleFechadoOuDesconhecidoNaoQuebra)
{
  _finddata_t dados;
  const std::intptr_t busca = _findfirst("C:\\Apps\\YH\\*.*", &dados);
  ASSERT_EQ(_findclose(busca), 0);
  EXPECT_EQ(_findnext(busca, &dados), -1);
  // A closed handle gives EINVAL, unlike the ENOENT of a search that ran out of matches.
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_findclose(busca), -1);
}

}  // namespace
