// PaginaHtml: an HTML page of any report-line file (see ArquivoRelatorio.h
// for the line kinds): title lines as headings, the columns as a table with
// their alignment, data rows, subordinate rows (class "sub"), text, special
// and filter lines. The CP1252 bytes become UTF-8 and every text is escaped.
// Unknown line kinds are shown as text; a width-0 column is hidden.
//
//   std::string html = PaginaHtml(conteudoDoArquivo);
#pragma once

#include <string>
#include <string_view>

std::string PaginaHtml(std::string_view linhasCp1252);
