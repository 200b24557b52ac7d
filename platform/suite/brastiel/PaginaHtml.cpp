#include "PaginaHtml.h"

#include <vector>

#include "win32/CodePage.h"

namespace {

struct Coluna {
  std::string titulo;
  bool visivel = true;
  const char* alinhamento = "left";
};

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

const char* Alinhamento(std::string_view letra) {
  if (letra == "D") return "right";
  if (letra == "C") return "center";
  return "left";
}

bool LarguraZero(std::string_view largura) { return largura == "0"; }

class Pagina {
 public:
  void Linha(std::string_view linha) {
    const std::vector<std::string_view> campos = Campos(linha);
    const std::string_view tipo = campos[0];
    const std::string_view resto = campos.size() > 1 ? linha.substr(tipo.size() + 1) : std::string_view();
    if (tipo.size() >= 2 && tipo[0] == '*' && tipo[1] == 'T') {
      cabecalho_ += "<h2>" + Escapa(resto) + "</h2>\n";
    } else if (tipo == "*C") {
      Coluna coluna;
      coluna.titulo = campos.size() > 1 ? std::string(campos[1]) : "";
      coluna.visivel = !(campos.size() > 2 && LarguraZero(campos[2]));
      coluna.alinhamento = campos.size() > 3 ? Alinhamento(campos[3]) : "left";
      colunas_.push_back(std::move(coluna));
    } else if (tipo == "D" || tipo == "S") {
      Celulas(campos, tipo == "S" ? " class=\"sub\"" : "");
    } else if (tipo == "*L") {
      // 1 page break, 100 separator; the marks around headings show nothing.
      if (resto == "1" || resto == "100") LinhaInteira("<hr>");
    } else if (tipo == "*K") {
      // Click commands are not offered on the page.
    } else {
      LinhaInteira(Escapa(campos.size() > 1 ? resto : linha));
    }
  }

  std::string Html() const {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Relat&oacute;rio</title>\n"
        "<style>table{border-collapse:collapse}td,th{padding:0 4px}tr.sub td{color:#555}</style>\n"
        "</head><body>\n";
    html += cabecalho_;
    html += "<table>\n<tr>";
    for (const Coluna& coluna : colunas_)
      if (coluna.visivel)
        html += std::string("<th style=\"text-align:") + coluna.alinhamento + "\">" + Escapa(coluna.titulo) + "</th>";
    html += "</tr>\n" + corpo_ + "</table>\n</body></html>\n";
    return html;
  }

 private:
  void Celulas(const std::vector<std::string_view>& campos, const char* classe) {
    corpo_ += std::string("<tr") + classe + ">";
    // The fields after the kind; the last "|" closes the last cell.
    std::size_t quantidade = campos.size() - 1;
    if (quantidade > 0 && campos.back().empty()) --quantidade;
    for (std::size_t i = 0; i < quantidade; ++i) {
      const bool conhecida = i < colunas_.size();
      if (conhecida && !colunas_[i].visivel) continue;
      const char* alinhamento = conhecida ? colunas_[i].alinhamento : "left";
      corpo_ += std::string("<td style=\"text-align:") + alinhamento + "\">" + Escapa(campos[i + 1]) + "</td>";
    }
    corpo_ += "</tr>\n";
  }

  void LinhaInteira(const std::string& html) {
    std::size_t visiveis = 0;
    for (const Coluna& coluna : colunas_) visiveis += coluna.visivel ? 1 : 0;
    corpo_ += "<tr><td colspan=\"" + std::to_string(visiveis == 0 ? 1 : visiveis) + "\">" + html + "</td></tr>\n";
  }

  std::string cabecalho_;
  std::vector<Coluna> colunas_;
  std::string corpo_;
};

}  // namespace

std::string PaginaHtml(std::string_view linhasCp1252) {
  Pagina pagina;
  std::size_t inicio = 0;
  while (inicio < linhasCp1252.size()) {
    std::size_t fim = linhasCp1252.find('\n', inicio);
    if (fim == std::string_view::npos) fim = linhasCp1252.size();
    std::string_view linha = linhasCp1252.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (!linha.empty()) pagina.Linha(linha);
    inicio = fim + 1;
  }
  return pagina.Html();
}
