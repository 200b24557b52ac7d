// Settings files: reading with defaults and cuts, writing that keeps the
// rest of the file, deleting keys and sections, and the texts refused.
#include <gtest/gtest.h>

#include <string>

#include "win32/ArquivosIni.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr char ARQUIVO[] = "C:\\Config\\teste.ini";

class ArquivosIniTest : public ::testing::Test {
protected:
  // Nome stands in both sections, and the blank after Ana is there to be trimmed by the read.
  ArquivosIniTest() { m_pasta.CriaArquivo("c/Config/teste.ini", "[Geral]\r\nNome = Ana \r\nIdade=42\r\n\r\n[Outra]\r\nNome=Bia\r\n"); }

  // The default is a text the file does not contain, so a missing key cannot be taken for an empty
  // value.
  static std::string Le(const char* secao, const char* chave, const char* padrao = "<padrao>")
  {
    char valor[64];
    GetPrivateProfileStringA(secao, chave, padrao, valor, sizeof valor, ARQUIVO);
    return valor;
  }
  std::string Conteudo() const { return m_pasta.LeArquivo("c/Config/teste.ini"); }

  PastaTemporaria m_pasta;
};

TEST_F(ArquivosIniTest, LeituraPorSecaoEChaveSemCaixaComPadraoECorte)
{
  const struct {
    const char* secao;
    const char* chave;
    const char* esperado;
  } casos[] = {
      {"Geral", "Nome", "Ana"}, {"GERAL", "nome", "Ana"},      {"Outra", "Nome", "Bia"},
      {"Geral", "Falta", "<padrao>"}, {"Falta", "Nome", "<padrao>"},
  };
  for (const auto& caso : casos) EXPECT_EQ(Le(caso.secao, caso.chave), caso.esperado) << caso.secao << "/" << caso.chave;
  // Three bytes hold two characters and the terminator: Ana is cut to An and the answer is 2.
  char curto[3];
  EXPECT_EQ(GetPrivateProfileStringA("Geral", "Nome", "", curto, sizeof curto, ARQUIVO), 2u);
  EXPECT_STREQ(curto, "An");
  EXPECT_EQ(GetPrivateProfileIntA("Geral", "Idade", 7, ARQUIVO), 42u);
  // A value that is there but is no number gives 0; the default 7 is for a missing key or file.
  EXPECT_EQ(GetPrivateProfileIntA("Geral", "Nome", 7, ARQUIVO), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("Geral", "Falta", 7, ARQUIVO), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("Geral", "Idade", 7, "C:\\Config\\nao.ini"), 7u);
}

TEST_F(ArquivosIniTest, GravacaoTrocaAcrescentaEApagaSemMexerNoResto)
{
  EXPECT_TRUE(WritePrivateProfileStringA("geral", "IDADE", "43", ARQUIVO));
  EXPECT_TRUE(WritePrivateProfileStringA("Geral", "Cidade", "São Paulo", ARQUIVO));
  EXPECT_TRUE(WritePrivateProfileStringA("Nova", "Chave", "1", ARQUIVO));
  EXPECT_TRUE(WritePrivateProfileStringA("Geral", "Nome", nullptr, ARQUIVO));
  // IDADE is replaced in place and takes the spelling of the call, Cidade goes after the section's
  // last key but before its blank line, and Nova goes to the end. The ã is stored as the single
  // byte E3.
  EXPECT_EQ(Conteudo(), "[Geral]\r\nIDADE=43\r\nCidade=S\xE3o Paulo\r\n\r\n[Outra]\r\nNome=Bia\r\n[Nova]\r\nChave=1\r\n");
  // A null key removes the whole section, where the null value above removed one key.
  EXPECT_TRUE(WritePrivateProfileStringA("Outra", nullptr, nullptr, ARQUIVO));
  EXPECT_EQ(Le("Outra", "Nome"), "<padrao>");
  EXPECT_EQ(Le("Nova", "Chave"), "1");
}

TEST_F(ArquivosIniTest, QuebraDeLinhaEmNomeOuValorERecusadaENadaMuda)
{
  const std::string antes = Conteudo();
  EXPECT_FALSE(WritePrivateProfileStringA("Geral", "Nome", "Ana\r\n[Injetada]", ARQUIVO));
  EXPECT_FALSE(WritePrivateProfileStringA("Geral", "Nome\nX", "1", ARQUIVO));
  EXPECT_FALSE(WritePrivateProfileStringA("Ge]\n[ral", "Nome", "1", ARQUIVO));
  EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ArquivosIniTest, NomeSemPastaFicaNaPastaDoWindows)
{
  // The placeholder file makes the Windows folder exist before the write.
  m_pasta.CriaArquivo("c/Windows/.mantem", "");
  EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "V", "solto.ini"));
  EXPECT_EQ(m_pasta.LeArquivo("c/Windows/solto.ini"), "[S]\r\nK=V\r\n");
}

}  // namespace
