#include "LeituraRelatorio.h"

#include "ResumoVisivel.h"

namespace {

constexpr unsigned LARGURA_MAXIMA = 999;

// The fields of a line between '|', into `campos`. Cells are short: one
// walk over the bytes costs less than a search for each.
void Campos(std::string_view linha, std::vector<std::string_view>& campos) {
  campos.clear();
  const char* const bytes = linha.data();
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < linha.size(); ++i) {
    if (bytes[i] != '|') continue;
    campos.emplace_back(bytes + inicio, i - inicio);
    inicio = i + 1;
  }
  campos.emplace_back(bytes + inicio, linha.size() - inicio);
}

std::optional<unsigned> Largura(std::string_view texto) {
  if (texto.empty() || texto.size() > 6) return std::nullopt;
  unsigned valor = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    valor = valor * 10 + static_cast<unsigned>(c - '0');
  }
  return valor > LARGURA_MAXIMA ? LARGURA_MAXIMA : valor;
}

char Alinhamento(std::string_view letra) {
  if (letra == "D") return 'D';
  if (letra == "C") return 'C';
  return 'E';
}

std::string_view SemBrancos(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

bool EhRotuloDeTotal(std::string_view celula) {
  // Most cells are told apart by their first byte after the blanks.
  const std::size_t inicio = celula.find_first_not_of(' ');
  if (inicio == std::string_view::npos || celula[inicio] != 'T') return false;
  const std::string_view rotulo = SemBrancos(celula);
  return rotulo == "TOTAL" || rotulo == "TOTAL:" || rotulo == "TOTAIS" || rotulo == "TOTAIS:";
}

// A byte from 0xF0 to 0xFE opening a row's first cell is the writer's mark,
// never a letter: 0xF0 a total caption, 0xF1 a summary caption, 0xF2 a plain
// text line, 0xF3 a heading or total line, 0xFC a column title, 0xFE
// emphasis (alone, or after another mark). The marks are left out of the
// cell; true when they make the row stand out (all but a plain text line).
bool TiraMarcas(std::string_view& celula) {
  constexpr unsigned char PRIMEIRA_MARCA = 0xF0;
  constexpr unsigned char ULTIMA_MARCA = 0xFE;
  constexpr unsigned char MARCA_TEXTO = 0xF2;
  constexpr unsigned char MARCA_ENFASE = 0xFE;
  const auto primeiroByte = [&] { return static_cast<unsigned char>(celula.front()); };
  if (celula.empty() || primeiroByte() < PRIMEIRA_MARCA || primeiroByte() > ULTIMA_MARCA) return false;
  bool destaca = primeiroByte() != MARCA_TEXTO;
  const bool enfase = primeiroByte() == MARCA_ENFASE;
  celula.remove_prefix(1);
  if (!enfase && !celula.empty() && primeiroByte() == MARCA_ENFASE) {
    celula.remove_prefix(1);
    destaca = true;
  }
  return destaca;
}

}  // namespace

TipoLinhaLida TipoDasCelulas(bool subordinada, std::vector<std::string_view>& celulas) {
  const bool destacada = !celulas.empty() && TiraMarcas(celulas.front());
  if (subordinada) return TipoLinhaLida::Subordinada;
  if (destacada) return TipoLinhaLida::Total;
  for (const std::string_view celula : celulas)
    if (EhRotuloDeTotal(celula)) return TipoLinhaLida::Total;
  return TipoLinhaLida::Dados;
}

namespace {

class Leitor {
 public:
  explicit Leitor(VisitanteRelatorio& visitante) : visitante_(visitante) {}

  void Linha(std::string_view linha) {
    Campos(linha, campos_);
    const std::string_view tipo = campos_[0];
    const std::string_view resto = campos_.size() > 1 ? linha.substr(tipo.size() + 1) : std::string_view();
    if (tipo.size() >= 2 && tipo[0] == '*' && tipo[1] == 'T') {
      visitante_.Titulo(resto);
    } else if (tipo == "*C") {
      ColunaLida coluna;
      coluna.titulo = campos_.size() > 1 ? std::string(campos_[1]) : "";
      coluna.largura = campos_.size() > 2 ? Largura(campos_[2]) : std::nullopt;
      coluna.visivel = !(coluna.largura && *coluna.largura == 0);
      coluna.alinhamento = campos_.size() > 3 ? Alinhamento(campos_[3]) : 'E';
      visitante_.Coluna(std::move(coluna));
    } else if (tipo == "D" || tipo == "S") {
      Celulas(tipo == "S");
    } else if (tipo == "*L") {
      // 1 page break, 100 separator; the marks around headings show nothing.
      if (resto == "1" || resto == "100") visitante_.Linha(TipoLinhaLida::Separador, {}, {});
    } else if (tipo == "*K") {
      // Click commands are not offered.
    } else if (tipo == "*F") {
      resumo_.Linha(resto, [this](std::string_view texto) { visitante_.Linha(TipoLinhaLida::Texto, {}, texto); });
    } else {
      visitante_.Linha(TipoLinhaLida::Texto, {}, campos_.size() > 1 ? resto : linha);
    }
  }

 private:
  void Celulas(bool subordinada) {
    // The fields after the kind; the last "|" closes the last cell.
    std::size_t quantidade = campos_.size() - 1;
    if (quantidade > 0 && campos_.back().empty()) --quantidade;
    celulas_.assign(campos_.begin() + 1, campos_.begin() + 1 + static_cast<std::ptrdiff_t>(quantidade));
    bool vazia = true;
    for (const std::string_view celula : celulas_) vazia = vazia && celula.empty();
    const bool primeira = !algumaLinhaDeCelulas_;
    algumaLinhaDeCelulas_ = true;
    if (primeira && !subordinada && vazia) return;
    const TipoLinhaLida tipo = TipoDasCelulas(subordinada, celulas_);
    visitante_.Linha(tipo, celulas_, {});
  }

  VisitanteRelatorio& visitante_;
  std::vector<std::string_view> campos_;
  std::vector<std::string_view> celulas_;
  bool algumaLinhaDeCelulas_ = false;
  ResumoVisivel resumo_;
};

// Keeps all that is read.
class Colecao final : public VisitanteRelatorio {
 public:
  void Titulo(std::string_view titulo) override { lido_.titulos.emplace_back(titulo); }
  void Coluna(ColunaLida coluna) override { lido_.colunas.push_back(std::move(coluna)); }
  void Linha(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) override {
    lido_.linhas.push_back(LinhaLida{tipo, std::vector<std::string>(celulas.begin(), celulas.end()), std::string(texto)});
  }

  RelatorioLido Resultado() { return std::move(lido_); }

 private:
  RelatorioLido lido_;
};

}  // namespace

void PercorreRelatorio(std::string_view linhasCp1252, VisitanteRelatorio& visitante) {
  Leitor leitor(visitante);
  std::size_t inicio = 0;
  while (inicio < linhasCp1252.size()) {
    std::size_t fim = linhasCp1252.find('\n', inicio);
    if (fim == std::string_view::npos) fim = linhasCp1252.size();
    std::string_view linha = linhasCp1252.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (!linha.empty()) leitor.Linha(linha);
    inicio = fim + 1;
  }
}

RelatorioLido LeRelatorio(std::string_view linhasCp1252) {
  Colecao colecao;
  PercorreRelatorio(linhasCp1252, colecao);
  return colecao.Resultado();
}
