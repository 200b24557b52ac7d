#include "PaginaHtml.h"

#include <algorithm>
#include <vector>

#include "LeituraRelatorio.h"
#include "win32/CodePage.h"

namespace {

// A column without a usable width.
constexpr unsigned LARGURA_PADRAO = 10;
// What fits across an A4 landscape page at the print size, in characters,
// the cells' padding included.
constexpr unsigned LARGURA_IMPRESSA = 210;

constexpr const char* ESTILO = R"(<style>
body{font:12px/1.35 "Liberation Sans Narrow","Arial Narrow","DejaVu Sans Condensed",sans-serif;color:#1b1b1b;margin:10px}
h2{font-size:13px;margin:0 0 2px}
h2:first-of-type{font-size:16px}
table{border-collapse:separate;border-spacing:0;table-layout:fixed;font-variant-numeric:tabular-nums;margin-top:8px}
th,td{padding:2px .5ch;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;background:#fff}
th{position:sticky;top:0;z-index:2;background:#dfe6ef;border-bottom:2px solid #71839c;white-space:normal;overflow-wrap:anywhere;vertical-align:bottom;text-align:left}
th:first-child{left:0;z-index:3}
td:first-child{position:sticky;left:0;z-index:1}
th:first-child,td:first-child{border-right:1px solid #c5ceda}
td.q,td.linha{white-space:normal}
.d{text-align:right}.c{text-align:center}
tr.par>td{background:#eef2f7}
tr.sub>td{color:#555}
tr.total>td{font-weight:bold;border-top:1px solid #333;background:#e6ebf2}
hr{border:0;border-top:1px solid #999;margin:2px 0}
.faixa{display:none}
@media print{
@page{size:A4 landscape;margin:8mm}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{font-size:7.5pt;margin:0}
.tela{display:none}
.faixa{display:table}
.faixa+.faixa{break-before:page}
thead{display:table-header-group}
tr{break-inside:avoid}
th,td:first-child{position:static}
}
</style>
)";

std::string Escapa(std::string_view cp1252) {
  std::string resultado;
  for (const char c : Cp1252ParaUtf8(cp1252)) {
    switch (c) {
      case '&': resultado += "&amp;"; break;
      case '<': resultado += "&lt;"; break;
      case '>': resultado += "&gt;"; break;
      case '"': resultado += "&quot;"; break;
      case '\'': resultado += "&#39;"; break;
      default: resultado += c;
    }
  }
  return resultado;
}

const char* ClasseAlinhamento(char alinhamento) {
  switch (alinhamento) {
    case 'D': return "d";
    case 'C': return "c";
    default: return nullptr;
  }
}

// The page's columns: the declared ones, then one per cell beyond them.
std::vector<ColunaLida> ColunasDaPagina(const RelatorioLido& lido) {
  std::vector<ColunaLida> colunas = lido.colunas;
  std::size_t celulas = 0;
  for (const LinhaLida& linha : lido.linhas) celulas = std::max(celulas, linha.celulas.size());
  if (colunas.size() < celulas) colunas.resize(celulas);
  return colunas;
}

// The width of a column in widths of a digit ("ch"): one more for the
// cell's padding, and a fifth more in text columns, whose letters are wider
// than digits.
unsigned LarguraEmCaracteres(const ColunaLida& coluna) {
  const unsigned largura = coluna.largura ? *coluna.largura : LARGURA_PADRAO;
  return largura + 1 + (coluna.alinhamento == 'D' ? 0 : largura / 5);
}

class Pagina {
 public:
  explicit Pagina(const RelatorioLido& lido) : lido_(lido), colunas_(ColunasDaPagina(lido)) {}

  std::string Html() const {
    std::string html = "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">\n<title>";
    html += lido_.titulos.empty() ? "Relat&oacute;rio" : Escapa(lido_.titulos.front());
    html += "</title>\n";
    html += ESTILO;
    html += "</head><body>\n";
    for (const std::string& titulo : lido_.titulos) html += "<h2>" + Escapa(titulo) + "</h2>\n";
    std::vector<std::size_t> visiveis;
    for (std::size_t i = 0; i < colunas_.size(); ++i)
      if (colunas_[i].visivel) visiveis.push_back(i);
    html += Tabela("tela", visiveis);
    for (const std::vector<std::size_t>& faixa : FaixasDeImpressao(visiveis)) html += Tabela("faixa", faixa);
    html += "</body></html>\n";
    return html;
  }

 private:
  // The visible columns cut into bands that fit the printed page; the first
  // column opens every band.
  std::vector<std::vector<std::size_t>> FaixasDeImpressao(const std::vector<std::size_t>& visiveis) const {
    std::vector<std::vector<std::size_t>> faixas;
    if (visiveis.empty()) return {visiveis};
    const std::size_t chave = visiveis.front();
    std::vector<std::size_t> faixa{chave};
    unsigned ocupada = LarguraEmCaracteres(colunas_[chave]);
    for (std::size_t i = 1; i < visiveis.size(); ++i) {
      const unsigned largura = LarguraEmCaracteres(colunas_[visiveis[i]]);
      if (faixa.size() > 1 && ocupada + largura > LARGURA_IMPRESSA) {
        faixas.push_back(faixa);
        faixa.assign(1, chave);
        ocupada = LarguraEmCaracteres(colunas_[chave]);
      }
      faixa.push_back(visiveis[i]);
      ocupada += largura;
    }
    faixas.push_back(faixa);
    return faixas;
  }

  std::string Tabela(const char* classe, const std::vector<std::size_t>& colunas) const {
    unsigned total = 0;
    std::string html = "<colgroup>";
    for (const std::size_t i : colunas) {
      const unsigned largura = LarguraEmCaracteres(colunas_[i]);
      total += largura;
      html += "<col style=\"width:" + std::to_string(largura) + "ch\">";
    }
    html += "</colgroup>\n<thead><tr>";
    for (const std::size_t i : colunas) html += "<th" + Classe(ClasseAlinhamento(colunas_[i].alinhamento)) + ">" +
                                               Escapa(colunas_[i].titulo) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    bool par = true;  // the first row is plain, the second shaded
    for (const LinhaLida& linha : lido_.linhas) {
      if (linha.tipo == TipoLinhaLida::Dados) par = !par;
      html += Linha(linha, colunas, par);
    }
    html += "</tbody></table>\n";
    return std::string("<table class=\"") + classe + "\" style=\"width:" + std::to_string(total) + "ch\">" + html;
  }

  static std::string Classe(const char* classe) {
    return classe ? std::string(" class=\"") + classe + "\"" : std::string();
  }

  std::string Linha(const LinhaLida& linha, const std::vector<std::size_t>& colunas, bool par) const {
    const std::string colspan = std::to_string(colunas.empty() ? 1 : colunas.size());
    switch (linha.tipo) {
      case TipoLinhaLida::Texto:
        return "<tr><td class=\"linha\" colspan=\"" + colspan + "\">" + Escapa(linha.texto) + "</td></tr>\n";
      case TipoLinhaLida::Separador:
        return "<tr><td class=\"linha\" colspan=\"" + colspan + "\"><hr></td></tr>\n";
      default:
        break;
    }
    const char* classe = linha.tipo == TipoLinhaLida::Total ? "total"
                         : linha.tipo == TipoLinhaLida::Subordinada ? (par ? "sub par" : "sub")
                         : par ? "par"
                               : nullptr;
    std::string html = "<tr" + Classe(classe) + ">";
    for (const std::size_t i : colunas) {
      const std::string_view texto = i < linha.celulas.size() ? std::string_view(linha.celulas[i]) : "";
      const char* alinhamento = ClasseAlinhamento(colunas_[i].alinhamento);
      // Text with blanks may wrap between words; codes, dates and amounts never.
      const bool quebra = alinhamento == nullptr && texto.find(' ') != std::string_view::npos;
      html += "<td" + Classe(quebra ? "q" : alinhamento) + ">" + Escapa(texto) + "</td>";
    }
    return html + "</tr>\n";
  }

  const RelatorioLido& lido_;
  std::vector<ColunaLida> colunas_;
};

}  // namespace

std::string PaginaHtml(std::string_view linhasCp1252) {
  const RelatorioLido lido = LeRelatorio(linhasCp1252);
  return Pagina(lido).Html();
}
