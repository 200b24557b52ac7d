#include "PaginaHtml.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "EscapaHtml.h"
#include "IndicePagina.h"
#include "win32/CodePage.h"

namespace {

// What fits across an A4 landscape page at the print size, in characters,
// the cells' padding included.
constexpr unsigned LARGURA_IMPRESSA = 210;

// Rows are rows of blocks, each cell as wide as its column: a browser lays
// out only the rows in view, however many the page holds. Printed, the
// table is a table again, so its heading rows repeat on every page.
constexpr const char* ESTILO = R"(<style>
body{font:12px/1.35 "Liberation Sans Narrow","Arial Narrow","DejaVu Sans Condensed",sans-serif;color:#1b1b1b;margin:10px}
h2{font-size:13px;margin:0 0 2px}
h2:first-of-type{font-size:16px}
nav{margin:6px 0}
nav a{margin-right:1.5ch}
table{display:block;border-collapse:separate;border-spacing:0;font-variant-numeric:tabular-nums;margin-top:8px}
thead,tbody{display:block}
thead{position:sticky;top:0;z-index:2}
tr{display:flex}
tbody>tr{content-visibility:auto;contain-intrinsic-size:auto 20px}
th,td{flex:none;box-sizing:border-box;padding:2px .5ch;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;background:#fff}
th{background:#dfe6ef;border-bottom:2px solid #71839c;white-space:normal;overflow-wrap:anywhere;text-align:left}
th:first-child,td:first-child{position:sticky;left:0;z-index:1;border-right:1px solid #c5ceda}
td.q,td.linha{white-space:normal}
td.linha{flex:1 0 100%}
tr.par>td{background:#eef2f7}
tr.sub>td{color:#555}
tr.total>td{font-weight:bold;border-top:1px solid #333;background:#e6ebf2}
hr{border:0;border-top:1px solid #999;margin:2px 0}
@media print{
@page{size:A4 landscape;margin:8mm}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{font-size:7.5pt;margin:0}
nav{display:none}
table{display:table;width:210ch!important}
thead{display:table-header-group;position:static}
tbody{display:table-row-group}
tr{flex-wrap:wrap;width:210ch;break-inside:avoid}
tbody>tr{content-visibility:visible}
th:first-child,td:first-child{position:static}
}
)";

// The width of a column in widths of a digit ("ch"): one more for the
// cell's padding, and a fifth more (rounded up) for letters and signs,
// which are wider than digits, in amount columns too: "100,00%" is 7.1
// digits wide, a total's caption in bold wider still.
unsigned LarguraEmCaracteres(const ColunaLida& coluna) {
  const unsigned largura = coluna.largura ? *coluna.largura : IndicePagina::LARGURA_PADRAO;
  return largura + 1 + (largura + 4) / 5;
}

// The opening of a data row, by its kind and shade.
std::string_view AberturaDaLinha(TipoLinhaLida tipo, bool par) {
  if (tipo == TipoLinhaLida::Total) return "<tr class=\"total\">";
  if (tipo == TipoLinhaLida::Subordinada) return par ? "<tr class=\"sub par\">" : "<tr class=\"sub\">";
  return par ? "<tr class=\"par\">" : "<tr>";
}

// A cell's opening: one for a cell that may wrap (text with blanks), one for
// a cell that never does (codes, dates, amounts).
constexpr std::string_view CELULA = "<td>";
constexpr std::string_view CELULA_QUEBRANDO = "<td class=\"q\">";

// The rows of one table, the page's visible columns of each. A data row is
// put together in a buffer of its own and written in one piece, unless it
// is long.
class LinhasDaTabela {
 public:
  // The most bytes a row may take, at most, to be put together.
  static constexpr std::size_t MAIOR_LINHA_MONTADA = 64 * 1024;

  LinhasDaTabela(const IndicePagina& indice, const std::vector<ColunaLida>& colunas,
                 const std::vector<std::size_t>& visiveis, SaidaTexto& saida)
      : indice_(indice),
        colunas_(colunas),
        visiveis_(visiveis),
        colspan_(std::to_string(visiveis.empty() ? 1 : visiveis.size())),
        saida_(saida) {}

  void Escreve(std::size_t inicio, std::size_t fim) {
    for (std::size_t i = inicio; i < fim; ++i) Linha(indice_.linhas[i]);
  }
  void Escreve(const std::vector<std::size_t>& quais) {
    for (const std::size_t i : quais) Linha(indice_.linhas[i]);
  }

 private:
  void Linha(const IndicePagina::LinhaIndexada& linha) {
    const TipoLinhaLida tipo = linha.tipo;
    switch (tipo) {
      case TipoLinhaLida::Texto:
        AbreLinhaInteira();
        Escapa(indice_.Texto(linha), saida_);
        saida_.Escreve('\n');
        return;
      case TipoLinhaLida::Separador:
        AbreLinhaInteira();
        saida_.Escreve("<hr>\n");
        return;
      case TipoLinhaLida::Dados:
        par_ = !par_;
        break;
      default:
        break;
    }
    const std::string_view abertura = AberturaDaLinha(tipo, par_);
    const IndicePagina::CelulasLidas lidas = indice_.Celulas(linha, leitura_);
    const std::size_t celulas = CelulasEscritas(lidas);
    const std::size_t maximo =
        abertura.size() + celulas * CELULA_QUEBRANDO.size() + indice_.TamanhoDasCelulas(linha) * MAIOR_TROCA + 1;
    if (maximo <= MAIOR_LINHA_MONTADA)
      saida_.Escreve(LinhaDeCelulas(lidas, abertura, celulas, maximo));
    else
      EscreveCelulaACelula(lidas, abertura, celulas);
  }

  // The visible cells up to the last that holds something; at least one,
  // so an empty row still shows.
  std::size_t CelulasEscritas(const IndicePagina::CelulasLidas& lidas) const {
    for (std::size_t i = visiveis_.size(); i > 0; --i)
      if (!lidas.Celula(visiveis_[i - 1]).empty()) return i;
    return std::min<std::size_t>(1, visiveis_.size());
  }

  std::string_view Abertura(std::uint8_t marcas, std::size_t coluna) const {
    const bool quebra = colunas_[coluna].alinhamento == 'E' && (marcas & IndicePagina::COM_BRANCO) != 0;
    return quebra ? CELULA_QUEBRANDO : CELULA;
  }

  // The row's bytes, from its opening to its end, made in `linha_`, which
  // grows to `maximo` bytes.
  std::string_view LinhaDeCelulas(const IndicePagina::CelulasLidas& lidas, std::string_view abertura,
                                  std::size_t celulas, std::size_t maximo) {
    if (linha_.size() < maximo) linha_.resize(maximo);
    char* const inicio = linha_.data();
    char* fim = Copia(abertura, inicio);
    for (std::size_t i = 0; i < celulas; ++i) {
      const std::size_t coluna = visiveis_[i];
      const std::uint8_t marcas = lidas.Marcas(coluna);
      fim = Copia(Abertura(marcas, coluna), fim);
      const std::string_view celula = lidas.Celula(coluna);
      fim = (marcas & IndicePagina::COM_ESPECIAL) != 0 ? EscapaEm(celula, fim) : Copia(celula, fim);
    }
    *fim++ = '\n';
    return {inicio, static_cast<std::size_t>(fim - inicio)};
  }

  // A long row, written piece by piece as it is read.
  void EscreveCelulaACelula(const IndicePagina::CelulasLidas& lidas, std::string_view abertura, std::size_t celulas) {
    saida_.Escreve(abertura);
    for (std::size_t i = 0; i < celulas; ++i) {
      const std::size_t coluna = visiveis_[i];
      const std::uint8_t marcas = lidas.Marcas(coluna);
      saida_.Escreve(Abertura(marcas, coluna));
      if ((marcas & IndicePagina::COM_ESPECIAL) != 0)
        Escapa(lidas.Celula(coluna), saida_);
      else
        saida_.Escreve(lidas.Celula(coluna));
    }
    saida_.Escreve('\n');
  }

  void AbreLinhaInteira() {
    saida_.Escreve("<tr><td class=\"linha\" colspan=\"");
    saida_.Escreve(colspan_);
    saida_.Escreve("\">");
  }

  const IndicePagina& indice_;
  IndicePagina::Leitura leitura_;  // its own: the pages of one index are written at once
  const std::vector<ColunaLida>& colunas_;
  const std::vector<std::size_t>& visiveis_;
  const std::string colspan_;
  SaidaTexto& saida_;
  std::string linha_;
  bool par_ = true;  // the first row is plain, the second shaded
};

// A page's place among a report's pages.
struct Navegacao {
  std::string primeira;                   // the first page's file
  std::vector<std::string> partes;          // every part's file
  std::vector<std::size_t> linhasIniciais;  // the first row of each part
  std::size_t linhasTotais = 0;
};

// A file name of the reports folder as a link: its UTF-8 bytes, those
// outside letters, digits and "-._~" as %XX.
std::string Endereco(const std::string& nomeCp1252) {
  static constexpr char HEXA[] = "0123456789ABCDEF";
  std::string endereco;
  for (const char c : Cp1252ParaUtf8(nomeCp1252)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      endereco += c;
      continue;
    }
    endereco += '%';
    endereco += HEXA[byte >> 4];
    endereco += HEXA[byte & 0xF];
  }
  return endereco;
}

void EscreveLink(const std::string& arquivo, std::string_view textoCp1252, SaidaTexto& saida) {
  saida.Escreve("<a href=\"");
  saida.Escreve(Endereco(arquivo));
  saida.Escreve("\">");
  Escapa(textoCp1252, saida);
  saida.Escreve("</a>");
}

class Pagina {
 public:
  explicit Pagina(const IndicePagina& indice) : indice_(indice), colunas_(indice.ColunasDaPagina()) {
    for (std::size_t i = 0; i < colunas_.size(); ++i)
      if (colunas_[i].visivel) visiveis_.push_back(i);
  }

  // The page of rows [inicio, fim), with the closing totals after them
  // when they are not among them; with links to the others when it is the
  // part `parte` of `navegacao`.
  void EscreveLinhas(std::size_t inicio, std::size_t fim, SaidaTexto& saida, const Navegacao* navegacao = nullptr,
                     std::size_t parte = 0) const {
    Abre(saida);
    if (navegacao != nullptr) Navega(*navegacao, parte, saida);
    AbreTabela(saida);
    LinhasDaTabela linhas(indice_, colunas_, visiveis_, saida);
    linhas.Escreve(inicio, fim);
    const std::vector<std::size_t> totais = indice_.TotaisFinais();
    if (!totais.empty() && totais.back() >= fim) {
      saida.Escreve("</tbody>\n<tbody>\n");
      linhas.Escreve(totais);
    }
    Fecha(saida);
  }

  std::size_t ColunasVisiveis() const { return visiveis_.size(); }

  // The first page of a report in parts: its titles, a link to each part
  // and its closing totals.
  void EscrevePrimeira(const Navegacao& navegacao, SaidaTexto& saida) const {
    Abre(saida);
    Navega(navegacao, std::nullopt, saida);
    AbreTabela(saida);
    LinhasDaTabela(indice_, colunas_, visiveis_, saida).Escreve(indice_.TotaisFinais());
    Fecha(saida);
  }

 private:
  void Abre(SaidaTexto& saida) const {
    saida.Escreve("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">\n<title>");
    if (indice_.titulos.empty())
      saida.Escreve("Relat&oacute;rio");
    else
      Escapa(indice_.titulos.front(), saida);
    saida.Escreve("</title>\n");
    saida.Escreve(ESTILO);
    EstiloDasColunas(saida);
    saida.Escreve("</style>\n</head><body>\n");
    for (const std::string& titulo : indice_.titulos) {
      saida.Escreve("<h2>");
      Escapa(titulo, saida);
      saida.Escreve("</h2>\n");
    }
  }

  // Each visible column's alignment and width.
  void EstiloDasColunas(SaidaTexto& saida) const {
    std::string regras;
    for (std::size_t i = 0; i < visiveis_.size(); ++i) {
      const ColunaLida& coluna = colunas_[visiveis_[i]];
      regras += "tr>:nth-child(" + std::to_string(i + 1) + "){width:" + std::to_string(LarguraEmCaracteres(coluna)) + "ch";
      if (coluna.alinhamento == 'D') regras += ";text-align:right";
      if (coluna.alinhamento == 'C') regras += ";text-align:center";
      regras += "}\n";
    }
    saida.Escreve(regras);
    saida.Escreve("td.linha{text-align:left;width:auto}\n");
  }

  // Links to the first page and the parts beside `parte`, or to every
  // part on the first page (no `parte`).
  static void Navega(const Navegacao& navegacao, std::optional<std::size_t> estaParte, SaidaTexto& saida) {
    saida.Escreve("<nav>");
    if (estaParte) {
      const std::size_t parte = *estaParte;
      EscreveLink(navegacao.primeira, "Início", saida);
      if (parte > 0) EscreveLink(navegacao.partes[parte - 1], "Anterior", saida);
      if (parte + 1 < navegacao.partes.size()) EscreveLink(navegacao.partes[parte + 1], "Próxima", saida);
      saida.Escreve("<span>");
      Escapa(Faixa(navegacao, parte), saida);
      saida.Escreve("</span>");
    } else {
      for (std::size_t parte = 0; parte < navegacao.partes.size(); ++parte) {
        saida.Escreve("<div>");
        EscreveLink(navegacao.partes[parte], Faixa(navegacao, parte), saida);
        saida.Escreve("</div>");
      }
    }
    saida.Escreve("</nav>\n");
  }

  // "Página 2: linhas 5001 a 10000", CP1252.
  static std::string Faixa(const Navegacao& navegacao, std::size_t parte) {
    const std::size_t primeira = navegacao.linhasIniciais[parte] + 1;
    const std::size_t ultima =
        parte + 1 < navegacao.linhasIniciais.size() ? navegacao.linhasIniciais[parte + 1] : navegacao.linhasTotais;
    return "Página " + std::to_string(parte + 1) + ": linhas " + std::to_string(primeira) + " a " +
           std::to_string(ultima);
  }

  void AbreTabela(SaidaTexto& saida) const {
    unsigned total = 0;
    for (const std::size_t i : visiveis_) total += LarguraEmCaracteres(colunas_[i]);
    saida.Escreve("<table style=\"width:");
    saida.Escreve(std::to_string(total));
    saida.Escreve("ch\">\n<thead><tr>");
    for (const std::size_t i : visiveis_) {
      saida.Escreve("<th>");
      Escapa(colunas_[i].titulo, saida);
      saida.Escreve("</th>");
    }
    saida.Escreve("</tr></thead>\n<tbody>\n");
  }

  static void Fecha(SaidaTexto& saida) { saida.Escreve("</tbody></table>\n</body></html>\n"); }

  const IndicePagina& indice_;
  std::vector<ColunaLida> colunas_;
  std::vector<std::size_t> visiveis_;
};

}  // namespace

void EscrevePaginaHtml(std::string_view linhasCp1252, SaidaTexto& saida) {
  const IndicePagina indice(linhasCp1252);
  Pagina(indice).EscreveLinhas(0, indice.linhas.size(), saida);
}

std::string PaginaHtml(std::string_view linhasCp1252) {
  std::string html;
  SaidaString saida(html);
  EscrevePaginaHtml(linhasCp1252, saida);
  return html;
}

std::size_t LinhasPorParte(std::size_t colunas, std::size_t linhasPorPagina, std::size_t celulasPorPagina) {
  const std::size_t pelasCelulas = celulasPorPagina / std::max<std::size_t>(colunas, 1);
  return std::max<std::size_t>(std::min(linhasPorPagina, pelasCelulas), 1);
}

std::vector<ArquivoProduzido> PaginasHtml(std::string_view linhasCp1252, const std::string& arquivo,
                                          std::size_t linhasPorPagina, std::size_t celulasPorPagina) {
  return PaginasHtml(std::make_shared<const IndicePagina>(linhasCp1252), arquivo, linhasPorPagina, celulasPorPagina);
}

std::vector<ArquivoProduzido> PaginasHtml(std::shared_ptr<const IndicePagina> indice, const std::string& arquivo,
                                          std::size_t linhasPorPagina, std::size_t celulasPorPagina) {
  auto pagina = std::make_shared<const Pagina>(*indice);
  const std::size_t total = indice->linhas.size();
  const std::string primeira = arquivo + ".html";
  if (linhasPorPagina != 0) linhasPorPagina = LinhasPorParte(pagina->ColunasVisiveis(), linhasPorPagina, celulasPorPagina);
  if (linhasPorPagina == 0 || total <= linhasPorPagina)
    return {{primeira, [indice, pagina, total](SaidaTexto& saida) { pagina->EscreveLinhas(0, total, saida); }}};

  auto navegacao = std::make_shared<Navegacao>();
  navegacao->primeira = primeira;
  navegacao->linhasTotais = total;
  for (std::size_t inicio = 0; inicio < total; inicio += linhasPorPagina) {
    navegacao->linhasIniciais.push_back(inicio);
    navegacao->partes.push_back(arquivo + "." + std::to_string(navegacao->partes.size() + 1) + ".html");
  }
  std::vector<ArquivoProduzido> arquivos{
      {primeira, [indice, pagina, navegacao](SaidaTexto& saida) { pagina->EscrevePrimeira(*navegacao, saida); }}};
  for (std::size_t parte = 0; parte < navegacao->partes.size(); ++parte) {
    const std::size_t inicio = navegacao->linhasIniciais[parte];
    const std::size_t fim = std::min(inicio + linhasPorPagina, total);
    arquivos.push_back({navegacao->partes[parte], [indice, pagina, navegacao, parte, inicio, fim](SaidaTexto& saida) {
                          pagina->EscreveLinhas(inicio, fim, saida, navegacao.get(), parte);
                        }});
  }
  return arquivos;
}
