#include "brastiel/PaginaHtml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "brastiel/LeiautesPadrao.h"
#include "brastiel/LeituraRelatorio.h"
#include "brastiel/tests/SaidaEmPedacos.h"
#include "win32/CodePage.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

std::size_t Conta(const std::string& texto, const std::string& trecho) {
  std::size_t quantas = 0;
  for (std::size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++quantas;
  return quantas;
}

// The table of a page.
std::string Tela(const std::string& html) {
  const std::size_t inicio = html.find("<table ");
  return html.substr(inicio, html.find("</table>", inicio) - inicio);
}

TEST(PaginaHtml, EscapaTextosEConverteParaUtf8) {
  const std::string html = PaginaHtml("*T|Relat\xF3rio <b>&\r\n*C|Nome|10|E\r\n*C|Valor|8|D\r\nD|<script>|1,00|\r\n");
  EXPECT_NE(html.find("<h2>Relat\xC3\xB3rio &lt;b&gt;&amp;</h2>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>&lt;script&gt;<td>1,00\n"), std::string::npos);
}

TEST(PaginaHtml, MostraSubordinadasEEscondeColunaDeLarguraZero) {
  const std::string html = PaginaHtml("*C|A|5|E\n*C|OCULTA|0\n*C|B|5|C\nD|x|y|z|\nS|s1||s3|\n*L|100\n");
  EXPECT_NE(html.find("<tr><td>x<td>z\n"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"sub\"><td>s1<td>s3\n"), std::string::npos);
  EXPECT_NE(html.find("tr>:nth-child(2){width:4ch;text-align:center}"), std::string::npos) << "B, the second shown";
  EXPECT_EQ(html.find("OCULTA"), std::string::npos);
  EXPECT_EQ(html.find(">y<"), std::string::npos);
  EXPECT_NE(html.find("<hr>"), std::string::npos);
}

// The movement report's filter summary lists every filter, unset ones as
// "Todos", "Branco", "Inativo" or a range with no dates: the file keeps every
// line, the page shows the filters that were set, each heading only above
// a line it shows.
TEST(PaginaHtml, ResumoDeFiltrosMostraSoOsFiltrosInformados) {
  const std::string resumo =
      "*F|\r\n*F|Principal\r\n"
      "*F|Títulos - Data - Emissão - Inicial: 01/01/26 - Final: \r\n"
      "*F|Natureza - Todos\r\n*F|Situação - Vencidos\r\n"
      "*F|Baixas (Recebimento/Pagamento) - Inicial:  - Final: \r\n"
      "*F|Listar somente os títulos com baixa - Inativo\r\n"
      "*F|Carteira: Branco\r\n*F|Portador: \r\n*F|Documento: DM - Duplicata\r\n"
      "*F|Detalhar baixas parciais - Ativo\r\n*F|\r\n*F|Sacado/Cedente\r\n*F|Branco\r\n";
  const std::string arquivo = "*T|Movimento\r\n*C|Nome|10|E\r\nD||\r\n" + resumo + "D|a|\r\n";
  std::vector<std::string> textos;
  for (const LinhaLida& linha : LeRelatorio(arquivo).linhas)
    if (linha.tipo == TipoLinhaLida::Texto) textos.push_back(linha.texto);
  EXPECT_EQ(textos, (std::vector<std::string>{"Principal", "Títulos - Data - Emissão - Inicial: 01/01/26 - Final: ",
                                              "Situação - Vencidos", "Documento: DM - Duplicata",
                                              "Detalhar baixas parciais - Ativo"}));
  const std::string tela = Tela(PaginaHtml(arquivo));
  for (const char* oculto : {"Todos", "Branco", "Inativo", "Baixas", "Portador", "Sacado"})
    EXPECT_EQ(tela.find(oculto), std::string::npos) << oculto;

  // A set account shows under its heading; nothing set shows nothing.
  const RelatorioLido contas = LeRelatorio("*F|Sacado/Cedente\r\n*F|1.1.01 - Alfa\r\n");
  ASSERT_EQ(contas.linhas.size(), 2u);
  EXPECT_EQ(contas.linhas[0].texto, "Sacado/Cedente");
  EXPECT_TRUE(LeRelatorio("*F|\r\n*F|Principal\r\n*F|Natureza - Todos\r\n").linhas.empty());
}

// The row of empty cells under the columns used to show as a blank first row.
TEST(PaginaHtml, LinhaVaziaDepoisDasColunasNaoApareceNaPagina) {
  const RelatorioLido lido = LeRelatorio("*C|A|5|E\r\n*C|B|5|E\r\nD|||\r\nD|a|b|\r\nD|||\r\n");
  ASSERT_EQ(lido.linhas.size(), 2u);
  EXPECT_EQ(lido.linhas[0].celulas, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(lido.linhas[1].celulas, (std::vector<std::string>{"", ""}));  // an empty row later stays
  const std::string tela = Tela(PaginaHtml("*C|A|5|E\r\n*C|B|5|E\r\nD|||\r\nD|a|b|\r\nD|||\r\n"));
  EXPECT_NE(tela.find("<tbody>\n<tr><td>a<td>b\n"), std::string::npos) << tela;
  EXPECT_EQ(Conta(tela, "<tr class=\"par\"><td>\n"), 1u) << tela;
}

// Each cell once, without its closing tag; the empty cells that end a row
// not at all, those between two others as an empty opening.
TEST(PaginaHtml, CelulasVaziasNoFimDaLinhaNaoSaoEscritas) {
  const std::string tela = Tela(PaginaHtml("*C|A|5|E\r\n*C|B|5|D\r\n*C|C|5|E\r\nD|a|||\r\nD||b||\r\nD|||c|\r\n"));
  EXPECT_NE(tela.find("<tbody>\n<tr><td>a\n<tr class=\"par\"><td><td>b\n<tr><td><td><td>c\n"), std::string::npos)
      << tela;
  EXPECT_EQ(tela.find("</td>"), std::string::npos);
}

// Widths were ignored, so codes, dates and amounts broke across lines; then
// every column took its declared width whatever it held, and the register
// listing's page was 6,562 px wide with a 32-character column for
// 6-character codes.
TEST(PaginaHtml, CadaColunaDaLarguraDoSeuConteudoAteADoLeiaute) {
  const std::string html = PaginaHtml(
      "*C|CPF/CNPJ|20|E\r\n*C|Valor|16|D\r\n*C|Data|10|C\r\n*C|Livre|x\r\n*C|C\xF3" "digo|32|E\r\n"
      "*C|Vlr Tot a Receber|32|D\r\n*C|UF|6|C\r\n"
      "D|12.345.678/0001-90|1.234,56|05/03/2026|Rua A, 1 e mais um pouco|C01003|1,00|SP|\r\n"
      "D|1|2|3|4|5|6|7|\r\n");
  const std::string tela = Tela(html);
  // Content + 1 for the padding, + a fifth (rounded up) for letters and
  // signs, amounts too: 18 and 8 of the cells, 10 of the date, the 24 of the
  // free text cut to its 10 (a width that is no number), 6 of the title
  // "Código" and of the codes, 7 of the title's longest word "Receber", 2 of
  // a state's letters.
  EXPECT_NE(html.find("tr>:nth-child(1){width:23ch}\ntr>:nth-child(2){width:11ch;text-align:right}\n"
                      "tr>:nth-child(3){width:13ch;text-align:center}\ntr>:nth-child(4){width:13ch}\n"
                      "tr>:nth-child(5){width:9ch}\ntr>:nth-child(6){width:10ch;text-align:right}\n"
                      "tr>:nth-child(7){width:4ch;text-align:center}\n"),
            std::string::npos)
      << html;
  EXPECT_NE(tela.find("style=\"width:83ch\""), std::string::npos) << "the table is as wide as its columns";
  EXPECT_NE(tela.find("<td>12.345.678/0001-90<td>1.234,56<td>05/03/2026<td class=\"q\">Rua A, 1 e mais um pouco"
                      "<td>C01003<td>"),
            std::string::npos)
      << tela;

  EXPECT_NE(html.find("padding:2px .5ch;overflow:hidden;text-overflow:ellipsis;white-space:nowrap"),
            std::string::npos);
  EXPECT_NE(html.find("td.q,td.linha{white-space:normal}"), std::string::npos);
}

// The file keeps the layout's widths; only the page sizes to the content.
TEST(PaginaHtml, ColunaVaziaTemALarguraDoTitulo) {
  const std::string html = PaginaHtml("*C|Nome|52|E\r\n*C||12|E\r\nD|||\r\n");
  EXPECT_NE(html.find("tr>:nth-child(1){width:6ch}\ntr>:nth-child(2){width:3ch}\n"), std::string::npos) << html;
}

TEST(PaginaHtml, CabecalhoFixoZebraTotaisEImpressao) {
  const std::string html =
      PaginaHtml("*C|Nome|10|E\r\n*C|Valor|8|D\r\nD|a|1,00|\r\nS|parcela|0,50|\r\nD|b|2,00|\r\nD|c|3,00|\r\n"
                 "D|TOTAL|6,00|\r\nD|x|TOTAL:|\r\n");
  const std::string tela = Tela(html);
  EXPECT_NE(tela.find("<thead><tr><th>Nome</th><th>Valor</th></tr></thead>"), std::string::npos);
  EXPECT_NE(tela.find("<tr><td>a<td>1,00\n"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"sub\"><td>parcela<td>"), std::string::npos) << "the shade of its main row";
  EXPECT_NE(tela.find("<tr class=\"par\"><td>b<td>"), std::string::npos);
  EXPECT_NE(tela.find("<tr><td>c<td>"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"total\"><td>TOTAL<td>6,00\n"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"total\"><td>x<td>"), std::string::npos);
  for (const char* regra : {"thead{position:sticky;top:0;", "td:first-child{position:sticky;left:0;",
                            "tr.par>td{background:", "tr.total>td{font-weight:bold;", "@media print{",
                            "@page{size:A4 landscape;", "thead{display:table-header-group;"})
    EXPECT_NE(html.find(regra), std::string::npos) << regra;
}

// The register listing's 48 columns are about a thousand characters wide.
// Printed, each row runs on in page-wide bands under itself, by the style
// sheet: every cell is written once (the print bands used to copy every row
// once more per band), with its column's width in print.
TEST(PaginaHtml, ImpressaoEmFaixasPeloEstiloComCadaCelulaUmaVez) {
  const std::optional<Leiaute> leiaute = LeiautePadrao("PZR");
  ASSERT_TRUE(leiaute);
  auto largura = [](const CampoLeiaute& campo) {
    return campo.largura + 1u + (campo.largura + 4u) / 5u;
  };
  std::string arquivo = "*T|Empresa\r\n";
  std::string linha = "D|";
  for (std::size_t i = 0; i < leiaute->campos.size(); ++i) {
    const CampoLeiaute& campo = leiaute->campos[i];
    arquivo += "*C|" + campo.titulo + "|" + std::to_string(campo.largura) + "|" + campo.alinhamento + "\r\n";
    // Cells as wide as their columns, each its own.
    const std::string marca = "c" + std::to_string(i) + "_";
    linha += marca + std::string(campo.largura > marca.size() ? campo.largura - marca.size() : 0, 'x') + "|";
  }
  arquivo += linha + "\r\n";
  const std::string html = PaginaHtml(arquivo);
  EXPECT_EQ(Conta(html, "<table"), 1u);
  EXPECT_EQ(Conta(html, "<th>"), leiaute->campos.size());
  for (std::size_t i = 0; i < leiaute->campos.size(); ++i) {
    EXPECT_EQ(Conta(html, "<td>c" + std::to_string(i) + "_"), 1u) << i;
    const std::string regra =
        "tr>:nth-child(" + std::to_string(i + 1) + "){width:" + std::to_string(largura(leiaute->campos[i])) + "ch";
    EXPECT_NE(html.find(regra), std::string::npos) << regra;
  }
  EXPECT_NE(html.substr(html.rfind("@media print{")).find("tr{flex-wrap:wrap;width:210ch;"), std::string::npos);
}

std::string LeArquivo(const std::string& caminho) {
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream bytes;
  bytes << arquivo.rdbuf();
  return bytes.str();
}

// The page is written in pieces as it is made; its bytes stay those of the
// kept pages, whatever the size of the pieces.
TEST(PaginaHtml, PaginaEscritaEmPedacosIgualAGuardada) {
  for (const char* nome : {"variado.txt", "construtor.txt", "dialogo.txt"}) {
    SCOPED_TRACE(nome);
    const std::string pasta = std::string(nome) == "variado.txt" ? ESPERADO_DIR : CORPUS_LEITURA;
    const std::string linhas = LeArquivo(pasta + "/" + nome);
    ASSERT_FALSE(linhas.empty());
    const std::string esperada = ESPERADO_DIR "/" + std::string(nome) + ".html";
    EXPECT_TRUE(IgualAoEsperado(esperada, PaginaHtml(linhas)));
    for (const std::size_t limite : {1u, 7u, 4096u}) {
      SaidaEmPedacos saida(limite);
      EscrevePaginaHtml(linhas, saida);
      EXPECT_EQ(saida.Bytes(), PaginaHtml(linhas)) << limite;
    }
  }
}

TEST(PaginaHtml, LinhaLongaSaiIgualAUmaCurta) {
  // Short rows are put together whole, long ones written cell by cell: the markup is the same.
  for (const std::size_t repeticoes : {1u, 3000u, 40000u}) {
    std::string celula, escapada;
    for (std::size_t i = 0; i < repeticoes; ++i) {
      celula += "a <b> \xE9 ";
      escapada += "a &lt;b&gt; \xC3\xA9 ";
    }
    const std::string tela = Tela(PaginaHtml("*C|Texto|20|E\n*C|Valor|8|D\nD|" + celula + "|1,00|\n"));
    EXPECT_NE(tela.find("<tr><td class=\"q\">" + escapada + "<td>1,00\n"), std::string::npos)
        << repeticoes;
  }
}

// The names and the bytes of a report's page files.
struct PaginasFeitas {
  std::vector<std::string> nomes, conteudos;
};
PaginasFeitas Produz(const std::vector<ArquivoProduzido>& paginas) {
  PaginasFeitas feitas;
  for (const ArquivoProduzido& pagina : paginas) {
    feitas.nomes.push_back(pagina.nome);
    std::string html;
    SaidaString saida(html);
    pagina.produz(saida);
    feitas.conteudos.push_back(html);
  }
  return feitas;
}

// A large report's pages: a first page that links every part, and the
// parts, each with the heading row, its own rows and the closing totals;
// every row of the report in exactly one part.
TEST(PaginaHtml, RelatorioGrandeEmPaginasLigadas) {
  std::string arquivo = "*T|Movimento\r\n*C|Nome|10|E\r\n*C|Valor|8|D\r\n";
  for (int i = 1; i <= 5; ++i) arquivo += "D|linha" + std::to_string(i) + "|" + std::to_string(i) + ",00|\r\n";
  arquivo += "D|TOTAL|15,00|\r\n";

  const auto [nomes, conteudos] = Produz(PaginasHtml(arquivo, "mov & 1.txt", 2));
  EXPECT_EQ(nomes, (std::vector<std::string>{"mov & 1.txt.html", "mov & 1.txt.1.html", "mov & 1.txt.2.html",
                                             "mov & 1.txt.3.html"}));
  const std::string& primeira = conteudos[0];
  EXPECT_NE(primeira.find("<a href=\"mov%20%26%201.txt.1.html\">P\xC3\xA1gina 1: linhas 1 a 2</a>"), std::string::npos)
      << primeira;
  EXPECT_NE(primeira.find("<a href=\"mov%20%26%201.txt.3.html\">P\xC3\xA1gina 3: linhas 5 a 6</a>"), std::string::npos);
  EXPECT_NE(primeira.find("<tr class=\"total\"><td>TOTAL<td>15,00"), std::string::npos);
  EXPECT_EQ(primeira.find("linha1"), std::string::npos);

  std::map<std::string, int> vezes;
  for (std::size_t parte = 1; parte < conteudos.size(); ++parte) {
    const std::string& html = conteudos[parte];
    EXPECT_NE(html.find("<h2>Movimento</h2>"), std::string::npos) << parte;
    EXPECT_NE(html.find("<thead><tr><th>Nome</th><th>Valor</th></tr></thead>"), std::string::npos) << parte;
    EXPECT_EQ(Conta(html, "<td>TOTAL<td>15,00"), 1u) << parte;
    EXPECT_NE(html.find("<a href=\"mov%20%26%201.txt.html\">"), std::string::npos) << parte;
    for (int i = 1; i <= 5; ++i) vezes["linha" + std::to_string(i)] += static_cast<int>(Conta(html, "<td>linha" + std::to_string(i) + "<"));
  }
  for (const auto& [linha, quantas] : vezes) EXPECT_EQ(quantas, 1) << linha;
  EXPECT_NE(conteudos[2].find("Anterior"), std::string::npos);
  EXPECT_NE(conteudos[2].find("Pr\xC3\xB3xima"), std::string::npos);

  // Within one part, the page of the whole report under the report's name.
  const std::vector<ArquivoProduzido> uma = PaginasHtml(arquivo, "mov.txt", 6);
  ASSERT_EQ(uma.size(), 1u);
  EXPECT_EQ(uma[0].nome, "mov.txt.html");
  std::string html;
  SaidaString saida(html);
  uma[0].produz(saida);
  EXPECT_EQ(html, PaginaHtml(arquivo));
}

// The rows of a part: a narrow report keeps the row bound; a wide one (the
// movement report's two hundred columns) gets parts of fewer rows, since a
// browser prints a part in a time that goes with its cells; a page wider
// than the cell bound still gets a row in each part.
TEST(PaginaHtml, LinhasPorPartePelasLinhasEPelasCelulas) {
  EXPECT_EQ(LinhasPorParte(2), LINHAS_POR_PAGINA);
  EXPECT_EQ(LinhasPorParte(CELULAS_POR_PAGINA / LINHAS_POR_PAGINA), LINHAS_POR_PAGINA);
  EXPECT_LE(LinhasPorParte(198) * 198, CELULAS_POR_PAGINA);
  EXPECT_GE(LinhasPorParte(198), 100u);
  EXPECT_EQ(LinhasPorParte(CELULAS_POR_PAGINA + 1), 1u);
  EXPECT_EQ(LinhasPorParte(0), LINHAS_POR_PAGINA) << "a page without columns";
}

// A wide report cut by its cells: twelve columns and a bound of 36 cells
// give parts of three rows; each part has the titles, the whole heading row,
// the links beside it and the closing totals; every row in exactly one part.
TEST(PaginaHtml, RelatorioLargoCortadoPelasCelulas) {
  constexpr int COLUNAS = 12;
  std::string arquivo = "*T|Largo\r\n";
  for (int c = 1; c <= COLUNAS; ++c) arquivo += "*C|Col" + std::to_string(c) + "|8|D\r\n";
  for (int i = 1; i <= 9; ++i) {
    arquivo += "D|linha" + std::to_string(i);
    for (int c = 2; c <= COLUNAS; ++c) arquivo += "|" + std::to_string(i * 100 + c) + ",00";
    arquivo += "|\r\n";
  }
  arquivo += "D|TOTAL|99,00|\r\n";

  const auto [nomes, conteudos] = Produz(PaginasHtml(arquivo, "largo.txt", LINHAS_POR_PAGINA, COLUNAS * 3));
  ASSERT_EQ(nomes, (std::vector<std::string>{"largo.txt.html", "largo.txt.1.html", "largo.txt.2.html",
                                             "largo.txt.3.html", "largo.txt.4.html"}));
  for (const char* link : {"<a href=\"largo.txt.1.html\">P\xC3\xA1gina 1: linhas 1 a 3</a>",
                           "<a href=\"largo.txt.2.html\">P\xC3\xA1gina 2: linhas 4 a 6</a>",
                           "<a href=\"largo.txt.3.html\">P\xC3\xA1gina 3: linhas 7 a 9</a>",
                           "<a href=\"largo.txt.4.html\">P\xC3\xA1gina 4: linhas 10 a 10</a>"})
    EXPECT_NE(conteudos[0].find(link), std::string::npos) << link;

  std::string cabecalho = "<thead><tr>";
  for (int c = 1; c <= COLUNAS; ++c) cabecalho += "<th>Col" + std::to_string(c) + "</th>";
  cabecalho += "</tr></thead>";
  std::map<int, int> vezes;
  for (std::size_t parte = 1; parte < conteudos.size(); ++parte) {
    SCOPED_TRACE(nomes[parte]);
    const std::string& html = conteudos[parte];
    EXPECT_NE(html.find("<h2>Largo</h2>"), std::string::npos);
    EXPECT_NE(html.find(cabecalho), std::string::npos);
    EXPECT_EQ(Conta(html, "<tr class=\"total\"><td>TOTAL<td>99,00\n"), 1u);
    EXPECT_NE(html.find("<a href=\"largo.txt.html\">"), std::string::npos);
    EXPECT_EQ(html.find("Anterior") != std::string::npos, parte > 1);
    if (parte > 1) {
      EXPECT_NE(html.find("<a href=\"" + nomes[parte - 1] + "\">Anterior"), std::string::npos);
    }
    if (parte + 1 < nomes.size()) {
      EXPECT_NE(html.find("<a href=\"" + nomes[parte + 1] + "\">Pr\xC3\xB3xima"), std::string::npos);
    } else {
      EXPECT_EQ(html.find("Pr\xC3\xB3xima"), std::string::npos);
    }
    for (int i = 1; i <= 9; ++i) {
      const std::size_t achadas = Conta(html, "<td>linha" + std::to_string(i) + "<");
      vezes[i] += static_cast<int>(achadas);
      if (achadas == 1) {
        EXPECT_EQ(static_cast<int>(parte), (i + 2) / 3) << "linha" << i;
      }
    }
  }
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(vezes[i], 1) << "linha" << i;
}

}  // namespace
