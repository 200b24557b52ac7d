// PaginaHtml: HTML pages of any report-line file (LeituraRelatorio.h), for
// the screen and for print. The CP1252 bytes become UTF-8 and every text is
// escaped. Each cell is written once, without its closing tag, and the
// empty cells that end a row not at all; a column's alignment and printed
// width come from the page's style sheet.
//
// Screen: one table, each column as wide as its longest cell or the longest
// word of its title, in characters, at most its declared width; the heading
// row stays in view while the rows scroll, and so does the first column
// while the page scrolls sideways. Only the rows in view are laid out, so a
// page of thousands of rows opens at once. Amounts, dates
// and any cell without a blank never wrap; rows alternate their shade,
// subordinate rows (class "sub") take their main row's shade, total rows
// (class "total") stand out.
// Print: A4 landscape. A row wider than the page goes on in bands under
// itself, the heading row likewise, so every amount stands under its
// heading; the heading rows repeat on every page (Chromium prints a heading
// taller than about a quarter of the page only on the first).
//
// A large report, long or wide, is cut into linked pages (PaginasHtml),
// each part bound by its rows and by its cells: a first page with the
// titles, the closing totals and a link to each part, and the parts, each
// with the titles, the heading row, its rows and the closing totals.
//
//   std::string html = PaginaHtml(conteudoDoArquivo);  // one page, every row
//   EscrevePaginaHtml(conteudoDoArquivo, saida);       // the same bytes, in pieces
//   GravaArquivosProduzidos(pasta, PaginasHtml(conteudoDoArquivo, "cad.txt"));
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GravaRelatorio.h"
#include "IndicePagina.h"
#include "SaidaTexto.h"

std::string PaginaHtml(std::string_view linhasCp1252);

// Writes the page into `saida` as it is made: the file is read once, keeping
// where each row's cells lie (four bytes a cell), and no table stands whole
// in memory.
void EscrevePaginaHtml(std::string_view linhasCp1252, SaidaTexto& saida);

// The most rows of a part of a report's pages.
constexpr std::size_t LINHAS_POR_PAGINA = 2000;
// The most cells of a part, its rows times the page's columns. A browser
// prints about a page a second, and a printed page holds some six hundred
// cells (three rows of two hundred columns, each row in bands), so a wide
// report gets parts of fewer rows: two hundred columns, a hundred rows,
// some thirty printed pages.
constexpr std::size_t CELULAS_POR_PAGINA = 20000;

// The rows of each part of a report whose page shows `colunas` columns:
// `linhasPorPagina`, fewer when they would hold more than
// `celulasPorPagina` cells; at least one.
std::size_t LinhasPorParte(std::size_t colunas, std::size_t linhasPorPagina = LINHAS_POR_PAGINA,
                           std::size_t celulasPorPagina = CELULAS_POR_PAGINA);

// The page files of a report saved as `arquivo`: `arquivo`.html, the whole
// report, while its rows fit one part; else `arquivo`.html, the first page,
// and the parts `arquivo`.1.html, `arquivo`.2.html, ... of LinhasPorParte
// rows each. `linhasCp1252` must outlive the producers.
std::vector<ArquivoProduzido> PaginasHtml(std::string_view linhasCp1252, const std::string& arquivo,
                                          std::size_t linhasPorPagina = LINHAS_POR_PAGINA,
                                          std::size_t celulasPorPagina = CELULAS_POR_PAGINA);
// The same from the file's index, bound to its bytes.
std::vector<ArquivoProduzido> PaginasHtml(std::shared_ptr<const IndicePagina> indice, const std::string& arquivo,
                                          std::size_t linhasPorPagina = LINHAS_POR_PAGINA,
                                          std::size_t celulasPorPagina = CELULAS_POR_PAGINA);
