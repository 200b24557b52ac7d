// PaginaHtml: an HTML page of any report-line file (LeituraRelatorio.h),
// for the screen and for print. The CP1252 bytes become UTF-8 and every
// text is escaped.
//
// Screen: one table, each column as wide as its longest cell or the longest
// word of its title, in characters, at most its declared width; the heading row stays in view while the rows scroll, and so
// does the first column while the page scrolls sideways. Amounts, dates
// and any cell without a blank never wrap; rows alternate their shade,
// subordinate rows (class "sub") take their main row's shade, total rows
// (class "total") stand out.
// Print: A4 landscape. The columns are cut into bands as wide as the page,
// the first column repeated in each; each band starts on a new page and its
// heading row repeats on every page.
//
//   std::string html = PaginaHtml(conteudoDoArquivo);
//   EscrevePaginaHtml(conteudoDoArquivo, saida);  // the same bytes, in pieces
#pragma once

#include <string>
#include <string_view>

#include "SaidaTexto.h"

std::string PaginaHtml(std::string_view linhasCp1252);

// Writes the page into `saida` as it is made: the file is read once, keeping
// where each row's cells lie (four bytes a cell), and no table stands whole
// in memory.
void EscrevePaginaHtml(std::string_view linhasCp1252, SaidaTexto& saida);
