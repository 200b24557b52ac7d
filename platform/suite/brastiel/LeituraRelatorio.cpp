#include "LeituraRelatorio.h"

namespace {

constexpr unsigned LARGURA_MAXIMA = 999;

std::vector<std::string_view> Campos(std::string_view linha) {
  std::vector<std::string_view> campos;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t fim = linha.find('|', inicio);
    if (fim == std::string_view::npos) {
      campos.push_back(linha.substr(inicio));
      return campos;
    }
    campos.push_back(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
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
  const std::string_view rotulo = SemBrancos(celula);
  return rotulo == "TOTAL" || rotulo == "TOTAL:" || rotulo == "TOTAIS" || rotulo == "TOTAIS:";
}

class Leitor {
 public:
  void Linha(std::string_view linha) {
    const std::vector<std::string_view> campos = Campos(linha);
    const std::string_view tipo = campos[0];
    const std::string_view resto = campos.size() > 1 ? linha.substr(tipo.size() + 1) : std::string_view();
    if (tipo.size() >= 2 && tipo[0] == '*' && tipo[1] == 'T') {
      lido_.titulos.emplace_back(resto);
    } else if (tipo == "*C") {
      ColunaLida coluna;
      coluna.titulo = campos.size() > 1 ? std::string(campos[1]) : "";
      coluna.largura = campos.size() > 2 ? Largura(campos[2]) : std::nullopt;
      coluna.visivel = !(coluna.largura && *coluna.largura == 0);
      coluna.alinhamento = campos.size() > 3 ? Alinhamento(campos[3]) : 'E';
      lido_.colunas.push_back(std::move(coluna));
    } else if (tipo == "D" || tipo == "S") {
      Celulas(campos, tipo == "S");
    } else if (tipo == "*L") {
      // 1 page break, 100 separator; the marks around headings show nothing.
      if (resto == "1" || resto == "100") lido_.linhas.push_back(LinhaLida{TipoLinhaLida::Separador, {}, {}});
    } else if (tipo == "*K") {
      // Click commands are not offered.
    } else {
      lido_.linhas.push_back(LinhaLida{TipoLinhaLida::Texto, {}, std::string(campos.size() > 1 ? resto : linha)});
    }
  }

  RelatorioLido Resultado() { return std::move(lido_); }

 private:
  void Celulas(const std::vector<std::string_view>& campos, bool subordinada) {
    // The fields after the kind; the last "|" closes the last cell.
    std::size_t quantidade = campos.size() - 1;
    if (quantidade > 0 && campos.back().empty()) --quantidade;
    LinhaLida linha;
    bool vazia = true;
    for (std::size_t i = 0; i < quantidade; ++i) {
      linha.celulas.emplace_back(campos[i + 1]);
      vazia = vazia && campos[i + 1].empty();
    }
    const bool primeira = !algumaLinhaDeCelulas_;
    algumaLinhaDeCelulas_ = true;
    if (primeira && !subordinada && vazia) return;
    linha.tipo = subordinada ? TipoLinhaLida::Subordinada : TipoLinhaLida::Dados;
    if (!subordinada) {
      for (const std::string& celula : linha.celulas)
        if (EhRotuloDeTotal(celula)) linha.tipo = TipoLinhaLida::Total;
    }
    lido_.linhas.push_back(std::move(linha));
  }

  RelatorioLido lido_;
  bool algumaLinhaDeCelulas_ = false;
};

}  // namespace

RelatorioLido LeRelatorio(std::string_view linhasCp1252) {
  Leitor leitor;
  std::size_t inicio = 0;
  while (inicio < linhasCp1252.size()) {
    std::size_t fim = linhasCp1252.find('\n', inicio);
    if (fim == std::string_view::npos) fim = linhasCp1252.size();
    std::string_view linha = linhasCp1252.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (!linha.empty()) leitor.Linha(linha);
    inicio = fim + 1;
  }
  return leitor.Resultado();
}
