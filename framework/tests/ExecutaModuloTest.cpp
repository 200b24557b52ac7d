/*
 * Tests the launching of other programs, the search for a module's files, the transaction lookups
 * and the import calls into virantes.dll. Launches run a real program that records its arguments,
 * while message boxes are captured by RoteiroMensagens instead of being shown. The registry and
 * drive C are temporary, but the current drive, the window list and the transaction table belong
 * to the whole process, so tests that change them put them back.
 */
#include "framework/ExecutaModulo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "mfc/CWinThread.h"
#include "virantes/Virantes.h"
#include "win32/Janelas.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/Unidade.h"
#include "win32/tests/ArgumentosRecebidos.h"
#include "win32/tests/PastaTemporaria.h"
#include "win32/tests/ProcessoFilho.h"

namespace {

// The drive root with "C:\Apps\YH\" registered as the folder of module YH,
// the argument-recording program at "C:\Apps\PQ\Mirdosa", and the message
// boxes scripted.
class ExecutaModuloTest : public ::testing::Test {
 protected:
  ExecutaModuloTest()
  {
    ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/Apps/PQ/Mirdosa");
    // Plain text with the execute bit set: the launch must fail because of the contents, result
    // 11, and not for lack of permission.
    pasta_.CriaArquivo("c/Apps/PQ/texto.exe", "não é um programa");
    ::chmod((pasta_.Raiz() + "/c/Apps/PQ/texto.exe").c_str(), 0755);
    std::filesystem::create_directories(pasta_.Raiz() + "/c/Apps/YH");
    // Only YH gets a registered folder in this fixture; the file search relies on that for its
    // negative cases.
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Contábil", "Path",
                                            "C:\\Apps\\YH"),
              ERROR_SUCCESS);
  }

  std::vector<std::string> Textos() const
  {
    std::vector<std::string> textos;
    for (const MensagemMostrada& caixa : mensagens_.Mostradas())
      textos.push_back(caixa.texto);
    return textos;
  }

  // Declared before recebidos_, which takes its path while the members are being built.
  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  RoteiroMensagens mensagens_;
  ArgumentosRecebidos recebidos_{pasta_.Caminho()};
};

TEST_F(ExecutaModuloTest, MensagensDeFalha)
{
  // Codes 0, 2, 3 and 11 have a text of their own; 5 and 1 stand for the rest, which share the
  // general message.
  const struct {
    DWORD codigo;
    const char* texto;
  } casos[] = {{0, "Falta memória para executar este módulo."},
               {2, "Nome do executável inválido."},
               {3, "Caminho do executável inválido."},
               {11, "O módulo a ser executado é inválido."},
               {5, "Não foi possível executar este módulo."},
               {1, "Não foi possível executar este módulo."}};
  for (const auto& caso : casos)
    MostraErroExecucao(caso.codigo);
  const std::vector<MensagemMostrada> caixas = mensagens_.Mostradas();
  // The counts must match before the boxes are paired with the cases by index.
  ASSERT_EQ(caixas.size(), std::size(casos));
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    EXPECT_EQ(caixas[i].texto, casos[i].texto) << casos[i].codigo;
    // The mask keeps only the button bits, so the icon may differ without failing the test.
    EXPECT_EQ(caixas[i].estilo & MB_TYPEMASK, MB_OK);
  }
}

TEST_F(ExecutaModuloTest, ExecutaModuloDaOResultadoEMostraAFalha)
{
  const struct {
    const char* comando;
    UINT resultado;
    // A missing file in an existing folder gives 2, while a missing folder gives 3. An empty
    // command counts as a missing file.
    const char* mensagem;  // null: none
  } casos[] = {{"C:\\Apps\\PQ\\Falta.exe", 2, "Nome do executável inválido."},
               {"C:\\Nada\\Prog.exe -x", 3, "Caminho do executável inválido."},
               {"C:\\Apps\\PQ\\texto.exe", 11, "O módulo a ser executado é inválido."},
               {"", 2, "Nome do executável inválido."}};
  for (const auto& caso : casos) {
    // A script for each case, so that exactly one box is expected every time instead of a growing
    // total.
    RoteiroMensagens mensagens;
    EXPECT_EQ(ExecutaModulo(caso.comando), caso.resultado) << caso.comando;
    ASSERT_EQ(mensagens.Mostradas().size(), 1u) << caso.comando;
    EXPECT_EQ(mensagens.Mostradas()[0].texto, caso.mensagem);
  }
}

TEST_F(ExecutaModuloTest, ExecutaModuloIniciaSemMensagemERestauraAUnidade)
{
  // Drives count from 1 for A, so 4 is D. The program lies on C, which makes a drive left changed
  // by the launch visible in the next check.
  ASSERT_EQ(_chdrive(4), 0);
  // Results of 32 and up mean the program started, as with WinExec. The path is in lower case and
  // ends in ".exe" although the file is "Apps/PQ/Mirdosa", and the quoted argument has to arrive
  // as one piece without its quotes.
  EXPECT_GE(ExecutaModulo("c:\\apps\\pq\\Mirdosa.exe -E\"C:\\Rel\\saldo 1.txt\" -TV"), 32u);
  EXPECT_EQ(_getdrive(), 4);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-EC:\\Rel\\saldo 1.txt", "-TV"}));
  EXPECT_TRUE(mensagens_.Mostradas().empty());
  // Back to C, because the current drive is shared with the tests that follow.
  _chdrive(3);
}

TEST_F(ExecutaModuloTest, ExecutaProgramaPassaOsParametros)
{
  // Success is 1 here, not a value of 32 or more as in ExecutaModulo. Program and parameters are
  // passed apart, and the quotes still group "EMPRESA UM" into one argument.
  EXPECT_EQ(ExecutaPrograma("C:\\Apps\\PQ\\Mirdosa.exe", "-E\"EMPRESA UM\" -U7 -L12 00001", FALSE), 1u);
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-EEMPRESA UM", "-U7", "-L12", "00001"}));
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

TEST_F(ExecutaModuloTest, ExecutaProgramaArquivoAusente)
{
  // The launch error code comes back unchanged and its message is still shown.
  EXPECT_EQ(ExecutaPrograma("C:\\Apps\\PQ\\Falta.exe", "", TRUE), 2u);
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Nome do executável inválido."}));
}

TEST_F(ExecutaModuloTest, ExecutaProgramaTrazParaFrenteOQueJaRoda)
{
  // The running copy is called Prog but lies outside C:\Apps, so the match with "C:\Apps\Prog.exe"
  // cannot rest on the full path.
  const std::string copia = pasta_.Caminho() + "/Prog";
  std::filesystem::copy_file("/bin/sleep", copia);
  // Sleeps for 30 seconds, well past the 2 seconds or so that the loop below can wait.
  ProcessoFilho rodando({copia, "30"});
  // Begins minimized so that the test can see the window being restored as well as brought to the
  // front.
  const HWND janela = RegistraJanelaTopo({.processo = rodando.Id(), .titulo = "Prog", .minimizada = true});
  // The path's own program would record its arguments if it were started.
  ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/Apps/Prog");
  // Up to 100 tries, 20 ms apart. Each one must report success, whether or not the window has come
  // forward yet.
  for (int tentativa = 0; tentativa < 100 && GetForegroundWindow() != janela; ++tentativa) {
    EXPECT_EQ(ExecutaPrograma("C:\\Apps\\Prog.exe", "-x", TRUE), 1u);
    if (GetForegroundWindow() != janela)  // the child may not be running yet
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(GetForegroundWindow(), janela);
  EXPECT_FALSE(IsIconic(janela));
  EXPECT_FALSE(std::filesystem::exists(pasta_.Caminho() + "/argumentos.txt"));
  // The window list is shared by the process, so the entry must not outlive the test.
  RemoveJanelaTopo(janela);
}

TEST_F(ExecutaModuloTest, ExistemArquivos)
{
  // Runs before the file is created: an empty folder must give false even though the search sees
  // its "." and ".." entries.
  EXPECT_FALSE(ExistemArquivos("YH", nullptr)) << "only . and ..";
  pasta_.CriaArquivo("c/Apps/YH/Fobrina.EXE", "");
  const struct {
    const char* modulo;
    const char* mascara;
    bool existe;
  } casos[] = {{"YH", nullptr, true},        {"YH", "", true},         {"YH", "fobrina.exe", true},
               {"yh", "*.exe", true},        {"YH", "outro.exe", false}, {"ZR", "*.*", false},
               {"PQ", "Mirdosa", false}};
  for (const auto& caso : casos)
    EXPECT_EQ(ExistemArquivos(caso.modulo, caso.mascara), caso.existe)
        << caso.modulo << " " << (caso.mascara ? caso.mascara : "null");
}

TEST_F(ExecutaModuloTest, ExistemArquivosNaoMudaODiretorioCorrente)
{
  // The search used to leave the whole process in the module's folder.
  pasta_.CriaArquivo("c/Apps/YH/Fobrina.EXE", "");
  const std::filesystem::path antes = std::filesystem::current_path();
  EXPECT_TRUE(ExistemArquivos("YH", "fobrina.exe"));
  EXPECT_EQ(std::filesystem::current_path(), antes);
}

// Fills the transaction table with codes 3 and 7 for each test and empties it afterwards, as it is
// static and would leak into other tests.
class TransacoesTest : public ::testing::Test {
 protected:
  TransacoesTest()
  {
    CTransacao::DefineTabela({MontaTransacao(3, "Pagamento de Títulos"), MontaTransacao(7, "Recebimento de Títulos")});
  }
  ~TransacoesTest() override { CTransacao::DefineTabela({}); }
};

TEST_F(TransacoesTest, CodigoZeroOuDescricaoVaziaZeramORegistro)
{
  REG_TRANSACAO transacao;
  // Fills the record with a non-zero byte first; otherwise a function that left it alone could
  // pass for one that cleared it.
  const auto suja = [&] { std::memset(&transacao, 0x5A, sizeof transacao); };
  // Looks at every byte, so the unused end of the description must be cleared too, not just its
  // first character.
  const auto zerado = [&] { return std::all_of(reinterpret_cast<const BYTE*>(&transacao),
                                               reinterpret_cast<const BYTE*>(&transacao) + sizeof transacao,
                                               [](BYTE b) { return b == 0; }); };
  suja();
  EXPECT_FALSE(LeTransacao(0, transacao));
  EXPECT_TRUE(zerado());
  suja();
  EXPECT_FALSE(LeTransacaoPelaDescricao("", transacao));
  EXPECT_TRUE(zerado());
  suja();
  EXPECT_FALSE(LeTransacaoPelaDescricao(nullptr, transacao));
  EXPECT_TRUE(zerado());
}

TEST_F(TransacoesTest, LeiturasPelaBiblioteca)
{
  REG_TRANSACAO transacao;
  ASSERT_TRUE(LeTransacao(7, transacao));
  EXPECT_STREQ(transacao.descricao, "Recebimento de Títulos");
  ASSERT_TRUE(LeTransacaoPelaDescricao("Pagamento de Títulos", transacao));
  EXPECT_EQ(transacao.codigo, 3);
  EXPECT_FALSE(LeTransacao(4, transacao));

  WORD quantidade = 0;
  EXPECT_TRUE(LeQuantidadeTransacoes(quantidade));
  EXPECT_EQ(quantidade, 2);
  // A caller's array smaller than the table is not overrun.
  REG_TRANSACAO uma[2];
  std::memset(uma, 0x5A, sizeof uma);
  EXPECT_TRUE(LeTransacoes(1, uma));
  EXPECT_EQ(uma[0].codigo, 3);
  // The second record keeps its fill: 0x5A in both bytes of the code reads as 0x5A5A, which shows
  // that a limit of 1 wrote one record.
  EXPECT_EQ(uma[1].codigo, 0x5A5A);

  CTransacao::DefineTabela({});
  EXPECT_FALSE(LeQuantidadeTransacoes(quantidade));
  EXPECT_EQ(quantidade, 0);
  // With an empty table the count is set to 0, but the array is left as it was, so callers must
  // check the result before reading it.
  EXPECT_FALSE(LeTransacoes(2, uma));
  EXPECT_EQ(uma[0].codigo, 3) << "untouched";
}

// Registers the scripted virantes library, so the import functions load it and its answers and
// calls are under the test's control.
class ImportacaoTest : public ::testing::Test {
 protected:
  ImportacaoTest() { RegistraVirantes(); }
  RoteiroVirantes virantes_;
  RoteiroMensagens mensagens_;
};

TEST_F(ImportacaoTest, MensagemDeCadaResultado)
{
  const struct {
    const char* caso;
    bool ausente;
    bool semEntradas;
    // The library's answer decides the message: 2 is success, 3 a read or write error, and 1 shows
    // nothing. In the first two rows the 2 is never reached, because loading fails earlier.
    int resposta;
    const char* texto;  // null: no message
    UINT estilo;
  } casos[] = {
      {"ausente", true, false, 2, "A dll de importacao (virantes.dll) não foi encontrada", MB_OK},
      {"sem entrada", false, true, 2, "A dll de importacao (virantes.dll) é inválida", MB_OK},
      {"concluída", false, false, 2, "Importação concluída com sucesso!", MB_ICONEXCLAMATION},
      {"erro de gravação", false, false, 3, "Erro de gravação/leitura. Importação não concluída!", MB_ICONINFORMATION},
      {"outra resposta", false, false, 1, nullptr, 0},
  };
  for (const auto& caso : casos) {
    for (const bool municipios : {false, true}) {
      // Both scripts are made anew for each pass, so neither the missing library nor earlier boxes
      // carry over to the next case.
      RoteiroVirantes virantes;
      RoteiroMensagens mensagens;
      if (caso.ausente)
        virantes.Ausente();
      if (caso.semEntradas) {
        virantes.SemEntrada("FazImportacaoCFRT");
        virantes.SemEntrada("FazImportacaoMunicipios");
      }
      virantes.Responde(caso.resposta);
      if (municipios)
        ExecutaImportacaoMunicipios(CString("EMP"), 1, 2);
      else
        ExecutaImportacaoCFRT('C', CString("EMP"), 1, 2);
      const std::vector<MensagemMostrada> caixas = mensagens.Mostradas();
      SCOPED_TRACE(std::string(caso.caso) + (municipios ? " municípios" : " cadastros"));
      if (caso.texto == nullptr) {
        EXPECT_TRUE(caixas.empty());
        continue;
      }
      ASSERT_EQ(caixas.size(), 1u);
      EXPECT_EQ(caixas[0].texto, caso.texto);
      EXPECT_EQ(caixas[0].titulo, "Sarvo Empresarial");
      EXPECT_EQ(caixas[0].estilo, caso.estilo);
    }
  }
}

TEST_F(ImportacaoTest, EntradaRecebeOsArgumentosNaOrdem)
{
  CWinApp aplicacao("Sarvo Financeiro");
  // An arbitrary handle that is only compared, as the owner of the message box.
  CWnd principal(reinterpret_cast<HWND>(0x1234));
  aplicacao.m_pMainWnd = &principal;
  // 70000 does not fit in 16 bits and the -5 below needs a sign, so a narrowed or unsigned
  // argument would show up in the recorded calls.
  ExecutaImportacaoCFRT('F', CString("EMPRESA"), 12, 70000);
  ExecutaImportacaoMunicipios(CString("OUTRA"), 3, -5);
  // The municipalities entry takes no type letter, so its record holds 0 in that place.
  EXPECT_EQ(virantes_.Chamadas(), (std::vector<ChamadaVirantes>{{"FazImportacaoCFRT", 'F', "EMPRESA", 12, 70000},
                                                                  {"FazImportacaoMunicipios", 0, "OUTRA", 3, -5}}));
  ASSERT_EQ(mensagens_.Mostradas().size(), 2u);
  EXPECT_EQ(mensagens_.Mostradas()[0].dono, principal.GetSafeHwnd());
}

}  // namespace
