// The register listing's page in a real browser: Chromium (headless) prints
// it to PDF and pdftotext reads the PDF back. Both come from the Debian
// packages "chromium" and "poppler-utils" that `make deps` installs; the test
// fails when they are missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "brastiel/LeiautesPadrao.h"
#include "brastiel/PaginaHtml.h"
#include "win32/CodePage.h"
#include "win32/tests/PastaTemporaria.h"

extern char** environ;

namespace {

constexpr const char* LINHA_CONHECIDA = "Cliente Conhecido";

std::optional<std::string> Programa(const std::string& nome) {
  const char* caminho = std::getenv("PATH");
  std::stringstream pastas(caminho ? caminho : "/usr/bin:/bin");
  for (std::string pasta; std::getline(pastas, pasta, ':');) {
    const std::string candidato = pasta + "/" + nome;
    if (access(candidato.c_str(), X_OK) == 0) return candidato;
  }
  return std::nullopt;
}

// Runs the program with its output thrown away; its exit status, or nothing
// when it did not end within the time (it is killed then).
std::optional<int> Executa(const std::vector<std::string>& argumentos, std::chrono::seconds limite) {
  std::vector<char*> argv;
  for (const std::string& argumento : argumentos) argv.push_back(const_cast<char*>(argumento.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP);  // its own group, killed whole on timeout
  pid_t filho = -1;
  const int erro = posix_spawn(&filho, argv[0], &acoes, &atributos, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  if (erro != 0) return std::nullopt;
  const auto prazo = std::chrono::steady_clock::now() + limite;
  int estado = 0;
  while (waitpid(filho, &estado, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > prazo) {
      kill(-filho, SIGKILL);
      waitpid(filho, &estado, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::string Le(const std::string& caminho) {
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  return conteudo.str();
}

std::vector<std::string> Divide(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::stringstream fluxo(texto);
  for (std::string parte; std::getline(fluxo, parte, separador);) partes.push_back(parte);
  return partes;
}

// The value of a right-aligned column in a row, distinct in every row and
// column: an amount, or a count in the narrow columns (counters).
std::string Valor(const CampoLeiaute& campo, std::size_t linha, std::size_t coluna) {
  if (campo.largura < 12) return std::to_string(linha * 100 + coluna);
  return std::to_string(1 + linha) + "." + std::to_string(100 + coluna) + "," + std::to_string(10 + linha % 90);
}

// The register listing with the built-in layout's 48 columns and 60 rows,
// the known one among them, as a report-line file.
std::string ArquivoDoCadastro(const Leiaute& leiaute) {
  std::string arquivo = "*T|Demonstração Comercial Ltda.\r\n*T|" + leiaute.titulo + "\r\n";
  for (const CampoLeiaute& campo : leiaute.campos)
    arquivo += "*C|" + campo.titulo + "|" + std::to_string(campo.largura) + "|" + campo.alinhamento + "\r\n";
  arquivo += "D|" + std::string(leiaute.campos.size(), '|') + "\r\n";
  for (std::size_t linha = 0; linha < 60; ++linha) {
    arquivo += "D|";
    for (std::size_t coluna = 0; coluna < leiaute.campos.size(); ++coluna) {
      const CampoLeiaute& campo = leiaute.campos[coluna];
      if (coluna == 0)
        arquivo += linha == 41 ? std::string(LINHA_CONHECIDA) : "Fantasia " + std::to_string(linha);
      else if (campo.alinhamento == 'D')
        arquivo += Valor(campo, linha, coluna);
      else if (campo.alinhamento == 'C')
        arquivo += "05/03/2026";
      else
        arquivo += "12.345.678/0001-" + std::to_string(10 + linha % 90);
      arquivo += "|";
    }
    arquivo += "\r\n";
  }
  return arquivo;
}

// Where the whole word `palavra` ends in `linha` (one past it); nothing
// when it is not there.
std::vector<std::size_t> FinsDaPalavra(const std::string& linha, const std::string& palavra) {
  std::vector<std::size_t> fins;
  for (std::size_t i = linha.find(palavra); i != std::string::npos; i = linha.find(palavra, i + 1)) {
    const std::size_t fim = i + palavra.size();
    const bool inicioLivre = i == 0 || linha[i - 1] == ' ';
    const bool fimLivre = fim == linha.size() || linha[fim] == ' ';
    if (inicioLivre && fimLivre) fins.push_back(fim);
  }
  return fins;
}

std::size_t Colunas(const std::string& utf8) {
  std::size_t quantas = 0;
  for (const char c : utf8) quantas += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return quantas;
}

TEST(PaginaNoNavegador, ImpressaoRepeteOCabecalhoEAlinhaOsValores) {
  const std::optional<std::string> chromium = Programa("chromium");
  const std::optional<std::string> pdftotext = Programa("pdftotext");
  ASSERT_TRUE(chromium) << "chromium not found: `make deps` installs the Debian package chromium";
  ASSERT_TRUE(pdftotext) << "pdftotext not found: `make deps` installs the Debian package poppler-utils";

  const std::optional<Leiaute> leiaute = LeiautePadrao("PZR");
  ASSERT_TRUE(leiaute);
  PastaTemporaria pasta;
  const std::string pagina = pasta.Caminho() + "/cadastro.html";
  const std::string pdf = pasta.Caminho() + "/cadastro.pdf";
  const std::string texto = pasta.Caminho() + "/cadastro.pdf.txt";
  const std::string html = PaginaHtml(ArquivoDoCadastro(*leiaute));
  std::ofstream(pagina, std::ios::binary) << html;
  std::size_t faixas = 0;
  for (std::size_t i = html.find("<table class=\"faixa\""); i != std::string::npos;
       i = html.find("<table class=\"faixa\"", i + 1))
    ++faixas;

  std::vector<std::string> comando{*chromium, "--headless", "--disable-gpu", "--no-pdf-header-footer",
                                   "--user-data-dir=" + pasta.Caminho() + "/perfil", "--print-to-pdf=" + pdf,
                                   "file://" + pagina};
  if (geteuid() == 0) comando.insert(comando.begin() + 1, "--no-sandbox");
  ASSERT_EQ(Executa(comando, std::chrono::seconds(60)), std::optional<int>(0)) << "chromium did not print";
  ASSERT_EQ(Executa({*pdftotext, "-layout", pdf, texto}, std::chrono::seconds(30)), std::optional<int>(0));

  std::vector<std::string> paginas = Divide(Le(texto), '\f');
  while (!paginas.empty() && paginas.back().find_first_not_of(" \n") == std::string::npos) paginas.pop_back();
  ASSERT_GT(paginas.size(), 6u) << "the columns in bands, each over more than one page";

  // Every page opens with the heading row, which starts with the first column.
  const std::string primeiroTitulo = Cp1252ParaUtf8(leiaute->campos.front().titulo);
  std::size_t comALinhaConhecida = 0, valoresConferidos = 0;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const std::vector<std::string> linhas = Divide(paginas[p], '\n');
    std::size_t primeiraLinhaDeDados = linhas.size();
    for (std::size_t i = 0; i < linhas.size() && primeiraLinhaDeDados == linhas.size(); ++i) {
      const std::size_t inicio = linhas[i].find_first_not_of(' ');
      if (inicio != std::string::npos &&
          (linhas[i].compare(inicio, 9, "Fantasia ") == 0 || linhas[i].compare(inicio, 17, LINHA_CONHECIDA) == 0))
        primeiraLinhaDeDados = i;
    }
    bool cabecalho = false;
    for (std::size_t i = 0; i < primeiraLinhaDeDados; ++i)
      cabecalho = cabecalho || linhas[i].find(primeiroTitulo) != std::string::npos;
    EXPECT_TRUE(cabecalho) << "page " << p + 1 << " has no heading row:\n" << paginas[p];

    // The known row's amounts end where their headings end (both right-aligned).
    for (const std::string& linha : linhas) {
      if (linha.find(LINHA_CONHECIDA) == std::string::npos) continue;
      ++comALinhaConhecida;
      for (std::size_t coluna = 0; coluna < leiaute->campos.size(); ++coluna) {
        const CampoLeiaute& campo = leiaute->campos[coluna];
        const std::vector<std::size_t> fimValor = FinsDaPalavra(linha, Valor(campo, 41, coluna));
        if (campo.alinhamento != 'D' || fimValor.size() != 1) continue;
        const std::string ultimaPalavra = Divide(Cp1252ParaUtf8(campo.titulo), ' ').back();
        const std::size_t fimDoValor = Colunas(linha.substr(0, fimValor.front()));
        bool alinhado = false;
        for (std::size_t i = 0; i < primeiraLinhaDeDados; ++i)
          for (const std::size_t fim : FinsDaPalavra(linhas[i], ultimaPalavra)) {
            const std::size_t fimDoTitulo = Colunas(linhas[i].substr(0, fim));
            alinhado = alinhado || (fimDoTitulo + 3 >= fimDoValor && fimDoValor + 3 >= fimDoTitulo);
          }
        EXPECT_TRUE(alinhado) << Valor(campo, 41, coluna) << " is not under " << Cp1252ParaUtf8(campo.titulo) << ":\n"
                              << paginas[p];
        ++valoresConferidos;
      }
    }
  }
  std::size_t colunasDeValor = 0;
  for (const CampoLeiaute& campo : leiaute->campos) colunasDeValor += campo.alinhamento == 'D' ? 1 : 0;
  EXPECT_GT(faixas, 2u);
  EXPECT_EQ(comALinhaConhecida, faixas) << "the known row in every band";
  EXPECT_EQ(valoresConferidos, colunasDeValor) << "every amount of the known row found once";
}

}  // namespace
