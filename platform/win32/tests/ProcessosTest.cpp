/*
 * Starts programs through WinExec and ShellExecuteExA and checks both the result code and the
 * arguments that arrive. The fixture places copies of a recording program below the drive root and
 * in a module folder; a started copy reports its arguments, which Espera collects for comparison.
 */
#include "win32/Processos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ArgumentosRecebidos.h"
#include "PastaTemporaria.h"
#include "win32/LastError.h"

namespace {

namespace fs = std::filesystem;

class ProcessosTest : public ::testing::Test {
 protected:
  // The list is separated by colons, and its first folder is not created by the fixture, so the
  // search has to go on to the second.
  ProcessosTest() : modulos_("TRAVESSOL_MODULOS", (pasta_.Caminho() + "/vazia:" + pasta_.Caminho() + "/modulos").c_str())
  {
    ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/Apps/PQ/Mirdosa");
    ArgumentosRecebidos::CopiaPrograma(pasta_.Caminho() + "/modulos/Tesquel.exe");
    // Made executable but holding plain text, so the start fails on its content and not on
    // permissions: this is the ERROR_BAD_FORMAT case.
    pasta_.CriaArquivo("c/Apps/PQ/texto.exe", "não é um programa");
    ::chmod((pasta_.Raiz() + "/c/Apps/PQ/texto.exe").c_str(), 0755);
  }

  // Declared first because the other members use its path while they are built; being destroyed
  // last, the folder outlives them.
  PastaTemporaria pasta_;
  VariavelAmbiente modulos_;
  ArgumentosRecebidos recebidos_{pasta_.Caminho()};
};

TEST_F(ProcessosTest, WinExecPassaOsArgumentosSemShell)
{
  // Letter case differs from the folders on disk. The semicolon and $HOME must arrive as written,
  // since a shell would split the line or expand them.
  EXPECT_EQ(WinExec("c:\\apps\\pq\\MIRDOSA.EXE -EC:\\Rel\\x;rm.txt \"dois nomes\" $HOME", SW_SHOWNORMAL),
            WINEXEC_SUCESSO);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-EC:\\Rel\\x;rm.txt", "dois nomes", "$HOME"}));
}

TEST_F(ProcessosTest, NomeSimplesEAchadoNasPastasDeModulos)
{
  // "Tesquel.exe" exists with its extension only; "mirdosa.exe" is not in the module folders.
  EXPECT_EQ(WinExec("tesquel.exe -pipe:1", SW_SHOWNORMAL), WINEXEC_SUCESSO);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-pipe:1"}));
  EXPECT_EQ(WinExec("Mirdosa.exe", SW_SHOWNORMAL), ERROR_FILE_NOT_FOUND);
}

struct CasoResultado {
  const char* linha;
  UINT resultado;
};

class ResultadoWinExecTest : public ProcessosTest, public ::testing::WithParamInterface<CasoResultado> {};

TEST_P(ResultadoWinExecTest, DaOCodigoDoWindows)
{
  EXPECT_EQ(WinExec(GetParam().linha, SW_SHOWNORMAL), GetParam().resultado) << GetParam().linha;
}

// A missing file in an existing folder and a missing folder give different codes, and a network
// path counts as a path not found.
INSTANTIATE_TEST_SUITE_P(Casos, ResultadoWinExecTest,
                         ::testing::Values(CasoResultado{"", ERROR_FILE_NOT_FOUND},
                                           CasoResultado{"C:\\Apps\\PQ\\Falta.exe", ERROR_FILE_NOT_FOUND},
                                           CasoResultado{"C:\\Nada\\Prog.exe -x", ERROR_PATH_NOT_FOUND},
                                           CasoResultado{"C:\\Apps\\PQ\\texto.exe", ERROR_BAD_FORMAT},
                                           CasoResultado{"\\\\servidor\\x\\p.exe", ERROR_PATH_NOT_FOUND}));

TEST_F(ProcessosTest, ShellExecuteExARecebeOsParametrosSeparados)
{
  SHELLEXECUTEINFOA info;
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = "C:\\Apps\\PQ\\Mirdosa.exe";
  // Quotes in the middle of a word join its parts: -E"Empresa Um" arrives as the single argument
  // "-EEmpresa Um".
  info.lpParameters = "-E\"Empresa Um\" -U1";
  info.nShow = SW_SHOWNORMAL;
  ASSERT_EQ(ShellExecuteExA(&info), TRUE);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-EEmpresa Um", "-U1"}));
}

TEST_F(ProcessosTest, ShellExecuteExAFalhaComOErroDoSistema)
{
  SHELLEXECUTEINFOA falta;
  falta.cbSize = sizeof falta;
  falta.lpFile = "C:\\Apps\\PQ\\Falta.exe";
  EXPECT_EQ(ShellExecuteExA(&falta), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // The copy still names the missing file, so this error shows that the size is checked before the
  // file is looked up.
  SHELLEXECUTEINFOA tamanhoErrado = falta;
  tamanhoErrado.cbSize = 60;
  EXPECT_EQ(ShellExecuteExA(&tamanhoErrado), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
