/*
 * Reads arbitrary bytes as a report, checks the column widths, then renders the same bytes as a
 * page and scans its tags. Any breach aborts the process.
 */
#include "brastiel/tests/FuzzLeituraRelatorio.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "brastiel/LeituraRelatorio.h"
#include "brastiel/PaginaHtml.h"

namespace {

constexpr std::string_view ETIQUETAS[] = {"!DOCTYPE", "html", "head", "meta",  "title", "style", "body", "h2", "table",
                                          "colgroup", "col",  "thead", "tbody", "tr",    "th",    "td",   "hr"};

void Falha(const char* motivo) {
  std::fprintf(stderr, "fuzz: %s\n", motivo);
  std::abort();
}

// Takes the position of a '<' and skips one slash, so "</td>" yields "td". The name ends at a
// space or '>', and must match the list exactly, including case.
bool EtiquetaDaPagina(std::string_view html, std::size_t menor) {
  std::size_t inicio = menor + 1;
  if (inicio < html.size() && html[inicio] == '/') ++inicio;
  std::size_t fim = inicio;
  while (fim < html.size() && html[fim] != ' ' && html[fim] != '>') ++fim;
  const std::string_view nome = html.substr(inicio, fim - inicio);
  for (const std::string_view etiqueta : ETIQUETAS)
    if (nome == etiqueta) return true;
  return false;
}

}  // namespace

void ExercitaLeituraRelatorio(std::string_view bytes) {
  const RelatorioLido lido = LeRelatorio(bytes);
  // A column may have no width, so that is tested first; 999 passes and 1000 aborts.
  for (const ColunaLida& coluna : lido.colunas)
    if (coluna.largura && *coluna.largura > 999) Falha("width above the cap");
  const std::string html = PaginaHtml(bytes);
  for (std::size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1))
    if (!EtiquetaDaPagina(html, i)) Falha("a tag that is not the page's own");
  // The closing text is 15 characters long, so its last occurrence must start 15 before the end,
  // with nothing after it.
  if (html.rfind("</body></html>\n") != html.size() - 15) Falha("page not closed");
}
