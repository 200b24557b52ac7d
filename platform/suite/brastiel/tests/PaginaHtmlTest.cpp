#include "brastiel/PaginaHtml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brastiel/LeiautesPadrao.h"
#include "brastiel/LeituraRelatorio.h"
#include "win32/CodePage.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

std::size_t Conta(const std::string& texto, const std::string& trecho) {
  std::size_t quantas = 0;
  for (std::size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++quantas;
  return quantas;
}

// The screen table only (the print bands repeat the rows).
std::string Tela(const std::string& html) {
  const std::size_t inicio = html.find("<table class=\"tela\"");
  return html.substr(inicio, html.find("</table>", inicio) - inicio);
}

TEST(PaginaHtml, EscapaTextosEConverteParaUtf8) {
  const std::string html = PaginaHtml("*T|Relat\xF3rio <b>&\r\n*C|Nome|10|E\r\n*C|Valor|8|D\r\nD|<script>|1,00|\r\n");
  EXPECT_NE(html.find("<h2>Relat\xC3\xB3rio &lt;b&gt;&amp;</h2>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"d\">1,00</td>"), std::string::npos);
}

TEST(PaginaHtml, MostraSubordinadasEEscondeColunaDeLarguraZero) {
  const std::string html = PaginaHtml("*C|A|5|E\n*C|OCULTA|0\n*C|B|5|C\nD|x|y|z|\nS|s1||s3|\n*L|100\n");
  EXPECT_NE(html.find("<tr><td>x</td><td class=\"c\">z</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"sub\"><td>s1</td>"), std::string::npos);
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
  EXPECT_NE(tela.find("<tbody>\n<tr><td>a</td>"), std::string::npos) << tela;
  EXPECT_EQ(Conta(tela, "<td></td><td></td>"), 1u);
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
  // Content + 1 for the padding, + a fifth (rounded up) for letters: 18 and
  // 8 of the cells, 10 of the date, the 24 of the free text cut to its 10 (a
  // width that is no number), 6 of the title "Código" and of the codes, 7 of
  // the title's longest word "Receber" (and a fifth: letters in an amount
  // column), 2 of a state's letters.
  EXPECT_NE(tela.find("<colgroup><col style=\"width:23ch\"><col style=\"width:9ch\"><col style=\"width:13ch\">"
                      "<col style=\"width:13ch\"><col style=\"width:9ch\"><col style=\"width:10ch\">"
                      "<col style=\"width:4ch\"></colgroup>"),
            std::string::npos)
      << tela;
  EXPECT_NE(tela.find("style=\"width:81ch\""), std::string::npos) << "the table is as wide as its columns";
  EXPECT_NE(tela.find("<td>12.345.678/0001-90</td><td class=\"d\">1.234,56</td><td class=\"c\">05/03/2026</td>"
                      "<td class=\"q\">Rua A, 1 e mais um pouco</td><td>C01003</td>"),
            std::string::npos)
      << tela;
  EXPECT_NE(html.find("th,td{padding:2px .5ch;overflow:hidden;text-overflow:ellipsis;white-space:nowrap"),
            std::string::npos);
  EXPECT_NE(html.find("td.q,td.linha{white-space:normal}"), std::string::npos);
}

// The file keeps the layout's widths; only the page sizes to the content.
TEST(PaginaHtml, ColunaVaziaTemALarguraDoTitulo) {
  const std::string tela = Tela(PaginaHtml("*C|Nome|52|E\r\n*C||12|E\r\nD|||\r\n"));
  EXPECT_NE(tela.find("<colgroup><col style=\"width:6ch\"><col style=\"width:3ch\"></colgroup>"), std::string::npos)
      << tela;
}

TEST(PaginaHtml, CabecalhoFixoZebraTotaisEImpressao) {
  const std::string html =
      PaginaHtml("*C|Nome|10|E\r\n*C|Valor|8|D\r\nD|a|1,00|\r\nS|parcela|0,50|\r\nD|b|2,00|\r\nD|c|3,00|\r\n"
                 "D|TOTAL|6,00|\r\nD|x|TOTAL:|\r\n");
  const std::string tela = Tela(html);
  EXPECT_NE(tela.find("<thead><tr><th>Nome</th><th class=\"d\">Valor</th></tr></thead>"), std::string::npos);
  EXPECT_NE(tela.find("<tr><td>a</td>"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"sub\"><td>parcela</td>"), std::string::npos) << "the shade of its main row";
  EXPECT_NE(tela.find("<tr class=\"par\"><td>b</td>"), std::string::npos);
  EXPECT_NE(tela.find("<tr><td>c</td>"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"total\"><td>TOTAL</td><td class=\"d\">6,00</td></tr>"), std::string::npos);
  EXPECT_NE(tela.find("<tr class=\"total\"><td>x</td>"), std::string::npos);
  for (const char* regra : {"th{position:sticky;top:0;", "td:first-child{position:sticky;left:0;",
                            "tr.par>td{background:", "tr.total>td{font-weight:bold;", "@media print{",
                            "@page{size:A4 landscape;", "thead{display:table-header-group}"})
    EXPECT_NE(html.find(regra), std::string::npos) << regra;
}

// The register listing's 48 columns are about a thousand characters wide:
// printed, they are cut into page-wide bands that each open with the first
// column.
TEST(PaginaHtml, ImpressaoEmFaixasDaLarguraDaPagina) {
  const std::optional<Leiaute> leiaute = LeiautePadrao("PZR");
  ASSERT_TRUE(leiaute);
  auto largura = [](const CampoLeiaute& campo) {
    return campo.largura + 1u + (campo.alinhamento == 'D' ? 0u : (campo.largura + 4u) / 5u);
  };
  std::string arquivo = "*T|Empresa\r\n";
  unsigned larguraTotal = 0;
  std::string linha = "D|";
  for (const CampoLeiaute& campo : leiaute->campos) {
    arquivo += "*C|" + campo.titulo + "|" + std::to_string(campo.largura) + "|" + campo.alinhamento + "\r\n";
    larguraTotal += largura(campo);
    // Cells as wide as their columns.
    linha += (linha.size() == 2 ? "Alfa" + std::string(campo.largura - 4, 'x') : std::string(campo.largura, 'x')) + "|";
  }
  arquivo += linha + "\r\n";
  const std::string html = PaginaHtml(arquivo);
  const std::string primeiro = "<th>" + Cp1252ParaUtf8(leiaute->campos.front().titulo) + "</th>";
  std::size_t faixas = 0, cabecalhos = 0;
  unsigned soma = 0;
  for (std::size_t i = html.find("<table class=\"faixa\""); i != std::string::npos;
       i = html.find("<table class=\"faixa\"", i + 1)) {
    ++faixas;
    const std::size_t fim = html.find("</table>", i);
    const std::string faixa = html.substr(i, fim - i);
    const unsigned larguraFaixa = static_cast<unsigned>(std::stoul(faixa.substr(faixa.find("width:") + 6)));
    EXPECT_LE(larguraFaixa, 210u) << faixas;
    EXPECT_NE(faixa.find("<thead><tr>" + primeiro), std::string::npos) << faixas;
    EXPECT_NE(faixa.find("<td>Alfa"), std::string::npos) << faixas;
    cabecalhos += Conta(faixa, "</th>");
    soma += larguraFaixa;
  }
  EXPECT_GT(faixas, 4u);
  EXPECT_EQ(cabecalhos, leiaute->campos.size() + faixas - 1) << "every column once, the first in every band";
  EXPECT_EQ(soma, larguraTotal + (faixas - 1) * largura(leiaute->campos.front()));
}

// An output that hands on every few bytes, so pieces of every size cross
// the buffer's edge.
class SaidaEmPedacos final : public SaidaTexto {
 public:
  explicit SaidaEmPedacos(std::size_t limite) : SaidaTexto(buffer_, limite) {}
  const std::string& Bytes() {
    Descarrega();
    return bytes_;
  }

 private:
  void Entrega(std::string_view bytes) override { bytes_.append(bytes); }

  std::string buffer_;
  std::string bytes_;
};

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
    EXPECT_NE(tela.find("<tr><td class=\"q\">" + escapada + "</td><td class=\"d\">1,00</td></tr>\n"), std::string::npos)
        << repeticoes;
  }
}

}  // namespace
