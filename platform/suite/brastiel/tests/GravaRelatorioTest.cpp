#include "brastiel/GravaRelatorio.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "brastiel/CMontaRelatorio.h"
#include "com/AposResposta.h"
#include "brastiel/tests/LimiteTamanhoArquivo.h"
#include "brastiel/tests/PastaRelatorios.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr HRESULT DISCO_CHEIO = static_cast<HRESULT>(0x80070070);

// A reports folder, a one-field layout, and a report of `linhas` lines.
class GravacaoRelatorio : public ::testing::Test {
 protected:
  GravacaoRelatorio() : leiautes_("TRAVESSOL_LEIAUTES", (pasta_.Raiz() + "/leiautes").c_str()) {
    ApontaPastaRelatorios(pasta_);
    pasta_.CriaArquivo("leiautes/TST.lay", "titulo=Teste\r\ncampo=102|Nome|40|E\r\n");
  }

  HRESULT Gera(const char* arquivo, int linhas = 3) const {
    CMontaRelatorio montador;
    if (const HRESULT resultado = montador.Inicializa("EMP", 1, 7, "Empresa", "ZR", "TST", arquivo, "", 0);
        FAILED(resultado))
      return resultado;
    for (int i = 0; i < linhas; ++i) {
      const std::string nome = "Cliente " + std::to_string(i);
      montador.InicializaLinha();
      montador.Adiciona(nome.c_str(), static_cast<WORD>(nome.size() + 1));
      montador.AdicionaDetalhe(102, 1, static_cast<WORD>(nome.size() + 1), 0, "", TRUE);
      montador.FinalizaLinha();
    }
    return montador.GeraRelatorio();
  }

  std::string Pasta() const { return pasta_.Raiz() + "/c/Relatorios/"; }

  // The names in the reports folder (no temporary file may stay behind).
  std::set<std::string> Nomes() const {
    std::set<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(Pasta()))
      if (entrada.path().filename() != ".keep") nomes.insert(entrada.path().filename().string());
    return nomes;
  }

  TemporaryRegistry registro_;
  PastaTemporaria pasta_;
  VariavelAmbiente leiautes_;
};

// A failed write used to leave a 64 KiB cut page and to have destroyed the
// previous report already.
TEST_F(GravacaoRelatorio, DiscoCheioMantemORelatorioAnteriorInteiro) {
  ASSERT_EQ(Gera("rel.txt", 2), S_OK);
  const std::string texto = pasta_.LeArquivo("c/Relatorios/rel.txt");
  const std::string pagina = pasta_.LeArquivo("c/Relatorios/rel.txt.html");
  HRESULT resultado = S_OK;
  {
    const LimiteTamanhoArquivo limite(64 * 1024);
    resultado = Gera("rel.txt", 3000);  // the line file fits, the page does not
  }
  EXPECT_EQ(resultado, DISCO_CHEIO);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/rel.txt"), texto);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/rel.txt.html"), pagina);
  EXPECT_EQ(Nomes(), (std::set<std::string>{"rel.txt", "rel.txt.html"}));
}

// Past the process's file-size limit a write raised SIGXFSZ, whose default
// ends the process: the writer ignores it and answers a full disk.
TEST_F(GravacaoRelatorio, LimiteDeTamanhoSemSinalIgnoradoRespondeDiscoCheio) {
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        std::_Exit(Gera("rel.txt", 3000) == DISCO_CHEIO ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A hard link under the report's name used to have its target overwritten.
TEST_F(GravacaoRelatorio, LinkFisicoNoNomeESubstituidoSemTocarOAlvo) {
  pasta_.CriaArquivo("c/alvo.txt", "intacto");
  ASSERT_EQ(link((pasta_.Raiz() + "/c/alvo.txt").c_str(), (Pasta() + "rel.txt").c_str()), 0);
  ASSERT_EQ(Gera("rel.txt"), S_OK);
  EXPECT_EQ(pasta_.LeArquivo("c/alvo.txt"), "intacto");
  EXPECT_NE(pasta_.LeArquivo("c/Relatorios/rel.txt").find("Cliente 2"), std::string::npos);
}

// A FIFO under the report's name used to block the call forever.
TEST_F(GravacaoRelatorio, FifoNoNomeESubstituidaSemBloquear) {
  const std::string fifo = Pasta() + "rel.txt.html";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::future<HRESULT> geracao = std::async(std::launch::async, [this] { return Gera("rel.txt"); });
  if (geracao.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "GeraRelatorio blocked on the FIFO";
    const int leitor = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets a blocked writer go
    geracao.wait();
    close(leitor);
    return;
  }
  EXPECT_EQ(geracao.get(), S_OK);
  struct stat estado {};
  ASSERT_EQ(lstat(fifo.c_str(), &estado), 0);
  EXPECT_TRUE(S_ISREG(estado.st_mode));
}

// With 251 characters the line file used to be written and the page to fail.
TEST_F(GravacaoRelatorio, NomeLongoDemaisParaAPaginaNaoGravaNenhum) {
  const std::string nome = std::string(247, 'a') + ".txt";
  EXPECT_EQ(Gera(nome.c_str()), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_TRUE(Nomes().empty());
  const std::string cabe = std::string(245, 'a') + ".txt";  // 249 + ".html" = 254
  EXPECT_EQ(Gera(cabe.c_str()), S_OK);
  EXPECT_EQ(Nomes(), (std::set<std::string>{cabe, cabe + ".html"}));
}

// Without the reports folder the files used to go to the current folder of
// whoever started the server, and the call succeeded.
TEST_F(GravacaoRelatorio, SemPastaDeRelatoriosFalhaSemGravarNaPastaCorrente) {
  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", 0, KEY_SET_VALUE, &chave), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(chave, "Relatorios"), ERROR_SUCCESS);
  RegCloseKey(chave);
  pasta_.CriaArquivo("corrente/.keep", "");
  const std::filesystem::path anterior = std::filesystem::current_path();
  std::filesystem::current_path(pasta_.Raiz() + "/corrente");
  const HRESULT resultado = Gera("rel.txt");
  std::filesystem::current_path(anterior);
  EXPECT_EQ(resultado, E_RELATORIOS_SEM_PASTA);
  EXPECT_FALSE(pasta_.Existe("corrente/rel.txt"));
  std::string pasta = "x";
  EXPECT_EQ(PastaRelatorios(pasta), E_RELATORIOS_SEM_PASTA);
  EXPECT_TRUE(pasta.empty());
}

TEST_F(GravacaoRelatorio, ArquivosDeUmaChamadaSaoGravadosJuntos) {
  struct Caso {
    const char* descricao;
    std::vector<SaidaRelatorio> saidas;
    HRESULT esperado;
  } casos[] = {
      {"name with a folder", {{"a.txt", "1"}, {"../b.txt", "2"}}, E_INVALIDARG},
      {"empty name", {{"a.txt", "1"}, {"", "2"}}, E_INVALIDARG},
      {"folder under a name", {{"a.txt", "1"}, {"pasta", "2"}}, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
      {"symbolic link under a name", {{"a.txt", "1"}, {"elo", "2"}}, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
  };
  pasta_.CriaArquivo("c/Relatorios/pasta/.keep", "");
  std::filesystem::create_symlink(pasta_.Raiz() + "/c/alvo", Pasta() + "elo");
  for (const Caso& caso : casos) {
    EXPECT_EQ(GravaArquivosRelatorio(Pasta(), caso.saidas), caso.esperado) << caso.descricao;
    EXPECT_EQ(Nomes(), (std::set<std::string>{"elo", "pasta"})) << caso.descricao;
  }
  EXPECT_FALSE(pasta_.Existe("c/alvo"));
  EXPECT_EQ(GravaArquivosRelatorio(Pasta(), {{"a.txt", "1"}, {"b.txt", "2"}}), S_OK);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/b.txt"), "2");
}

// A file produced in pieces, small ones and one larger than the writer's
// buffer, arrives whole and in order.
TEST_F(GravacaoRelatorio, ArquivoProduzidoEmPedacosChegaInteiro) {
  std::string esperado;
  const auto produz = [&esperado](SaidaTexto& saida) {
    for (int i = 0; i < 50000; ++i) {
      const std::string pedaco = std::to_string(i) + ";";
      saida.Escreve(pedaco);
      saida.Escreve('\n');
      esperado += pedaco + "\n";
    }
    const std::string grande(600 * 1024, 'g');
    saida.Escreve(grande);
    esperado += grande;
  };
  ASSERT_EQ(GravaArquivosProduzidos(Pasta(), {{"grande.txt", produz}}), S_OK);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/grande.txt"), esperado);
  EXPECT_EQ(Nomes(), (std::set<std::string>{"grande.txt"}));
}

// A producer that fails halfway leaves the previous files and no temporary one.
TEST_F(GravacaoRelatorio, ProdutorQueFalhaMantemOsArquivosAnteriores) {
  ASSERT_EQ(GravaArquivosRelatorio(Pasta(), {{"a.txt", "antigo"}, {"a.txt.html", "antiga"}}), S_OK);
  const auto falha = [](SaidaTexto& saida) {
    saida.Escreve(std::string(300 * 1024, 'x'));
    throw std::runtime_error("sem memoria");
  };
  EXPECT_THROW(GravaArquivosProduzidos(Pasta(), {{"a.txt", [](SaidaTexto& saida) { saida.Escreve("novo"); }},
                                                 {"a.txt.html", falha}}),
               std::runtime_error);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/a.txt"), "antigo");
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/a.txt.html"), "antiga");
  EXPECT_EQ(Nomes(), (std::set<std::string>{"a.txt", "a.txt.html"}));
}

// Files made from a file read its bytes as written, past the write buffer;
// a bad name among them leaves the previous files as they were.
TEST_F(GravacaoRelatorio, ArquivosDerivadosLeemOPrimeiroComoGravado) {
  const std::string linhas = std::string(300 * 1024, 'l') + "fim";
  const ArquivoProduzido principal{"d.txt", [&linhas](SaidaTexto& saida) { saida.Escreve(linhas); }};
  const auto copia = [](const std::string& nome) {
    return [nome](std::string_view bytes) {
      const std::string resumo = std::to_string(bytes.size()) + ":" + std::string(bytes.substr(bytes.size() - 3));
      return std::vector<ArquivoProduzido>{{nome, [resumo](SaidaTexto& saida) { saida.Escreve(resumo); }}};
    };
  };
  ASSERT_EQ(GravaArquivoEDerivados(Pasta(), principal, copia("d.txt.html")), S_OK);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/d.txt"), linhas);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/d.txt.html"), std::to_string(linhas.size()) + ":fim");

  const ArquivoProduzido outro{"d.txt", [](SaidaTexto& saida) { saida.Escreve("outro"); }};
  EXPECT_EQ(GravaArquivoEDerivados(Pasta(), outro, copia("../d.txt.html")), E_INVALIDARG);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/d.txt"), linhas);
  EXPECT_EQ(Nomes(), (std::set<std::string>{"d.txt", "d.txt.html"}));
}

// Many files made from one are written at once: each gets its own bytes
// under its own name; one whose producer throws (or one after it) leaves
// every previous file as it was, no temporary file, and the exception.
TEST_F(GravacaoRelatorio, ArquivosDerivadosEscritosAoMesmoTempo) {
  const ArquivoProduzido principal{"m.txt", [](SaidaTexto& saida) { saida.Escreve("linhas"); }};
  const auto derivados = [](int falha) {
    return [falha](std::string_view bytes) {
      std::vector<ArquivoProduzido> arquivos;
      for (int i = 0; i < 12; ++i)
        arquivos.push_back({"m.txt." + std::to_string(i) + ".html", [i, falha, texto = std::string(bytes)](SaidaTexto& saida) {
                              saida.Escreve(std::string(100 * 1024 * (i % 4), 'p'));
                              if (i == falha) throw std::runtime_error("falhou");
                              saida.Escreve(texto + std::to_string(i));
                            }});
      return arquivos;
    };
  };
  ASSERT_EQ(GravaArquivoEDerivados(Pasta(), principal, derivados(-1)), S_OK);
  std::set<std::string> esperados{"m.txt"};
  for (int i = 0; i < 12; ++i) {
    const std::string nome = "m.txt." + std::to_string(i) + ".html";
    EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/" + nome), std::string(100 * 1024 * (i % 4), 'p') + "linhas" + std::to_string(i));
    esperados.insert(nome);
  }
  for (const int falha : {0, 5, 11}) {
    const ArquivoProduzido outro{"m.txt", [](SaidaTexto& saida) { saida.Escreve("outras"); }};
    EXPECT_THROW(GravaArquivoEDerivados(Pasta(), outro, derivados(falha)), std::runtime_error) << falha;
    EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/m.txt"), "linhas") << falha;
    EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/m.txt.11.html"), std::string(300 * 1024, 'p') + "linhas11") << falha;
    EXPECT_EQ(Nomes(), esperados) << falha;
  }
}

// The files of a file descriptor of this process that were removed.
std::size_t AbertosRemovidos() {
  std::size_t removidos = 0;
  for (const auto& entrada : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code erro;
    const std::string alvo = std::filesystem::read_symlink(entrada.path(), erro).string();
    if (!erro && alvo.ends_with(" (deleted)")) ++removidos;
  }
  return removidos;
}

// Within a served call a replaced file stays open, taking its space, until
// the reply is sent; then nothing of it is left open. Outside one nothing stays.
TEST_F(GravacaoRelatorio, ArquivoSubstituidoSoltaSeuEspacoDepoisDaResposta) {
  ASSERT_EQ(GravaArquivosRelatorio(Pasta(), {{"a.txt", "antigo"}}), S_OK);
  const std::size_t antes = AbertosRemovidos();
  ASSERT_EQ(GravaArquivosRelatorio(Pasta(), {{"a.txt", "novo"}}), S_OK);
  EXPECT_EQ(AbertosRemovidos(), antes);
  {
    LiberacoesAposResposta chamada;
    ASSERT_EQ(GravaArquivosRelatorio(Pasta(), {{"a.txt", "terceiro"}, {"b.txt", "primeiro"}}), S_OK);
    EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/a.txt"), "terceiro");
    EXPECT_EQ(AbertosRemovidos(), antes + 1);
  }
  EXPECT_EQ(AbertosRemovidos(), antes);
  EXPECT_EQ(Nomes(), (std::set<std::string>{"a.txt", "b.txt"}));
}

// A process killed while writing left its temporary files in the reports
// folder for ever.
TEST_F(GravacaoRelatorio, ProvisoriosAbandonadosSaoRemovidosOsDemaisFicam) {
  const std::string pasta = Pasta();
  for (const char* nome : {".abcdefghij.tmp", ".0123456789.tmp", ".emescrita0.tmp", "rel.tmp", ".abc.tmp",
                           ".ABCDEFGHIJ.tmp", ".abcdefghij.txt", "SCB7QK1.tmp"})
    pasta_.CriaArquivo(std::string("c/Relatorios/") + nome, "x");
  std::filesystem::create_directory(pasta + ".pastaxxxxx.tmp");
  pasta_.CriaArquivo("alvo.txt", "alvo");
  std::filesystem::create_symlink(pasta_.Raiz() + "/alvo.txt", pasta + ".ligacao000.tmp");
  // One being written: its writer holds it.
  const int emEscrita = ::open((pasta + ".emescrita0.tmp").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(emEscrita, 0);
  ASSERT_EQ(::flock(emEscrita, LOCK_EX), 0);

  EXPECT_EQ(RemoveProvisoriosAbandonados(pasta), 2u);
  ::close(emEscrita);
  EXPECT_EQ(Nomes(), (std::set<std::string>{".emescrita0.tmp", "rel.tmp", ".abc.tmp", ".ABCDEFGHIJ.tmp",
                                            ".abcdefghij.txt", "SCB7QK1.tmp", ".pastaxxxxx.tmp", ".ligacao000.tmp"}));
  EXPECT_EQ(pasta_.LeArquivo("alvo.txt"), "alvo");

  // A report written meanwhile holds its temporary file until it is renamed.
  std::promise<void> escrevendo;
  std::promise<void> podeTerminar;
  std::future<HRESULT> escrita = std::async(std::launch::async, [&] {
    return GravaArquivosProduzidos(pasta, {{"a.txt", [&](SaidaTexto& saida) {
                                             saida.Escreve("a");
                                             escrevendo.set_value();
                                             podeTerminar.get_future().wait();
                                           }}});
  });
  escrevendo.get_future().wait();
  EXPECT_EQ(RemoveProvisoriosAbandonados(pasta), 1u);  // the one let go above, not the one being written
  podeTerminar.set_value();
  EXPECT_EQ(escrita.get(), S_OK);
  EXPECT_EQ(pasta_.LeArquivo("c/Relatorios/a.txt"), "a");
}

}  // namespace
