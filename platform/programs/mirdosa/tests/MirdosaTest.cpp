/*
 * Tests the viewer at two levels: the command line and the path rule by direct calls, the rest by
 * running the built program as a child process. The fixture registers "C:\Rel" in a temporary
 * registry and puts a report there; Executa starts the program, waits for it and returns its exit
 * status and both outputs. The tests then compare these and the page found on disk. The last test
 * fills the server's store first, so that the report comes from there.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ComandoMirdosa.h"
#include "RelatorioMirdosa.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

// POSIX leaves this declaration to the program; Executa passes it on so that the child runs in the
// same environment as the test.
extern char** environ;

namespace {

TEST(LeComandoMirdosa, ArquivoDepoisDeMenosE) {
  const struct {
    std::vector<std::string> argumentos;
    std::string arquivo;
    bool valido;
  } casos[] = {
      {{"-ESCB7QK1.tmp", "-TV"}, "SCB7QK1.tmp", true},
      {{"-EC:\\Rel Fin\\SCB1.tmp", "-TV"}, "C:\\Rel Fin\\SCB1.tmp", true},
      {{"-TV", "-ESCB1.tmp"}, "SCB1.tmp", true},
      {{"-ESCB1.tmp"}, "SCB1.tmp", true},
      {{"-TV"}, "", false},
      {{"-E", "-TV"}, "", false},
      {{}, "", false},
      {{"-ESCB1.tmp", "-EOutro.tmp"}, "", false},
      {{"-ESCB1.tmp", "SCB1.tmp"}, "", false},
  };
  // The name is compared only for valid lines: after "-ESCB1.tmp -EOutro.tmp" the result carries
  // an error but still holds the first name.
  for (const auto& caso : casos) {
    const ComandoMirdosa comando = LeComandoMirdosa(caso.argumentos);
    EXPECT_EQ(comando.erro.empty(), caso.valido) << comando.erro;
    if (caso.valido) {
      EXPECT_EQ(comando.arquivo, caso.arquivo);
    }
  }
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure
// therefore ends only this helper, not the test that called it.
void GravaPastaRelatorios(const char* pasta) {
  HKEY chave = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave), ERROR_SUCCESS);
  // The size counts the terminating null: "C:\Rel" is stored as 7 bytes.
  ASSERT_EQ(RegSetValueExA(chave, "Relatorios", 0, REG_SZ, reinterpret_cast<const BYTE*>(pasta),
                           static_cast<DWORD>(std::strlen(pasta) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(chave);
}

TEST(CaminhoRelatorio, NomeSemPastaVaiParaAPastaDeRelatorios) {
  TemporaryRegistry registro;
  EXPECT_EQ(CaminhoRelatorio("SCB1.tmp"), "SCB1.tmp") << "no folder configured: the current one";
  GravaPastaRelatorios("C:\\Rel");
  EXPECT_EQ(CaminhoRelatorio("SCB1.tmp"), "C:\\Rel\\SCB1.tmp");
  // A folder registered with its backslash must give the same path as one without it, not a
  // doubled separator.
  GravaPastaRelatorios("C:\\Rel\\");
  EXPECT_EQ(CaminhoRelatorio("SCB1.tmp"), "C:\\Rel\\SCB1.tmp");
  EXPECT_EQ(CaminhoRelatorio("D:\\Outra\\SCB1.tmp"), "D:\\Outra\\SCB1.tmp");
  EXPECT_EQ(CaminhoRelatorio("C:SCB1.tmp"), "C:SCB1.tmp");
}

struct Execucao {
  // Stays -1 when the child did not start or did not end by itself, a value no exit status (0 to
  // 255) can be mistaken for.
  int saida = -1;
  std::string stdoutTexto;
  std::string stderrTexto;
};

// Gives an empty text when the file cannot be opened, so a missing page shows up as a failed
// search in the tests. Binary mode keeps the bytes as written.
std::string Le(const std::string& caminho) {
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  return conteudo.str();
}

// Runs the built program with these arguments, its output caught in files
// of `pasta`.
Execucao Executa(const std::string& pasta, const std::vector<std::string>& argumentos) {
  // The program's own name comes first, as argv[0]. The pointers collected below point into these
  // strings, so the vector must be complete before they are taken and must outlive the spawn.
  std::vector<std::string> todos{MIRDOSA};
  todos.insert(todos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (std::string& argumento : todos) argv.push_back(argumento.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  const std::string saida = pasta + "/stdout.txt";
  const std::string erros = pasta + "/stderr.txt";
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // Truncating matters when a test runs the program twice in one folder: the second run must not
  // show leftovers of the first.
  posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&acoes, 2, erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t filho = 0;
  Execucao execucao;
  const int iniciado = posix_spawn(&filho, MIRDOSA, &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  // posix_spawn returns the error number itself instead of setting errno.
  if (iniciado != 0) {
    ADD_FAILURE() << "posix_spawn: " << iniciado;
    return execucao;
  }
  int estado = 0;
  // Waiting comes before reading the two files, since their text is complete only once the child
  // has ended. A child killed by a signal leaves saida at -1.
  if (waitpid(filho, &estado, 0) == filho && WIFEXITED(estado)) execucao.saida = WEXITSTATUS(estado);
  execucao.stdoutTexto = Le(saida);
  execucao.stderrTexto = Le(erros);
  return execucao;
}

// A reports folder "C:\Rel\" registered, with one small report in it.
class MirdosaTest : public ::testing::Test {
 protected:
  MirdosaTest() {
    // The members are built before this body runs, so the value goes into the temporary registry.
    GravaPastaRelatorios("C:\\Rel");
    pasta_.CriaArquivo("c/Rel/SCB7QK1.tmp",
                       "*T|Saldo de Contas Banc\xE1rias\r\n*C|Conta|20\r\n*C|Saldo|10|D\r\nD|||\r\n"
                       "D|Banco Um|1.234,56|\r\n");
  }

  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
};

TEST_F(MirdosaTest, NomeSemPastaGeraAPaginaAoLado) {
  const Execucao execucao = Executa(pasta_.Caminho(), {"-ESCB7QK1.tmp", "-TV"});
  EXPECT_EQ(execucao.saida, 0) << execucao.stderrTexto;
  const std::string html = pasta_.Raiz() + "/c/Rel/SCB7QK1.tmp.html";
  EXPECT_EQ(execucao.stdoutTexto, "Mirdosa, p\xC3\xA1gina: " + html + "\n");
  ASSERT_TRUE(std::filesystem::exists(html));
  const std::string pagina = Le(html);
  EXPECT_NE(pagina.find("Saldo de Contas Banc\xC3\xA1rias"), std::string::npos) << "the title, in UTF-8";
  EXPECT_NE(pagina.find("Banco Um"), std::string::npos);
  EXPECT_NE(pagina.find("1.234,56"), std::string::npos);
}

// The page was written through whatever stood under its name: a hard link
// had its target overwritten.
TEST_F(MirdosaTest, PaginaSubstituiLinkFisicoSemTocarOAlvo) {
  pasta_.CriaArquivo("c/alvo.html", "intacto");
  // Both names now stand for the same file, so writing the page in place would change alvo.html as
  // well. The page has to arrive as a new file that takes over the name.
  ASSERT_EQ(link((pasta_.Raiz() + "/c/alvo.html").c_str(), (pasta_.Raiz() + "/c/Rel/SCB7QK1.tmp.html").c_str()), 0);
  const Execucao execucao = Executa(pasta_.Caminho(), {"-ESCB7QK1.tmp", "-TV"});
  EXPECT_EQ(execucao.saida, 0) << execucao.stderrTexto;
  EXPECT_EQ(Le(pasta_.Raiz() + "/c/alvo.html"), "intacto");
  EXPECT_NE(Le(pasta_.Raiz() + "/c/Rel/SCB7QK1.tmp.html").find("Banco Um"), std::string::npos);
}

// A writer's mark opening a row (0xF3: a heading or total line) is shown as
// what it marks, a row that stands out, and never as the letter of its byte.
TEST_F(MirdosaTest, MarcaDeDestaqueNaoApareceComoLetra) {
  // The literal is split after \xF3 because a hex escape swallows every hex digit that follows,
  // and the "Da" of "Data" would be read as part of it. Before "Total" no split is needed, as T is
  // not a hex digit.
  pasta_.CriaArquivo("c/Rel/ZRPR2B.tmp",
                     "*T|Baixa por Compensa\xE7\xE3o\r\n*C|Sacado|30\r\n*C|Valor|10|D\r\nD|||\r\n"
                     "D|\xF3" "Data: 30/11/26|||\r\nD|\xF2\xF3tica S\xE3o Jos\xE9|1,00|\r\n"
                     "D|\xF3Total Compensado: 1,00|||\r\n");
  const Execucao execucao = Executa(pasta_.Caminho(), {"-EZRPR2B.tmp", "-TV"});
  ASSERT_EQ(execucao.saida, 0) << execucao.stderrTexto;
  const std::string pagina = Le(pasta_.Raiz() + "/c/Rel/ZRPR2B.tmp.html");
  const std::string o = "\xC3\xB3";  // the letter of byte 0xF3, in UTF-8
  EXPECT_EQ(pagina.find(o + "Data:"), std::string::npos);
  EXPECT_EQ(pagina.find(o + "Total"), std::string::npos);
  EXPECT_NE(pagina.find("<tr class=\"total\"><td class=\"q\">Data: 30/11/26\n"), std::string::npos) << pagina;
  EXPECT_NE(pagina.find("<tr class=\"total\"><td class=\"q\">Total Compensado: 1,00\n"), std::string::npos);
  // After the plain text mark, a letter of those bytes is a letter.
  EXPECT_NE(pagina.find("<td class=\"q\">" + o + "tica S\xC3\xA3o Jos\xC3\xA9<td>"), std::string::npos);
}

TEST_F(MirdosaTest, CaminhoWindowsCompleto) {
  // The path is written in lower case while the folder and file on disk are not; the page must
  // still land beside the file, under the file's own spelling.
  const Execucao execucao = Executa(pasta_.Caminho(), {"-Ec:\\rel\\scb7qk1.tmp", "-TV"});
  EXPECT_EQ(execucao.saida, 0) << execucao.stderrTexto;
  EXPECT_TRUE(std::filesystem::exists(pasta_.Raiz() + "/c/Rel/SCB7QK1.tmp.html"));
}

TEST_F(MirdosaTest, ArquivoAusenteTerminaCom1) {
  const Execucao execucao = Executa(pasta_.Caminho(), {"-EFALTA.tmp", "-TV"});
  EXPECT_EQ(execucao.saida, 1);
  // The message names the full path that was tried, not the bare name from the command line.
  EXPECT_NE(execucao.stderrTexto.find("C:\\Rel\\FALTA.tmp"), std::string::npos) << execucao.stderrTexto;
  EXPECT_TRUE(execucao.stdoutTexto.empty());
}

TEST_F(MirdosaTest, ComandoInvalidoTerminaCom2) {
  // With no "-E" the command line is refused before a file is looked for.
  const Execucao execucao = Executa(pasta_.Caminho(), {"-TV"});
  EXPECT_EQ(execucao.saida, 2);
  EXPECT_FALSE(execucao.stderrTexto.empty());
}

}  // namespace

// A dialog hands its report to the receivables/payables server in pieces and
// starts the viewer with the bare name only; the viewer finds it there.
TEST_F(MirdosaTest, NomeSemPastaGuardadoPeloServidor) {
  ArmazemTemporario armazem;
  {
    // The inner block ends the life of the writing store before the viewer is started as another
    // process.
    const Armazem gravacao(armazem.Caminho(), ModoArmazem::Gravacao);
    const ArmazemRecPag recPag(gravacao.Db(), "EMPRESA");
    // The pieces are joined as they come: the first ends after a complete line, so the second
    // begins a new one and both read as one report.
    ASSERT_TRUE(recPag.AcrescentaArquivo("ZRPR1A.tmp", "*T|Compensa\xE7\xE3o\r\n*C|T\xEDtulo|20\r\n"));
    ASSERT_TRUE(recPag.AcrescentaArquivo("ZRPR1A.tmp", "D||\r\nD|0310-000123|\r\n"));
  }
  const Execucao execucao = Executa(pasta_.Caminho(), {"-EZRPR1A.tmp", "-TV"});
  EXPECT_EQ(execucao.saida, 0) << execucao.stderrTexto;
  const std::string pagina = Le(pasta_.Raiz() + "/c/Rel/ZRPR1A.tmp.html");
  EXPECT_NE(pagina.find("Compensa\xC3\xA7\xC3\xA3o"), std::string::npos);
  EXPECT_NE(pagina.find("0310-000123"), std::string::npos) << "both pieces, in order";
  EXPECT_FALSE(std::filesystem::exists(pasta_.Raiz() + "/c/Rel/ZRPR1A.tmp"))
      << "only the page goes into the reports folder";

  // The name is in neither place, so the result of the first search stands and the program ends
  // with 1.
  EXPECT_EQ(Executa(pasta_.Caminho(), {"-EOUTRO.tmp", "-TV"}).saida, 1) << "a name the server does not hold";
}
