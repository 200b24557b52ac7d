#include "PaginaHtml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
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

// What each byte is written as where it is not written as it is: the five
// marks of HTML as entities, the CP1252 bytes from 0x80 up as UTF-8.
const std::array<std::string, 256>& Trocas() {
  static const std::array<std::string, 256> tabela = [] {
    std::array<std::string, 256> trocas;
    trocas['&'] = "&amp;";
    trocas['<'] = "&lt;";
    trocas['>'] = "&gt;";
    trocas['"'] = "&quot;";
    trocas['\''] = "&#39;";
    for (std::size_t byte = 0x80; byte < trocas.size(); ++byte) {
      const char cp1252 = static_cast<char>(byte);
      trocas[byte] = Cp1252ParaUtf8(std::string_view(&cp1252, 1));
    }
    return trocas;
  }();
  return tabela;
}

// The most bytes one byte becomes ("&quot;").
constexpr std::size_t MAIOR_TROCA = 6;

// Whether a byte is written otherwise than as it is.
constexpr std::array<bool, 256> ESPECIAIS = [] {
  std::array<bool, 256> especiais{};
  for (const unsigned char byte : {'&', '<', '>', '"', '\''}) especiais[byte] = true;
  for (std::size_t byte = 0x80; byte < especiais.size(); ++byte) especiais[byte] = true;
  return especiais;
}();

// A CP1252 text as escaped UTF-8.
void Escapa(std::string_view cp1252, SaidaTexto& saida) {
  const std::array<std::string, 256>& trocas = Trocas();
  std::size_t simples = 0;  // bytes written as they are, not yet passed on
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(cp1252[i]);
    if (!ESPECIAIS[byte]) {
      ++simples;
      continue;
    }
    saida.Escreve(cp1252.substr(i - simples, simples));
    simples = 0;
    saida.Escreve(trocas[byte]);
  }
  saida.Escreve(cp1252.substr(cp1252.size() - simples));
}

// `bytes` into `destino`; returns the end of what was written.
char* Copia(std::string_view bytes, char* destino) { return std::copy(bytes.begin(), bytes.end(), destino); }

// Escapa into `destino`, which has room for MAIOR_TROCA bytes per byte;
// returns the end of what was written.
char* EscapaEm(std::string_view cp1252, char* destino) {
  const std::array<std::string, 256>& trocas = Trocas();
  for (const char c : cp1252) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (!ESPECIAIS[byte]) {
      *destino++ = c;
      continue;
    }
    destino = Copia(trocas[byte], destino);
  }
  return destino;
}

const char* ClasseAlinhamento(char alinhamento) {
  switch (alinhamento) {
    case 'D': return "d";
    case 'C': return "c";
    default: return nullptr;
  }
}

// The opening of a cell that does not wrap, by its column's alignment.
std::string_view AberturaDaCelula(char alinhamento) {
  switch (alinhamento) {
    case 'D': return "<td class=\"d\">";
    case 'C': return "<td class=\"c\">";
    default: return "<td>";
  }
}

void EscreveClasse(const char* classe, SaidaTexto& saida) {
  if (classe == nullptr) return;
  saida.Escreve(" class=\"");
  saida.Escreve(classe);
  saida.Escreve('"');
}

// The file read once: its titles and columns, and each row's kind, text and
// cells, kept as places in the file's bytes. A row's cells lie side by side,
// one '|' apart, so the start of each and the end of the last tell them all.
class Indice final : public VisitanteRelatorio {
 public:
  struct LinhaIndexada {
    TipoLinhaLida tipo;
    std::string_view texto;
    const char* celulas;         // where the first cell starts
    std::size_t primeiroInicio;  // in `inicios_`
    std::size_t quantidade;      // of cells
  };

  // Room for all the file's rows and cells, at most one per line and per '|'.
  void Reserva(std::string_view arquivo) {
    linhas.reserve(static_cast<std::size_t>(std::count(arquivo.begin(), arquivo.end(), '\n')) + 1);
    const auto separadores = static_cast<std::size_t>(std::count(arquivo.begin(), arquivo.end(), '|'));
    inicios_.reserve(separadores + linhas.capacity());
    marcas_.reserve(inicios_.capacity());
  }

  void Titulo(std::string_view titulo) override { titulos.emplace_back(titulo); }
  void Coluna(ColunaLida coluna) override { colunas.push_back(std::move(coluna)); }
  void Linha(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) override {
    celulas_ = std::max(celulas_, celulas.size());
    if (conteudos_.size() < celulas.size()) conteudos_.resize(celulas.size());
    for (std::size_t i = 0; i < celulas.size(); ++i) conteudos_[i] = std::max(conteudos_[i], celulas[i].size());
    if (celulas.empty()) {
      linhas.push_back({tipo, texto, nullptr, inicios_.size(), 0});
      return;
    }
    const char* primeira = celulas.front().data();
    // As if one more cell followed the last.
    const char* fim = celulas.back().data() + celulas.back().size() + 1;
    // A row of 4 GiB or more shows without its cells.
    if (static_cast<std::size_t>(fim - primeira) > std::numeric_limits<std::uint32_t>::max()) {
      linhas.push_back({tipo, texto, nullptr, inicios_.size(), 0});
      return;
    }
    linhas.push_back({tipo, texto, primeira, inicios_.size(), celulas.size()});
    for (const std::string_view celula : celulas) {
      inicios_.push_back(Distancia(primeira, celula.data()));
      marcas_.push_back(Marcas(celula));
    }
    inicios_.push_back(Distancia(primeira, fim));
    marcas_.push_back(0);
  }

  std::string_view Celula(const LinhaIndexada& linha, std::size_t i) const {
    if (i >= linha.quantidade) return {};
    const std::uint32_t inicio = inicios_[linha.primeiroInicio + i];
    return {linha.celulas + inicio, inicios_[linha.primeiroInicio + i + 1] - 1 - inicio};
  }

  // The bytes of all the row's cells, at most.
  std::size_t TamanhoDasCelulas(const LinhaIndexada& linha) const {
    if (linha.quantidade == 0) return 0;
    return inicios_[linha.primeiroInicio + linha.quantidade] - inicios_[linha.primeiroInicio];
  }

  // What the text of a cell holds (COM_BRANCO, COM_ESPECIAL); 0 past the row's cells.
  std::uint8_t MarcasDaCelula(const LinhaIndexada& linha, std::size_t i) const {
    return i < linha.quantidade ? marcas_[linha.primeiroInicio + i] : 0;
  }

  static constexpr std::uint8_t COM_BRANCO = 1;    // a blank: the text may wrap
  static constexpr std::uint8_t COM_ESPECIAL = 2;  // a byte written otherwise than as it is

  // The page's columns: the declared ones, then one per cell beyond them;
  // each as wide as its longest cell or the longest word of its title, at
  // most its declared width.
  std::vector<ColunaLida> ColunasDaPagina() const {
    std::vector<ColunaLida> resultado = colunas;
    if (resultado.size() < celulas_) resultado.resize(celulas_);
    for (std::size_t i = 0; i < resultado.size(); ++i) {
      ColunaLida& coluna = resultado[i];
      if (!coluna.visivel) continue;
      const std::size_t declarada = coluna.largura ? *coluna.largura : LARGURA_PADRAO;
      // A title's letters take a fifth more than digits, which an amount
      // column does not add.
      const std::size_t palavra = MaiorPalavra(coluna.titulo);
      const std::size_t titulo = coluna.alinhamento == 'D' ? palavra + (palavra + 4) / 5 : palavra;
      const std::size_t conteudo = std::max(i < conteudos_.size() ? conteudos_[i] : 0, titulo);
      coluna.largura = static_cast<unsigned>(std::max<std::size_t>(1, std::min(conteudo, declarada)));
    }
    return resultado;
  }

  std::vector<std::string> titulos;
  std::vector<ColunaLida> colunas;
  std::vector<LinhaIndexada> linhas;

 private:
  static std::size_t MaiorPalavra(std::string_view titulo) {
    std::size_t maior = 0;
    for (std::size_t inicio = 0; inicio < titulo.size();) {
      const std::size_t fim = std::min(titulo.find(' ', inicio), titulo.size());
      maior = std::max(maior, fim - inicio);
      inicio = fim + 1;
    }
    return maior;
  }

  static std::uint32_t Distancia(const char* de, const char* ate) {
    return static_cast<std::uint32_t>(ate - de);
  }

  // The marks of each byte.
  static constexpr std::array<std::uint8_t, 256> MARCAS_DO_BYTE = [] {
    std::array<std::uint8_t, 256> marcas{};
    marcas[' '] = COM_BRANCO;
    for (std::size_t byte = 0; byte < marcas.size(); ++byte)
      if (ESPECIAIS[byte]) marcas[byte] = COM_ESPECIAL;
    return marcas;
  }();

  static std::uint8_t Marcas(std::string_view celula) {
    std::uint8_t marcas = 0;
    for (const char c : celula) marcas |= MARCAS_DO_BYTE[static_cast<unsigned char>(c)];
    return marcas;
  }

  std::vector<std::uint32_t> inicios_;
  std::vector<std::uint8_t> marcas_;  // beside inicios_
  std::vector<std::size_t> conteudos_;  // the longest cell of each column
  std::size_t celulas_ = 0;
};

// The width of a column in widths of a digit ("ch"): one more for the
// cell's padding, and a fifth more (rounded up) in text columns, whose
// letters are wider than digits.
unsigned LarguraEmCaracteres(const ColunaLida& coluna) {
  const unsigned largura = coluna.largura ? *coluna.largura : LARGURA_PADRAO;
  return largura + 1 + (coluna.alinhamento == 'D' ? 0 : (largura + 4) / 5);
}

// The opening of a data row, by its kind and shade.
std::string_view AberturaDaLinha(TipoLinhaLida tipo, bool par) {
  if (tipo == TipoLinhaLida::Total) return "<tr class=\"total\">";
  if (tipo == TipoLinhaLida::Subordinada) return par ? "<tr class=\"sub par\">" : "<tr class=\"sub\">";
  return par ? "<tr class=\"par\">" : "<tr>";
}

constexpr std::string_view FECHO_DA_CELULA = "</td>";

// What a chosen column writes before each of its cells: the previous cell's
// close, then its own opening, one for a cell that may wrap and one for a
// cell that never does.
struct AberturaDaColuna {
  std::size_t coluna;  // in the page's columns
  std::string inteira;
  std::string quebrando;
};

std::vector<AberturaDaColuna> AberturasDasColunas(const std::vector<ColunaLida>& colunas,
                                                  const std::vector<std::size_t>& escolhidas) {
  std::vector<AberturaDaColuna> aberturas;
  for (const std::size_t i : escolhidas) {
    const std::string_view fecho = aberturas.empty() ? std::string_view() : FECHO_DA_CELULA;
    // Text with blanks may wrap between words; codes, dates and amounts never.
    const char alinhamento = colunas[i].alinhamento;
    const std::string_view quebrando = alinhamento == 'E' ? "<td class=\"q\">" : AberturaDaCelula(alinhamento);
    aberturas.push_back({i, std::string(fecho).append(AberturaDaCelula(alinhamento)), std::string(fecho).append(quebrando)});
  }
  return aberturas;
}

// The bytes of every opening, either kind: more than a row's openings take.
std::size_t TamanhoDasAberturas(const std::vector<AberturaDaColuna>& aberturas) {
  std::size_t tamanho = 0;
  for (const AberturaDaColuna& abertura : aberturas) tamanho += abertura.inteira.size() + abertura.quebrando.size();
  return tamanho;
}

// The rows of one table, chosen cells of each. A data row is put together
// in a buffer of its own and written in one piece, unless it is long.
class LinhasDaTabela {
 public:
  // The most bytes a row may take, at most, to be put together.
  static constexpr std::size_t MAIOR_LINHA_MONTADA = 64 * 1024;

  LinhasDaTabela(const Indice& indice, const std::vector<ColunaLida>& colunas,
                 const std::vector<std::size_t>& escolhidas, SaidaTexto& saida)
      : indice_(indice),
        aberturas_(AberturasDasColunas(colunas, escolhidas)),
        fechoDaLinha_(escolhidas.empty() ? "</tr>\n" : "</td></tr>\n"),
        colspan_(std::to_string(escolhidas.empty() ? 1 : escolhidas.size())),
        tamanhoDasAberturas_(TamanhoDasAberturas(aberturas_)),
        saida_(saida) {}

  void Escreve() {
    for (const Indice::LinhaIndexada& linha : indice_.linhas) Linha(linha);
  }

 private:
  void Linha(const Indice::LinhaIndexada& linha) {
    const TipoLinhaLida tipo = linha.tipo;
    switch (tipo) {
      case TipoLinhaLida::Texto:
        AbreLinhaInteira();
        Escapa(linha.texto, saida_);
        saida_.Escreve("</td></tr>\n");
        return;
      case TipoLinhaLida::Separador:
        AbreLinhaInteira();
        saida_.Escreve("<hr></td></tr>\n");
        return;
      case TipoLinhaLida::Dados:
        par_ = !par_;
        break;
      default:
        break;
    }
    const std::string_view abertura = AberturaDaLinha(tipo, par_);
    const std::size_t maximo =
        abertura.size() + tamanhoDasAberturas_ + indice_.TamanhoDasCelulas(linha) * MAIOR_TROCA + fechoDaLinha_.size();
    if (maximo <= MAIOR_LINHA_MONTADA)
      saida_.Escreve(LinhaDeCelulas(linha, abertura, maximo));
    else
      EscreveCelulaACelula(linha, abertura);
  }

  // The row's bytes, from its opening to its close, made in `linha_`, which
  // grows to `maximo` bytes.
  std::string_view LinhaDeCelulas(const Indice::LinhaIndexada& linha, std::string_view abertura, std::size_t maximo) {
    if (linha_.size() < maximo) linha_.resize(maximo);
    char* const inicio = linha_.data();
    char* fim = Copia(abertura, inicio);
    for (const AberturaDaColuna& coluna : aberturas_) {
      const std::string_view celula = indice_.Celula(linha, coluna.coluna);
      const std::uint8_t marcas = indice_.MarcasDaCelula(linha, coluna.coluna);
      fim = Copia((marcas & Indice::COM_BRANCO) != 0 ? coluna.quebrando : coluna.inteira, fim);
      fim = (marcas & Indice::COM_ESPECIAL) != 0 ? EscapaEm(celula, fim) : Copia(celula, fim);
    }
    fim = Copia(fechoDaLinha_, fim);
    return {inicio, static_cast<std::size_t>(fim - inicio)};
  }

  // A long row, written piece by piece as it is read.
  void EscreveCelulaACelula(const Indice::LinhaIndexada& linha, std::string_view abertura) {
    saida_.Escreve(abertura);
    for (const AberturaDaColuna& coluna : aberturas_) {
      const std::string_view celula = indice_.Celula(linha, coluna.coluna);
      const std::uint8_t marcas = indice_.MarcasDaCelula(linha, coluna.coluna);
      saida_.Escreve((marcas & Indice::COM_BRANCO) != 0 ? coluna.quebrando : coluna.inteira);
      if ((marcas & Indice::COM_ESPECIAL) != 0)
        Escapa(celula, saida_);
      else
        saida_.Escreve(celula);
    }
    saida_.Escreve(fechoDaLinha_);
  }

  void AbreLinhaInteira() {
    saida_.Escreve("<tr><td class=\"linha\" colspan=\"");
    saida_.Escreve(colspan_);
    saida_.Escreve("\">");
  }

  const Indice& indice_;
  const std::vector<AberturaDaColuna> aberturas_;
  const std::string_view fechoDaLinha_;
  const std::string colspan_;
  const std::size_t tamanhoDasAberturas_;
  SaidaTexto& saida_;
  std::string linha_;
  bool par_ = true;  // the first row is plain, the second shaded
};

class Pagina {
 public:
  explicit Pagina(const Indice& indice)
      : indice_(indice), titulos_(indice.titulos), colunas_(indice.ColunasDaPagina()) {}

  void Escreve(SaidaTexto& saida) const {
    saida.Escreve("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">\n<title>");
    if (titulos_.empty())
      saida.Escreve("Relat&oacute;rio");
    else
      Escapa(titulos_.front(), saida);
    saida.Escreve("</title>\n");
    saida.Escreve(ESTILO);
    saida.Escreve("</head><body>\n");
    for (const std::string& titulo : titulos_) {
      saida.Escreve("<h2>");
      Escapa(titulo, saida);
      saida.Escreve("</h2>\n");
    }
    std::vector<std::size_t> visiveis;
    for (std::size_t i = 0; i < colunas_.size(); ++i)
      if (colunas_[i].visivel) visiveis.push_back(i);
    Tabela("tela", visiveis, saida);
    for (const std::vector<std::size_t>& faixa : FaixasDeImpressao(visiveis)) Tabela("faixa", faixa, saida);
    saida.Escreve("</body></html>\n");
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

  void Tabela(const char* classe, const std::vector<std::size_t>& escolhidas, SaidaTexto& saida) const {
    unsigned total = 0;
    for (const std::size_t i : escolhidas) total += LarguraEmCaracteres(colunas_[i]);
    saida.Escreve("<table class=\"");
    saida.Escreve(classe);
    saida.Escreve("\" style=\"width:");
    saida.Escreve(std::to_string(total));
    saida.Escreve("ch\"><colgroup>");
    for (const std::size_t i : escolhidas) {
      saida.Escreve("<col style=\"width:");
      saida.Escreve(std::to_string(LarguraEmCaracteres(colunas_[i])));
      saida.Escreve("ch\">");
    }
    saida.Escreve("</colgroup>\n<thead><tr>");
    for (const std::size_t i : escolhidas) {
      saida.Escreve("<th");
      EscreveClasse(ClasseAlinhamento(colunas_[i].alinhamento), saida);
      saida.Escreve('>');
      Escapa(colunas_[i].titulo, saida);
      saida.Escreve("</th>");
    }
    saida.Escreve("</tr></thead>\n<tbody>\n");
    LinhasDaTabela(indice_, colunas_, escolhidas, saida).Escreve();
    saida.Escreve("</tbody></table>\n");
  }

  const Indice& indice_;
  const std::vector<std::string>& titulos_;
  std::vector<ColunaLida> colunas_;
};

}  // namespace

void EscrevePaginaHtml(std::string_view linhasCp1252, SaidaTexto& saida) {
  Indice indice;
  indice.Reserva(linhasCp1252);
  PercorreRelatorio(linhasCp1252, indice);
  Pagina(indice).Escreve(saida);
}

std::string PaginaHtml(std::string_view linhasCp1252) {
  std::string html;
  SaidaString saida(html);
  EscrevePaginaHtml(linhasCp1252, saida);
  return html;
}
