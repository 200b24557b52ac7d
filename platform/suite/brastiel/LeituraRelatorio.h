// LeituraRelatorio: reads any report-line file (see ArquivoRelatorio.h for
// the line kinds) into titles, columns and rows, as the page and the viewer
// show it. Texts stay CP1252 bytes. Every input is accepted: unknown line
// kinds become text lines, a width that is not a number leaves the column's
// width to the reader, rows may hold more cells than there are columns.
// Of the filter summary only the filters that were set show (ResumoVisivel.h).
//
//   RelatorioLido lido = LeRelatorio(conteudoDoArquivo);
//   for (const LinhaLida& linha : lido.linhas) ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ColunaLida {
  std::string titulo;
  std::optional<unsigned> largura;  // characters; nothing when not given or not a number
  char alinhamento = 'E';           // 'E', 'C' or 'D'
  bool visivel = true;              // width 0 declares a hidden column
};

enum class TipoLinhaLida {
  Dados,        // "D|": a row of cells
  Subordinada,  // "S|": a row of cells under the row above
  Total,        // a "D|" row whose label cell reads TOTAL, TOTAL:, TOTAIS or TOTAIS:, or
                // whose first cell opens with a heading or total mark (see below)
  Texto,        // a whole text line (filters, complements, notes, unknown kinds)
  Separador,    // "*L|1" or "*L|100"
};

struct LinhaLida {
  TipoLinhaLida tipo = TipoLinhaLida::Texto;
  std::vector<std::string> celulas;  // rows of cells
  std::string texto;                 // text lines
};

struct RelatorioLido {
  std::vector<std::string> titulos;
  std::vector<ColunaLida> colunas;
  std::vector<LinhaLida> linhas;
};

// A byte 0xF0-0xFE that opens a row's first cell (with 0xFE, emphasis, after
// it) is the writer's mark (0xF3 a heading or total line, 0xF2 a plain text
// line, ...), never a letter: it is left out of the cell, and every mark but
// a plain 0xF2 makes the row a Total.
// Lines end with LF or CR LF. The row of empty cells that writers put right
// after the columns is not a row of the report and is left out.
RelatorioLido LeRelatorio(std::string_view linhasCp1252);

// The kind of a row of cells ("S|" when `subordinada`, else "D|"), as the
// reader gives it; the marks that open the first cell are taken off it.
TipoLinhaLida TipoDasCelulas(bool subordinada, std::vector<std::string_view>& celulas);

// What the reader finds, in file order, without keeping it: the texts point
// into the file's bytes and live only for the call.
class VisitanteRelatorio {
 public:
  virtual ~VisitanteRelatorio() = default;
  virtual void Titulo(std::string_view titulo) = 0;
  virtual void Coluna(ColunaLida coluna) = 0;
  // `celulas` for rows, `texto` for text lines (both empty for separators).
  virtual void Linha(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) = 0;
};

// Reads the file as LeRelatorio does, telling `visitante` what it finds.
void PercorreRelatorio(std::string_view linhasCp1252, VisitanteRelatorio& visitante);
