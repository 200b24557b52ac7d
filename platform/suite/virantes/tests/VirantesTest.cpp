/*
 * Loads the library by name through BibliotecaCarregada and calls its entries as a client would,
 * then compares the calls and answers with the script. The fixture gives each test its own
 * RoteiroVirantes, so no answer or recorded call passes from one test to the next.
 */
#include "virantes/Virantes.h"

#include <gtest/gtest.h>

#include "win32/Bibliotecas.h"

namespace {

class VirantesTest : public ::testing::Test {
 protected:
  VirantesTest() { RegistraVirantes(); }
  RoteiroVirantes roteiro_;
};

TEST_F(VirantesTest, EntradasRecebemOsArgumentosEDaoARespostaDoRoteiro)
{
  roteiro_.Responde(3);
  // The case differs from NOME_VIRANTES on purpose: the load has to succeed regardless of case.
  const BibliotecaCarregada dll("virantes.DLL");
  ASSERT_NE(dll.Modulo(), nullptr);
  auto* cfrt = dll.Entrada<FazImportacaoCFRT_t>("FazImportacaoCFRT");
  auto* municipios = dll.Entrada<FazImportacaoMunicipios_t>("FazImportacaoMunicipios");
  ASSERT_NE(cfrt, nullptr);
  ASSERT_NE(municipios, nullptr);
  // 70000 does not fit in 16 bits, so this also shows that the session arrives whole.
  EXPECT_EQ(cfrt('F', CString("EMPRESA"), 12, 70000), 3);
  EXPECT_EQ(municipios(CString("OUTRA"), 1, -1), 3);
  EXPECT_EQ(roteiro_.Chamadas(), (std::vector<ChamadaVirantes>{{"FazImportacaoCFRT", 'F', "EMPRESA", 12, 70000},
                                                                 {"FazImportacaoMunicipios", 0, "OUTRA", 1, -1}}));
}

TEST_F(VirantesTest, AusenteOuSemEntrada)
{
  roteiro_.SemEntrada("FazImportacaoMunicipios");
  {
    const BibliotecaCarregada dll("Virantes.dll");
    ASSERT_NE(dll.Modulo(), nullptr);
    EXPECT_NE(dll.Entrada<FazImportacaoCFRT_t>("FazImportacaoCFRT"), nullptr);
    EXPECT_EQ(dll.Entrada<FazImportacaoMunicipios_t>("FazImportacaoMunicipios"), nullptr);
  }
  // The earlier dll object has left its scope by now, and absence is tested with a new load.
  roteiro_.Ausente();
  EXPECT_EQ(BibliotecaCarregada("Virantes.dll").Modulo(), nullptr);
}

}  // namespace
