// Where the viewer stand-in finds a report-line file and how it shows it: a
// bare file name is sought in the reports folder (HKEY_LOCAL_MACHINE
// "SOFTWARE\Travessol" value "Relatorios"; the current folder when it is not
// set), any other name is a Windows-form path. The report is rendered as an
// HTML page written beside it, "<file>.html", whole or not at all (a page
// there before stays when the new one cannot be written).
//
//   const std::string caminho = CaminhoRelatorio("SCB7QK1.tmp");   // "C:\Rel\SCB7QK1.tmp"
//   std::string html;
//   if (MostraRelatorio(caminho, html) == ResultadoMirdosa::Mostrado) ...
//   MostraConteudo(bytesDoServidor, caminho, html);   // only the page is written
#pragma once

#include <string>
#include <string_view>

// The Windows-form path of the file named on the command line.
std::string CaminhoRelatorio(const std::string& arquivo);

enum class ResultadoMirdosa { Mostrado, ArquivoAusente, FalhaNaLeitura, FalhaNaEscrita };

// Reads the file as text (CR LF as "\n", Ctrl-Z ends it) and writes its page;
// `caminhoHtml` gets the Linux path of the page.
ResultadoMirdosa MostraRelatorio(const std::string& caminhoWindows, std::string& caminhoHtml);

// Writes the page of a report's bytes held elsewhere (Ctrl-Z ends them) where
// the page of the file `caminhoWindows` would go; the file itself is not
// written.
ResultadoMirdosa MostraConteudo(std::string_view conteudo, const std::string& caminhoWindows, std::string& caminhoHtml);
