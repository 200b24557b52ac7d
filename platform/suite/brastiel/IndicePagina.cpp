/*
 * Indexes a report's rows by where their bytes lie and by the longest cell of each column, and
 * finds the cells again on demand. Rows come from the report reader, which calls back Linha, or
 * from a writer that notes them itself; rows with cells pass through Acrescenta, which turns
 * pointers into file offsets with base_ and posicaoBase_, so both must be set first. Celulas reads
 * from arquivo_, so an index built by noting rows needs Vincula before its cells are read. The row
 * read last is remembered by its address, which is why Vincula and Volta forget it.
 */
#include "IndicePagina.h"

#include <algorithm>
#include <array>
#include <limits>

#include "EscapaHtml.h"

namespace {

std::size_t MaiorPalavra(std::string_view titulo) {
  // Lengths are in bytes. After the last blank, find gives npos, which min cuts to the title's
  // size: "Valor a Vencer" has words of 5, 1 and 6 bytes and gives 6.
  std::size_t maior = 0;
  for (std::size_t inicio = 0; inicio < titulo.size();) {
    const std::size_t fim = std::min(titulo.find(' ', inicio), titulo.size());
    maior = std::max(maior, fim - inicio);
    inicio = fim + 1;
  }
  return maior;
}

// The cast keeps the low 32 bits; Acrescenta checks first that the distance fits.
std::uint32_t Distancia(const char* de, const char* ate) { return static_cast<std::uint32_t>(ate - de); }

// The marks of each byte.
constexpr std::array<std::uint8_t, 256> MARCAS_DO_BYTE = [] {
  std::array<std::uint8_t, 256> marcas{};
  // Bytes in neither group stay 0, so Le can or each byte's entry into a cell's marks without a
  // test.
  marcas[' '] = IndicePagina::COM_BRANCO;
  for (std::size_t byte = 0; byte < marcas.size(); ++byte)
    if (ESPECIAIS_HTML[byte]) marcas[byte] = IndicePagina::COM_ESPECIAL;
  return marcas;
}();

}  // namespace

IndicePagina::IndicePagina(std::string_view arquivo) {
  AnotaLidas(arquivo, 0);
  arquivo_ = arquivo;
}

void IndicePagina::AnotaLidas(std::string_view linhas, std::uint64_t posicao) {
  // Set before the walk, since PercorreRelatorio calls back into Linha and the offsets are
  // measured from base_.
  base_ = linhas.data();
  posicaoBase_ = posicao;
  PercorreRelatorio(linhas, *this);
}

void IndicePagina::Titulo(std::string_view titulo) { titulos.emplace_back(titulo); }

void IndicePagina::Coluna(ColunaLida coluna) { colunas.push_back(std::move(coluna)); }

void IndicePagina::Linha(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) {
  Acrescenta(tipo, celulas, texto);
}

void IndicePagina::AnotaCelulas(bool subordinada, std::uint64_t posicao, const char* celulas,
                                const std::vector<std::uint32_t>& fins) {
  anotadas_.clear();
  // Each end is also the place of the '|' before the next cell. For "ab|c", `fins` is {2, 4}: the
  // first cell takes 2 bytes from 0, the next starts at 3 and takes 1.
  std::uint32_t inicio = 0;
  for (const std::uint32_t fim : fins) {
    anotadas_.emplace_back(celulas + inicio, fim - inicio);
    inicio = fim + 1;
  }
  const TipoLinhaLida tipo = TipoDasCelulas(subordinada, anotadas_);
  base_ = celulas;
  posicaoBase_ = posicao;
  Acrescenta(tipo, anotadas_, {});
}

void IndicePagina::AnotaTexto(std::uint64_t posicao, std::size_t tamanho) {
  linhas.push_back({posicao, static_cast<std::uint32_t>(tamanho), 0, TipoLinhaLida::Texto});
}

void IndicePagina::AnotaSeparador() { linhas.push_back({0, 0, 0, TipoLinhaLida::Separador}); }

void IndicePagina::AnotaLinhasDe(const IndicePagina& outro, std::uint64_t deslocamento) {
  linhas.reserve(linhas.size() + outro.linhas.size());
  for (LinhaIndexada linha : outro.linhas) {
    // Rows with no bytes, such as separators, keep the position they have.
    if (linha.tamanho > 0) linha.inicio += deslocamento;
    linhas.push_back(linha);
  }
  completo_ = completo_ && outro.completo_;
  celulas_ = std::max(celulas_, outro.celulas_);
  if (conteudos_.size() < outro.conteudos_.size()) conteudos_.resize(outro.conteudos_.size());
  for (std::size_t i = 0; i < outro.conteudos_.size(); ++i) conteudos_[i] = std::max(conteudos_[i], outro.conteudos_[i]);
}

bool IndicePagina::Vincula(std::string_view arquivo) {
  // Subtracting cannot wrap once `inicio` is known to lie within the file, whereas adding `inicio`
  // and `tamanho` could. A row of cells counts one byte after its last cell: with `inicio` 10 and
  // `tamanho` 5 the file needs at least 15 bytes.
  for (const LinhaIndexada& linha : linhas)
    if (linha.inicio > arquivo.size() || linha.tamanho > arquivo.size() - linha.inicio) return false;
  arquivo_ = arquivo;
  leitura_.lida_ = nullptr;
  return true;
}

void IndicePagina::Volta(const Marco& marco) {
  // The mark must be of an earlier state of this index, as rows are cut back to it. Titles and
  // columns stay as they are.
  linhas.resize(marco.linhas);
  celulas_ = marco.celulas;
  conteudos_ = marco.conteudos;
  completo_ = marco.completo;
  // A new row may be stored at the address of one cut off here, and Le would take it for the row
  // already read.
  leitura_.lida_ = nullptr;
}

void IndicePagina::Acrescenta(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) {
  // Taken before the size check below, so a row too long to index still counts in the column
  // widths.
  celulas_ = std::max(celulas_, celulas.size());
  if (conteudos_.size() < celulas.size()) conteudos_.resize(celulas.size());
  for (std::size_t i = 0; i < celulas.size(); ++i) conteudos_[i] = std::max(conteudos_[i], celulas[i].size());
  const auto posicao = [this](const char* byte) { return posicaoBase_ + static_cast<std::uint64_t>(byte - base_); };
  if (celulas.empty()) {
    if (tipo == TipoLinhaLida::Texto)
      linhas.push_back({texto.empty() ? 0 : posicao(texto.data()), static_cast<std::uint32_t>(texto.size()), 0, tipo});
    else
      linhas.push_back({0, 0, 0, tipo});
    return;
  }
  const char* primeira = celulas.front().data();
  // As if one more cell followed the last.
  const char* fim = celulas.back().data() + celulas.back().size() + 1;
  // A row of 4 GiB or more shows without its cells.
  if (static_cast<std::size_t>(fim - primeira) > std::numeric_limits<std::uint32_t>::max()) {
    linhas.push_back({0, 0, 0, tipo});
    return;
  }
  linhas.push_back({posicao(primeira), Distancia(primeira, fim), static_cast<std::uint32_t>(celulas.size()), tipo});
}

void IndicePagina::Le(const IndicePagina::LinhaIndexada& linha, Leitura& leitura) const {
  if (leitura.lida_ == &linha) return;
  // Cells follow each other with one '|' between, as the reader split them
  // (a cell holds none); the last one ends one byte before `tamanho`. One
  // walk over the bytes finds the ends and the marks.
  const std::size_t quantidade = linha.quantidade;
  // The buffers only grow, so rows of different sizes can share them; the extra start closes the
  // last cell.
  if (leitura.inicios_.size() < quantidade + 1) leitura.inicios_.resize(quantidade + 1);
  if (leitura.marcas_.size() < quantidade) leitura.marcas_.resize(quantidade);
  std::uint32_t* const inicios = leitura.inicios_.data();
  std::uint8_t* const marcasDasCelulas = leitura.marcas_.data();
  const auto* const bytes = reinterpret_cast<const unsigned char*>(arquivo_.data() + linha.inicio);
  // Celulas turns away rows without cells, and a row with cells has a `tamanho` of at least 1, so
  // this does not wrap.
  const std::size_t fimDasCelulas = linha.tamanho - 1;
  inicios[0] = 0;
  std::size_t celula = 0;  // the cell being walked
  std::uint8_t marcas = 0;
  for (std::size_t i = 0; i < fimDasCelulas; ++i) {
    const unsigned char byte = bytes[i];
    // The count test keeps `celula` within the buffers: a '|' met in the last cell is taken as its
    // text.
    if (byte == '|' && celula + 1 < quantidade) {
      marcasDasCelulas[celula] = marcas;
      marcas = 0;
      inicios[++celula] = static_cast<std::uint32_t>(i + 1);
      continue;
    }
    marcas |= MARCAS_DO_BYTE[byte];
  }
  marcasDasCelulas[celula] = marcas;
  // Stands where a next cell would start, since Celula takes one off the following start to find
  // an end. "ab|c" gives starts 0, 3 and 5, hence lengths 2 and 1.
  inicios[celula + 1] = linha.tamanho;
  leitura.lida_ = &linha;
}

IndicePagina::CelulasLidas IndicePagina::Celulas(const IndicePagina::LinhaIndexada& linha, Leitura& leitura) const {
  CelulasLidas lidas;
  if (linha.quantidade == 0) return lidas;
  Le(linha, leitura);
  lidas.celulas_ = arquivo_.data() + linha.inicio;
  lidas.inicios_ = leitura.inicios_.data();
  lidas.marcas_ = leitura.marcas_.data();
  lidas.quantidade_ = linha.quantidade;
  return lidas;
}

std::size_t IndicePagina::TamanhoDasCelulas(const IndicePagina::LinhaIndexada& linha) const { return linha.tamanho; }

std::vector<ColunaLida> IndicePagina::ColunasDaPagina() const {
  std::vector<ColunaLida> resultado = colunas;
  if (resultado.size() < celulas_) resultado.resize(celulas_);
  for (std::size_t i = 0; i < resultado.size(); ++i) {
    ColunaLida& coluna = resultado[i];
    if (!coluna.visivel) continue;
    const std::size_t declarada = coluna.largura ? *coluna.largura : LARGURA_PADRAO;
    const std::size_t titulo = MaiorPalavra(coluna.titulo);
    const std::size_t conteudo = std::max(i < conteudos_.size() ? conteudos_[i] : 0, titulo);
    // At least 1, so a column with neither title nor content keeps a width. A longest cell of 12
    // and a longest title word of 7 give 12 when 16 is declared, and 10 when 10 is declared.
    coluna.largura = static_cast<unsigned>(std::max<std::size_t>(1, std::min(conteudo, declarada)));
  }
  return resultado;
}

std::vector<std::size_t> IndicePagina::TotaisFinais() const {
  std::vector<std::size_t> totais;
  // Walks back from the end to the last row of data, passing over separators and texts. For data,
  // total, data, separator, total it returns place 4 alone; without any data row, every total
  // counts.
  for (std::size_t i = linhas.size(); i-- > 0;) {
    const TipoLinhaLida tipo = linhas[i].tipo;
    if (tipo == TipoLinhaLida::Dados || tipo == TipoLinhaLida::Subordinada) break;
    if (tipo == TipoLinhaLida::Total) totais.push_back(i);
  }
  std::reverse(totais.begin(), totais.end());
  return totais;
}
