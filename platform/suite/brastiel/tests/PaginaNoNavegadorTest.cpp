// The register listing's page in a real browser: Chromium (headless) prints
// it to PDF and pdftotext reads the PDF back, as text laid out and as the
// boxes of its words. Both come from the Debian
// packages "chromium" and "poppler-utils" that `make deps` installs; the test
// fails when they are missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// Runs the program with its output written to `saida` (thrown away by
// default) and its errors thrown away; its exit status, or nothing when it
// did not end within the time (it is killed then).
std::optional<int> Executa(const std::vector<std::string>& argumentos, std::chrono::seconds limite,
                           const std::string& saida = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& argumento : argumentos) argv.push_back(const_cast<char*>(argumento.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

// A word of a printed page as pdftotext -bbox gives it: its box in points.
struct PalavraImpressa {
  double xMin, yMin, xMax;
  std::string texto;
};

double Atributo(const std::string& elemento, const std::string& nome) {
  const std::size_t inicio = elemento.find(nome + "=\"");
  return inicio == std::string::npos ? 0.0 : std::stod(elemento.substr(inicio + nome.size() + 2));
}

// The words of each page of pdftotext -bbox's output.
std::vector<std::vector<PalavraImpressa>> PalavrasPorPagina(const std::string& bbox) {
  std::vector<std::vector<PalavraImpressa>> paginas;
  for (std::size_t i = bbox.find("<page"); i != std::string::npos; i = bbox.find("<page", i + 1)) {
    const std::size_t fimDaPagina = std::min(bbox.find("</page>", i), bbox.size());
    paginas.emplace_back();
    for (std::size_t w = bbox.find("<word", i); w < fimDaPagina; w = bbox.find("<word", w + 1)) {
      const std::size_t fimDaAbertura = bbox.find('>', w);
      const std::string abertura = bbox.substr(w, fimDaAbertura - w);
      const std::string texto = bbox.substr(fimDaAbertura + 1, bbox.find("</word>", w) - fimDaAbertura - 1);
      paginas.back().push_back({Atributo(abertura, "xMin"), Atributo(abertura, "yMin"), Atributo(abertura, "xMax"), texto});
    }
  }
  return paginas;
}

// Chromium with the options every test gives it, a profile in `pasta`.
std::vector<std::string> Chromium(const std::string& programa, const PastaTemporaria& pasta) {
  std::vector<std::string> comando{programa, "--headless", "--disable-gpu", "--user-data-dir=" + pasta.Caminho() + "/perfil"};
  if (geteuid() == 0) comando.push_back("--no-sandbox");
  return comando;
}

TEST(PaginaNoNavegador, ImpressaoRepeteOCabecalhoEPoeCadaValorSobSeuTitulo) {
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

  std::vector<std::string> comando = Chromium(*chromium, pasta);
  comando.insert(comando.end(), {"--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + pagina});
  ASSERT_EQ(Executa(comando, std::chrono::seconds(60)), std::optional<int>(0)) << "chromium did not print";
  ASSERT_EQ(Executa({*pdftotext, "-layout", pdf, texto}, std::chrono::seconds(30)), std::optional<int>(0));

  std::vector<std::string> paginas = Divide(Le(texto), '\f');
  while (!paginas.empty() && paginas.back().find_first_not_of(" \n") == std::string::npos) paginas.pop_back();
  ASSERT_GT(paginas.size(), 2u) << "each row in bands, the rows over more than one page";

  // Every page opens with the heading rows, which start with the first column.
  const std::string primeiroTitulo = Cp1252ParaUtf8(leiaute->campos.front().titulo);
  auto inicioDeLinha = [](const std::string& linha) {
    const std::size_t inicio = linha.find_first_not_of(' ');
    return inicio != std::string::npos &&
           (linha.compare(inicio, 9, "Fantasia ") == 0 || linha.compare(inicio, 17, LINHA_CONHECIDA) == 0);
  };
  std::size_t comALinhaConhecida = 0, valoresConferidos = 0;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const std::vector<std::string> linhas = Divide(paginas[p], '\n');
    std::size_t primeiraLinhaDeDados = linhas.size();
    for (std::size_t i = 0; i < linhas.size() && primeiraLinhaDeDados == linhas.size(); ++i)
      if (inicioDeLinha(linhas[i])) primeiraLinhaDeDados = i;
    bool cabecalho = false;
    for (std::size_t i = 0; i < primeiraLinhaDeDados; ++i)
      cabecalho = cabecalho || linhas[i].find(primeiroTitulo) != std::string::npos;
    EXPECT_TRUE(cabecalho) << "page " << p + 1 << " has no heading row:\n" << paginas[p];
  }

  // The known row's amounts end where their headings end (both
  // right-aligned), in the bands of the row: from its first line to the
  // next row's.
  const std::string caixas = pasta.Caminho() + "/cadastro.bbox.html";
  ASSERT_EQ(Executa({*pdftotext, "-bbox", pdf, caixas}, std::chrono::seconds(30)), std::optional<int>(0));
  for (const std::vector<PalavraImpressa>& palavras : PalavrasPorPagina(Le(caixas))) {
    double primeiraLinha = 1e9, conhecida = -1, seguinte = 1e9;
    for (std::size_t i = 0; i < palavras.size(); ++i) {
      const bool inicio = palavras[i].texto == "Fantasia" ||
                          (palavras[i].texto == "Cliente" && i + 1 < palavras.size() && palavras[i + 1].texto == "Conhecido");
      if (inicio) primeiraLinha = std::min(primeiraLinha, palavras[i].yMin);
      if (palavras[i].texto == "Conhecido") conhecida = palavras[i].yMin;
    }
    if (conhecida < 0) continue;
    ++comALinhaConhecida;
    for (const PalavraImpressa& palavra : palavras)
      if (palavra.texto == "Fantasia" && palavra.yMin > conhecida) seguinte = std::min(seguinte, palavra.yMin);
    for (std::size_t coluna = 0; coluna < leiaute->campos.size(); ++coluna) {
      const CampoLeiaute& campo = leiaute->campos[coluna];
      if (campo.alinhamento != 'D') continue;
      const std::string valor = Valor(campo, 41, coluna);
      const std::string ultimaPalavra = Divide(Cp1252ParaUtf8(campo.titulo), ' ').back();
      std::size_t achados = 0;
      bool alinhado = false;
      for (const PalavraImpressa& palavra : palavras) {
        if (palavra.texto != valor || palavra.yMin < conhecida - 1 || palavra.yMin >= seguinte) continue;
        ++achados;
        for (const PalavraImpressa& titulo : palavras)
          alinhado = alinhado || (titulo.yMin < primeiraLinha && titulo.texto == ultimaPalavra &&
                                  std::abs(titulo.xMax - palavra.xMax) < 2.0);
      }
      EXPECT_EQ(achados, 1u) << valor << " in the known row's bands";
      EXPECT_TRUE(alinhado) << valor << " is not under " << Cp1252ParaUtf8(campo.titulo);
      ++valoresConferidos;
    }
  }
  std::size_t colunasDeValor = 0;
  for (const CampoLeiaute& campo : leiaute->campos) colunasDeValor += campo.alinhamento == 'D' ? 1 : 0;
  EXPECT_EQ(comALinhaConhecida, 1u) << "the known row printed once";
  EXPECT_EQ(valoresConferidos, colunasDeValor) << "every amount of the known row checked";
}

// Marks the body of a page, once Chromium has laid it out, with the text of
// each cell wider than the room inside its padding: the cell shows it cut,
// ending in an ellipsis.
constexpr const char* MARCA_CORTADAS = R"(<script>
const cortadas = [];
for (const celula of document.querySelectorAll('td')) {
  const estilo = getComputedStyle(celula);
  const espaco = celula.getBoundingClientRect().width - parseFloat(estilo.paddingLeft) - parseFloat(estilo.paddingRight);
  const texto = document.createRange();
  texto.selectNodeContents(celula);
  if (texto.getBoundingClientRect().width > espaco + 0.01) cortadas.push(celula.textContent.trim());
}
document.body.dataset.cortadas = cortadas.join('|');
</script>)";

// A report's page in Chromium's window: the cells it shows cut.
std::vector<std::string> CelulasCortadas(const std::string& chromium, const std::string& arquivo) {
  PastaTemporaria pasta;
  const std::string pagina = pasta.Caminho() + "/relatorio.html";
  const std::string dom = pasta.Caminho() + "/relatorio.dom.html";
  std::string html = PaginaHtml(arquivo);
  html.insert(html.rfind("</body>"), MARCA_CORTADAS);
  std::ofstream(pagina, std::ios::binary) << html;
  std::vector<std::string> comando = Chromium(chromium, pasta);
  comando.insert(comando.end(), {"--window-size=1100,1400", "--dump-dom", "file://" + pagina});
  EXPECT_EQ(Executa(comando, std::chrono::seconds(60), dom), std::optional<int>(0)) << "chromium did not open the page";
  const std::string aberto = Le(dom);
  const std::string marca = "data-cortadas=\"";
  const std::size_t inicio = aberto.find(marca);
  if (inicio == std::string::npos) {
    ADD_FAILURE() << "the page was not measured:\n" << aberto;
    return {};
  }
  const std::size_t fim = aberto.find('"', inicio + marca.size());
  return Divide(aberto.substr(inicio + marca.size(), fim - inicio - marca.size()), '|');
}

// A text as long as its column in the report-line file shows whole: the
// general position's share, "100,00%" in its column of 9, showed as
// "100,0..." (a percent sign is wider than a digit, and the column was as
// wide as the text counted in digits), in its total row in bold too.
TEST(PaginaNoNavegador, TextoDoTamanhoDaColunaApareceInteiro) {
  const std::optional<std::string> chromium = Programa("chromium");
  ASSERT_TRUE(chromium) << "chromium not found: `make deps` installs the Debian package chromium";
  struct Caso {
    const char* nome;
    std::string arquivo;
  };
  const Caso casos[] = {
      {"general position, shares and totals",
       "*T|Posição Geral de Contas a Receber\r\n*C|Vencimento|64|E\r\n*C|Valor|16|D\r\n*C|%|9|D\r\n"
       "*C|Tipo de Cobrança|20|E\r\n*C|Portador|20|E\r\n"
       "D|Vencidos de 1 a 30 dias|1.234.567,89|12,34%|Carteira|Banco do Brasil|\r\n"
       "D|A vencer|10.003.004,05|87,66%|COBRANÇA SIMPLES|CAIXA|\r\n"
       "D|TOTAL GERAL|11.237.571,94|100,00%||\r\n"},
      {"general position by customer, share of 8",
       "*C|Código|12|E\r\n*C|Nome|40|E\r\n*C|Total em Aberto|16|D\r\n*C|%|8|D\r\n"
       "D|C01003|Comercial Alfa Ltda.|1.234,56|100,00%|\r\n"
       "D|TOTAL:|TOTAL GERAL|1.234,56|100,00%|\r\n"},
      {"captions and signs in amount columns",
       "*C|Valor|8|D\r\n*C|Saldo|9|D\r\n*C|Data|10|C\r\n"
       "D|TOTAL:|-1.234,56|05/03/2026|\r\n"
       "D|12,00%|1.234,56D|31/12/2026|\r\n"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CelulasCortadas(*chromium, caso.arquivo), std::vector<std::string>{}) << caso.nome;
}

}  // namespace
