// The report-line file of a report: what GeraRelatorio writes, as CP1252
// bytes, every line ended by CR LF. Line kinds, in file order:
//
//   *T|<text>                 titles: company name, layout title, the period
//                             ("Período: 01/03/26 a 31/03/26", none when neither
//                             end is given), additional headers
//   *C|<caption>|<width>|<E, C or D>   one per column
//   *K|<field>|<mask>|<command>        click command of a field (kept, never run)
//   D|||                      one row of empty cells
//   *F|<text>                 filter summary, every line the report gave
//   D|<cell>|<cell>|          a main line
//   S|<cell>|<cell>|          a subordinate line, cells under the main columns
//   *X|<text>                 complementary text of the line above
//   *A|<text>                 a whole text line
//   *L|<code>                 a special line (1 page break, 100 separator, ...)
//   *P|<text>                 the final-page note
//   D|TOTAL|<sum>|            totals of the columns the layout marks T
//
// Cells never hold '|' (printed as '/') or line breaks.
//
//   std::string bytes = MontaArquivoRelatorio(montador.Modelo(), leiaute);
//   EscreveArquivoRelatorio(montador.Modelo(), leiaute, saida);  // the same bytes, in pieces
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IndicePagina.h"
#include "Leiaute.h"
#include "ModeloRelatorio.h"
#include "SaidaTexto.h"

// One column of the output.
struct ColunaRelatorio {
  WORD campo = 0;
  WORD tipo = 0;  // 0: not declared (printed as text)
  std::string titulo;
  WORD largura = 0;
  char alinhamento = 'E';
  bool totaliza = false;
};

// The columns: the report's declarations in order, else the layout's fields.
std::vector<ColunaRelatorio> ColunasDoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute);

bool operator==(const ColunaRelatorio& a, const ColunaRelatorio& b);

// What stands before the lines: titles, columns, click commands, the empty
// row and the filter summary.
void EscreveCabecalhoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute,
                               const std::vector<ColunaRelatorio>& colunas, SaidaTexto& saida);

// The lines of a report under its columns, one after another as they come,
// and the totals they add up to. Lines are mapped by the model's
// declarations as they stand when each is written; the date format and
// whether subordinate lines count in the totals are taken at the start.
class EscritaDeLinhas {
 public:
  EscritaDeLinhas(const ModeloRelatorio& modelo, std::vector<ColunaRelatorio> colunas);
  ~EscritaDeLinhas();
  EscritaDeLinhas(const EscritaDeLinhas&) = delete;
  EscritaDeLinhas& operator=(const EscritaDeLinhas&) = delete;

  void Escreve(const LinhaRelatorio& linha, SaidaTexto& saida);
  // The total row, when a column is marked for totals.
  void EscreveTotais(SaidaTexto& saida) const;
  const std::vector<ColunaRelatorio>& Colunas() const { return colunas_; }
  // The sums so far, one per column, and the way back to them.
  const std::vector<LONGLONG>& Totais() const { return totais_; }
  void VoltaTotais(std::vector<LONGLONG> totais) { totais_ = std::move(totais); }
  // From now on each line written (and the totals) is also noted in
  // `indice` (none: not noted), the output's start standing at
  // `deslocamento` in the file.
  void IndexaEm(IndicePagina* indice, std::uint64_t deslocamento);

 private:
  class Distribuidor;

  const ModeloRelatorio& modelo_;
  std::vector<ColunaRelatorio> colunas_;
  std::unique_ptr<Distribuidor> distribuidor_;
  std::vector<LONGLONG> totais_;
  bool somaSubordinadas_;
  std::vector<WORD> campos_;
  IndicePagina* indice_ = nullptr;
  std::uint64_t deslocamento_ = 0;
};

// The header as EscreveCabecalhoRelatorio writes it, also read into
// `indice` (when there is one) where it stands in the file: at the
// output's start.
void EscreveCabecalhoIndexado(const ModeloRelatorio& modelo, const Leiaute& leiaute,
                              const std::vector<ColunaRelatorio>& colunas, SaidaTexto& saida, IndicePagina* indice);

std::string MontaArquivoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute);
// With `indice`, the file's rows are also noted there as they are written
// (the output starting the file).
void EscreveArquivoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute, SaidaTexto& saida,
                             IndicePagina* indice = nullptr);
