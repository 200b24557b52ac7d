/*
 * Exercises the controller that can make a server call fail on purpose and can log the calls made.
 * AntesDaChamada is the centre of it: given server, call name and arguments, it returns the
 * HRESULT a rule imposes, or S_OK, and records the call in whichever log is on. Some tests work
 * inside an EscopoFalhas, others directly on the process-wide Falhas::DoProcesso(), whose state
 * outlives a test, so these switch off what they switched on.
 */
#include "servers/Falhas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// A rule matches on server and call name together: another call of the same server passes, and so
// does the same name on another server.
TEST(Falhas, ChamadaNomeadaFalhaSoNela)
{
  EscopoFalhas falhas;
  falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", E_ACCESSDENIED);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaValores", ""), S_OK);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaRecibo", ""), S_OK);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", ""), E_ACCESSDENIED);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", ""), E_ACCESSDENIED);  // until cleared
}

// Unavailability is answered first and does not use up the named rule's single failure, so three
// equal calls give unavailable, E_FAIL and then S_OK.
TEST(Falhas, IndisponibilidadeGastaAntesDaFalhaNomeada)
{
  EscopoFalhas falhas;
  falhas->IndisponivelNasChamadas(SERVIDOR_RECPAG, 1);
  falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaContas", E_FAIL, 1);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), E_FAIL);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), S_OK);
}

// The scope turns the in-memory log on and its end turns it off and leaves it empty.
TEST(Falhas, RegistroGuardaChamadasSoQuandoLigado)
{
  {
    EscopoFalhas falhas;
    falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaValores", "mesAno=1935 numero=7");
    falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaValores", "mesAno=1935 numero=7");
    // One list for all servers, in the order of the calls; ContaChamadas then counts just one
    // server's, 1 of the 2 here.
    const std::vector<ChamadaServidor> esperado{{"RecPag", "BuscaValores", "mesAno=1935 numero=7"},
                                                {"Tesouraria", "BuscaValores", "mesAno=1935 numero=7"}};
    EXPECT_EQ(falhas->Chamadas(), esperado);
    EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaValores"), 1);
  }
  Falhas::DoProcesso().AntesDaChamada(SERVIDOR_RECPAG, "BuscaValores", "");  // log off outside a scope
  EXPECT_TRUE(Falhas::DoProcesso().Chamadas().empty());
}

// The servers skip the check while the controller has nothing to do: each
// rule, the log and the file make it active, and clearing makes it idle.
TEST(Falhas, AtivoSoComRegraOuRegistro)
{
  // The process id in the name keeps test processes running side by side from sharing a file.
  const std::filesystem::path caminho =
      std::filesystem::temp_directory_path() / ("ativo-" + std::to_string(::getpid()) + ".txt");
  struct Caso {
    const char* nome;
    // A plain function pointer takes only lambdas without captures, hence the path as a parameter.
    // They return void, which ASSERT_TRUE needs.
    void (*liga)(Falhas&, const std::string&);
  };
  const Caso casos[] = {
      {"indisponível", [](Falhas& f, const std::string&) { f.IndisponivelNasChamadas(SERVIDOR_RECPAG, 1); }},
      {"chamada nomeada", [](Falhas& f, const std::string&) { f.FalhaNaChamada(SERVIDOR_RECPAG, "BuscaBaixa", E_FAIL); }},
      {"registro", [](Falhas& f, const std::string&) { f.LigaRegistro(true); }},
      {"arquivo", [](Falhas& f, const std::string& arquivo) { ASSERT_TRUE(f.RegistraEmArquivo(arquivo)); }},
  };
  Falhas& falhas = Falhas::DoProcesso();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Clears what an earlier case or test may have left, so that the idle check starts from a
    // known state.
    falhas.Limpa();
    EXPECT_FALSE(falhas.Ativo());
    caso.liga(falhas, caminho.string());
    EXPECT_TRUE(falhas.Ativo());
    // An empty path switches the file log off, and succeeds also in the cases that never had one
    // on.
    ASSERT_TRUE(falhas.RegistraEmArquivo(""));
    falhas.Limpa();
    EXPECT_FALSE(falhas.Ativo());
  }
  std::filesystem::remove(caminho);
}

// The file log (TRAVESSOL_REGISTRO_CHAMADAS) takes every call, one line
// each, whether or not the in-memory log is on, until it is switched off.
TEST(Falhas, RegistroEmArquivoGuardaUmaLinhaPorChamada)
{
  const std::filesystem::path caminho =
      std::filesystem::temp_directory_path() / ("chamadas-" + std::to_string(::getpid()) + ".txt");
  // The whole text is compared below, so lines left in the file by an earlier run could spoil it.
  std::filesystem::remove(caminho);
  Falhas& falhas = Falhas::DoProcesso();
  ASSERT_TRUE(falhas.RegistraEmArquivo(caminho.string()));
  falhas.AntesDaChamada(SERVIDOR_RECPAG, "BuscaPosicaoFinanceira", "codigo=7 dataInicial=0 dataFinal=0");
  falhas.AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaChequeTerceiro", "cliente=7");
  ASSERT_TRUE(falhas.RegistraEmArquivo(""));
  falhas.AntesDaChamada(SERVIDOR_RECPAG, "BuscaValores", "mesAno=1 numero=2");  // after it was switched off
  // Read only after the log was switched off, which also shows that the third call left no line.
  std::ifstream arquivo(caminho);
  std::stringstream lido;
  lido << arquivo.rdbuf();
  EXPECT_EQ(lido.str(),
            "RecPag BuscaPosicaoFinanceira codigo=7 dataInicial=0 dataFinal=0\n"
            "Tesouraria BuscaChequeTerceiro cliente=7\n");
  // The path uses the log file itself as a folder, so it cannot be opened, and the refusal must be
  // reported as false.
  EXPECT_FALSE(falhas.RegistraEmArquivo((caminho / "sem-pasta" / "x.txt").string()));
  std::filesystem::remove(caminho);
}

}  // namespace
