/*
 * Tests the delivery of a report file: EntregaRelatorioServidor sends it in blocks to the RecPag
 * server, and MostraRelatorioEntregue delivers it if needed and then starts the viewer. The
 * servers run in the test over a temporary store, where a call log counts the sends and can make a
 * chosen call fail. The viewer is a program that records its arguments, so the tests compare what
 * was stored, what was launched and which error was reported.
 */
#include "framework/EntregaRelatorio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "framework/CChaveRegistro.h"
#include "pelmora/QVTrataErro.h"
#include "servers/store/Armazem.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/Falhas.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/ArgumentosRecebidos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr char kClasse[] = "{6A1F0C21-4B7E-11D3-9C2A-00A0C9B6FAC6}";
const SessaoEntrega kSessao{"EMPRESA", 7, 12};
// The error numbers expected below come from here: 234648 when the server cannot be created,
// 234656 when Inicializa fails and 232971 when GravaArquivo fails.
const ErrosEntrega kErros{"DlgSaldoContasBancarias", 77, "Mar  5 2026 09:00:00", 234648, 234656, 232963, 232971};

// A report of `tamanho` bytes with line ends and a Ctrl-Z inside, which a
// text-mode read would change.
std::string Conteudo(std::size_t tamanho) {
  std::string bytes;
  // The pattern is 7 bytes long, so it drifts against the 16384-byte blocks: byte 16383 is '\r'
  // (16383 % 7 = 3) and byte 16384 is '\n'. The first block boundary therefore splits a line end.
  for (std::size_t i = 0; i < tamanho; ++i) bytes += "D|a\r\n\x1A\xE7"[i % 7];
  return bytes;
}

// The reports folder "C:\Rel\", the viewer (the argument recorder) in the
// folder of PQ, a store with the servers, their call log and the error
// reports.
class EntregaRelatorioTest : public ::testing::Test {
 protected:
  EntregaRelatorioTest() {
    std::filesystem::create_directories(pasta_.Raiz() + "/c/Rel");
    ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/Apps/PQ/Mirdosa");
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path",
                                            "C:\\Apps\\PQ"),
              ERROR_SUCCESS);
  }

  // "QVSRelato" registered for remote (_LocalServer32) or local activation.
  static void RegistraArmazenamento(const char* servidor) {
    ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_CLASSES_ROOT, "QVSRelato.QVSRelato.1\\CLSID", "", kClasse),
              ERROR_SUCCESS);
    // The activation kind is told by the name of a subkey under the CLSID, so creating the empty
    // key is enough.
    CChaveRegistro chave;
    ASSERT_EQ(chave.Cria(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClasse + "\\" + servidor).c_str()),
              ERROR_SUCCESS);
  }

  // A report file of that content in the reports folder; its Windows path.
  std::string Relatorio(const std::string& nome, const std::string& bytes) const {
    pasta_.CriaArquivo("c/Rel/" + nome, bytes);
    return "C:\\Rel\\" + nome;
  }

  std::optional<std::string> GuardadoNoServidor(const CString& nome) const {
    // Opens the store's file again and reads it as company "EMPRESA", the one in kSessao, so the
    // check does not depend on what the delivery returned.
    const Armazem armazem(armazem_.Caminho());
    return ArmazemRecPag(armazem.Db(), "EMPRESA").LeArquivo(nome.Texto());
  }

  int Envios() const { return falhas_->ContaChamadas(SERVIDOR_RECPAG, "GravaArquivo"); }

  // Looks once, without waiting, for the file the recorder writes; use recebidos_.Espera() when a
  // start is expected.
  bool VisualizadorIniciado() const { return std::filesystem::exists(pasta_.Caminho() + "/argumentos.txt"); }

  static void ExpectRelato(const RelatoErro& relato, HRESULT resultado, DWORD numero, DWORD severidade) {
    EXPECT_EQ(relato.resultado, resultado);
    EXPECT_EQ(relato.numeroErro, numero);
    EXPECT_EQ(relato.numeroClasse, severidade);
    EXPECT_EQ(relato.contexto, "EMPRESA");
    EXPECT_EQ(relato.fonte, "DlgSaldoContasBancarias");
    EXPECT_EQ(relato.linha, 77);
    EXPECT_EQ(relato.dataCompilacao, "Mar  5 2026 09:00:00");
  }

  // Must stay ahead of recebidos_, whose initializer calls pasta_.Caminho(): members are built in
  // the order they are declared.
  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  ArmazemTemporario armazem_;
  EscopoFalhas falhas_;
  GravadorErros erros_;
  RoteiroMensagens mensagens_;
  ArgumentosRecebidos recebidos_{pasta_.Caminho()};
};

TEST_F(EntregaRelatorioTest, BlocosDeAte16384Bytes) {
  const struct {
    std::size_t tamanho;
    // The sizes sit on both sides of the block limit: 16384 bytes fit in one block, 16385 need a
    // second of 1 byte, and 40000 make 16384 + 16384 + 7232.
    int blocos;
  } casos[] = {{1, 1}, {16383, 1}, {16384, 1}, {16385, 2}, {32768, 2}, {40000, 3}};
  for (const auto& caso : casos) {
    // A new call log for each case, since the count is compared with the blocks of that case
    // alone.
    EscopoFalhas falhas;
    const std::string bytes = Conteudo(caso.tamanho);
    CString nome;
    ASSERT_EQ(EntregaRelatorioServidor(Relatorio("SCB1.tmp", bytes).c_str(), kSessao, kErros, nome), S_OK);
    // The server's name is not the local one: "SCB1.tmp" becomes "TSCB", three letters or digits,
    // a number and ".tmp".
    EXPECT_TRUE(std::regex_match(nome.Texto(), std::regex("TSCB[0-9A-Z]{3}[0-9]+\\.tmp"))) << nome.Texto();
    EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_RECPAG, "GravaArquivo"), caso.blocos) << caso.tamanho;
    EXPECT_EQ(GuardadoNoServidor(nome), bytes) << caso.tamanho;
  }
  EXPECT_TRUE(erros_.Relatos().empty());
}

TEST_F(EntregaRelatorioTest, ArquivoVazioNaoEnviaNada) {
  CString nome;
  // Zero bytes make zero blocks, yet the server is still initialized once and the delivery
  // succeeds.
  EXPECT_EQ(EntregaRelatorioServidor(Relatorio("SCB1.tmp", "").c_str(), kSessao, kErros, nome), S_OK);
  EXPECT_EQ(Envios(), 0);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "Inicializa"), 1);
}

TEST_F(EntregaRelatorioTest, FalhaNoEnvioParaATransferencia) {
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "GravaArquivo", E_FAIL);
  // Starts with text so that the IsEmpty check proves the name is cleared on failure.
  CString nome("antigo");
  EXPECT_EQ(EntregaRelatorioServidor(Relatorio("SCB1.tmp", Conteudo(40000)).c_str(), kSessao, kErros, nome), E_FAIL);
  EXPECT_TRUE(nome.IsEmpty());
  // 40000 bytes would take three sends; a count of 1 shows that the first failure ends the loop.
  EXPECT_EQ(Envios(), 1);
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  ExpectRelato(relatos[0], E_FAIL, 232971, 203);
}

TEST_F(EntregaRelatorioTest, FalhaNaInicializacaoNaoEnvia) {
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "Inicializa", E_FAIL);
  CString nome;
  EXPECT_EQ(EntregaRelatorioServidor(Relatorio("SCB1.tmp", "D|x|\r\n").c_str(), kSessao, kErros, nome), E_FAIL);
  EXPECT_EQ(Envios(), 0);
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  ExpectRelato(relatos[0], E_FAIL, 234656, 200);
}

TEST_F(EntregaRelatorioTest, FalhaNaCriacaoNaoEnvia) {
  ASSERT_TRUE(RemoveClasse(CLSID_QVZR_RecPag));
  CString nome;
  const HRESULT resultado = EntregaRelatorioServidor(Relatorio("SCB1.tmp", "D|x|\r\n").c_str(), kSessao, kErros, nome);
  // The class table outlives this test, so the servers are registered again before any assertion
  // can leave the function early.
  RegistraServidores();
  // The exact code is left open here, but the error report must carry the same one the caller
  // received.
  EXPECT_TRUE(FAILED(resultado));
  EXPECT_EQ(Envios(), 0);
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  ExpectRelato(relatos[0], resultado, 234648, 200);
}

TEST_F(EntregaRelatorioTest, AtivacaoRemotaEntregaEMostraONomeDoServidor) {
  RegistraArmazenamento("_LocalServer32");
  const std::string bytes = Conteudo(16385);
  EXPECT_TRUE(MostraRelatorioEntregue(Relatorio("SCB1.tmp", bytes).c_str(), kSessao, kErros));
  const std::optional<std::vector<std::string>> argumentos = recebidos_.Espera();
  // These two assertions stop the test before an empty optional or a short vector is indexed
  // below.
  ASSERT_TRUE(argumentos.has_value());
  ASSERT_EQ(argumentos->size(), 2u);
  EXPECT_EQ((*argumentos)[1], "-TV");
  // Drops the "-E" switch, leaving the server's file name used to look up the stored copy.
  const std::string nome = (*argumentos)[0].substr(2);
  EXPECT_TRUE(std::regex_match((*argumentos)[0], std::regex("-ETSCB[0-9A-Z]{3}[0-9]+\\.tmp"))) << (*argumentos)[0];
  EXPECT_EQ(Envios(), 2);
  EXPECT_EQ(GuardadoNoServidor(CString(nome.c_str())), bytes);
  EXPECT_TRUE(pasta_.Existe("c/Rel/SCB1.tmp")) << "the local file stays";
}

TEST_F(EntregaRelatorioTest, AtivacaoLocalNaoEnviaNada) {
  RegistraArmazenamento("LocalServer32");
  EXPECT_TRUE(MostraRelatorioEntregue(Relatorio("SCB1.tmp", Conteudo(100)).c_str(), kSessao, kErros));
  // With local activation the viewer gets the local file's own name, without its folder, and the
  // server is never initialized.
  EXPECT_EQ(recebidos_.Espera(), (std::vector<std::string>{"-ESCB1.tmp", "-TV"}));
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "Inicializa"), 0);
  EXPECT_EQ(Envios(), 0);
}

TEST_F(EntregaRelatorioTest, EntregaQueFalhaNaoIniciaOVisualizador) {
  RegistraArmazenamento("_LocalServer32");
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "GravaArquivo", E_FAIL);
  EXPECT_FALSE(MostraRelatorioEntregue(Relatorio("SCB1.tmp", Conteudo(100)).c_str(), kSessao, kErros));
  EXPECT_FALSE(VisualizadorIniciado());
  EXPECT_EQ(erros_.Relatos().size(), 1u);
  // A failed delivery is told through the single error report, not through a message box.
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

}  // namespace
