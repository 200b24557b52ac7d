/*
 * Checks the command lines built for the Mirdosa viewer and then its actual start. The first test
 * compares texts only and splits them back into arguments. The others use the fixture, which maps
 * a temporary folder to drive C:, registers the product folder and puts a program there that
 * records its arguments, so what the viewer would receive can be compared.
 */
#include "framework/Visualizador.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "win32/LinhaComando.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/ArgumentosRecebidos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

TEST(ComandoVisualizador, AsDuasFormas) {
  const struct {
    const char* pasta;
    const char* arquivo;
    const char* completo;     // "%sMirdosa.exe -E%s -TV"
    const char* peloNome;     // "%s%s %s%s %s"
  } casos[] = {
      {"C:\\Apps\\PQ\\", "C:\\Rel\\SCB7QK1.tmp", "C:\\Apps\\PQ\\Mirdosa.exe -EC:\\Rel\\SCB7QK1.tmp -TV",
       "C:\\Apps\\PQ\\Mirdosa.exe  -EC:\\Rel\\SCB7QK1.tmp -TV"},
      {"", "SCB7QK1.tmp", "Mirdosa.exe -ESCB7QK1.tmp -TV", "Mirdosa.exe  -ESCB7QK1.tmp -TV"},
      // Blanks: quoted, so that the folder does not run another program.
      {"C:\\Meus Apps\\PQ\\", "C:\\Rel Finan\\SCB1.tmp",
       "\"C:\\Meus Apps\\PQ\\Mirdosa.exe\" -E\"C:\\Rel Finan\\SCB1.tmp\" -TV",
       "\"C:\\Meus Apps\\PQ\\Mirdosa.exe\"  -E\"C:\\Rel Finan\\SCB1.tmp\" -TV"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ComandoVisualizador(caso.pasta, caso.arquivo), caso.completo);
    EXPECT_EQ(ComandoVisualizadorPeloNome(caso.pasta, caso.arquivo), caso.peloNome);
    // Splitting must give back three arguments without quotes, even for a folder with blanks;
    // unquoted, "C:\Meus Apps" would break into two. The two blanks in the second form must not
    // yield an empty argument.
    const std::vector<std::string> esperado{std::string(caso.pasta) + "Mirdosa.exe", std::string("-E") + caso.arquivo,
                                            "-TV"};
    EXPECT_EQ(DivideLinhaComando(ComandoVisualizador(caso.pasta, caso.arquivo).Texto()), esperado);
    EXPECT_EQ(DivideLinhaComando(ComandoVisualizadorPeloNome(caso.pasta, caso.arquivo).Texto()), esperado);
  }
}

// The argument-recording program installed as the viewer in the folder
// registered for product PQ.
class VisualizadorTest : public ::testing::Test {
 protected:
  // The two parameters must name the same folder in two notations: "Apps/PQ" lies under the c
  // folder of the temporary root, and "C:\Apps\PQ" is what the registry holds.
  void InstalaVisualizador(const std::string& pastaLinux, const char* pastaWindows) {
    ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/" + pastaLinux + "/Mirdosa");
    ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path",
                                            pastaWindows),
              ERROR_SUCCESS);
  }

  // Must stay ahead of recebidos_, which is built from its path: members are constructed in the
  // order they are declared.
  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  RoteiroMensagens mensagens_;
  ArgumentosRecebidos recebidos_{pasta_.Caminho()};
};

TEST_F(VisualizadorTest, IniciaOVisualizadorComOArquivo) {
  InstalaVisualizador("Apps/PQ", "C:\\Apps\\PQ");
  // Results of 32 and above mean that the program was started; lower ones are error codes.
  EXPECT_GE(ExecutaVisualizador("C:\\Rel\\SCB7QK1.tmp"), 32u);
  // The program runs as a separate process, so its arguments have to be waited for.
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-EC:\\Rel\\SCB7QK1.tmp", "-TV"}));
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

TEST_F(VisualizadorTest, IniciaPeloNomeNumaPastaComEspacos) {
  // This folder has a blank and a closing backslash, so the start works only if the program path
  // is quoted and the backslash is not doubled.
  InstalaVisualizador("Meus Apps/PQ", "C:\\Meus Apps\\PQ\\");
  EXPECT_GE(ExecutaVisualizadorPeloNome("TSCB7QK2.tmp"), 32u);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-ETSCB7QK2.tmp", "-TV"}));
}

TEST_F(VisualizadorTest, VisualizadorAusenteMostraAMensagem) {
  // Registers the folder by hand, because InstalaVisualizador would also copy the program that has
  // to be absent here.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path",
                                          "C:\\Apps\\PQ"),
            ERROR_SUCCESS);
  std::filesystem::create_directories(pasta_.Raiz() + "/c/Apps/PQ");
  // 2 is the system code for a file not found, and the user sees exactly one message.
  EXPECT_EQ(ExecutaVisualizador("C:\\Rel\\SCB7QK1.tmp"), 2u);
  ASSERT_EQ(mensagens_.Mostradas().size(), 1u);
  EXPECT_EQ(mensagens_.Mostradas()[0].texto, "Nome do executável inválido.");
}

}  // namespace
