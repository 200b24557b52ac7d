// LinhasEscritas: finished report lines written as the report-line file
// shows them, a batch at a time, to an unnamed file of the temporary folder,
// so neither the lines nor their images stay: the report's file is then its
// header (known only at the end), these bytes, the lines still held and the
// totals. For a report that reads and changes no line once handed over and
// sets the date format, the detail totals and its columns before its first
// line.
//
//   std::unique_ptr<LinhasEscritas> escritas = LinhasEscritas::Cria(modelo, leiaute);
//   if (escritas && escritas->Escreve(linhas.begin(), linhas.begin() + n)) linhas.erase(...);
//   if (escritas->AindaValem()) escritas->EscreveArquivo(saida);
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ArquivoRelatorio.h"
#include "ArquivoTemporario.h"
#include "Leiaute.h"
#include "ModeloRelatorio.h"
#include "SaidaTexto.h"

class LinhasEscritas {
 public:
  using Iterador = std::deque<LinhaRelatorio>::const_iterator;

  // Lines of `modelo` under `leiaute`, both outliving this; nothing when no
  // file can be made.
  static std::unique_ptr<LinhasEscritas> Cria(const ModeloRelatorio& modelo, const Leiaute& leiaute);

  // Writes the lines, the model's declarations already noted for them.
  // False, with nothing written and the totals as they were, when a line's
  // columns are not known yet (no declaration for it) or the file refused
  // the bytes.
  bool Escreve(Iterador inicio, Iterador fim);

  std::size_t Quantidade() const { return quantidade_; }

  // Whether the columns and settings are still those the lines were written
  // under (always, before the first line).
  bool AindaValem() const;

  // The report-line file: the header, the written lines, the lines the
  // model still holds, the totals; its rows noted in `indice` (when there
  // is one), `saida` starting the file. std::system_error when the written
  // lines cannot be read back.
  void EscreveArquivo(SaidaTexto& saida, IndicePagina* indice = nullptr);

 private:
  LinhasEscritas(const ModeloRelatorio& modelo, const Leiaute& leiaute, std::unique_ptr<ArquivoTemporario> arquivo)
      : modelo_(modelo), leiaute_(leiaute), arquivo_(std::move(arquivo)) {}

  bool ColunasConhecidas(Iterador inicio, Iterador fim) const;
  // Formats the lines into buffer_ and the buffers of the first partes_ - 1
  // pedacos_, which follow it in the file, noting them in escritas_: a
  // large batch in pieces formatted at once by a few threads, each piece's
  // rows and totals then joined in order to the first's.
  void Formata(Iterador inicio, Iterador fim);
  // Made at the first line written (or the file, when none was), with the
  // columns and settings of then.
  EscritaDeLinhas& Escrita();

  const ModeloRelatorio& modelo_;
  const Leiaute& leiaute_;
  std::unique_ptr<ArquivoTemporario> arquivo_;
  std::unique_ptr<EscritaDeLinhas> escrita_;  // from the first line written
  // The settings the lines were written under.
  int formatoData_ = 0;
  int listarDetalhesNoTotal_ = 0;
  std::size_t quantidade_ = 0;
  std::string buffer_;  // the lines of one Escreve, before they are written
  IndicePagina escritas_;  // the rows written, where they stand in the temporary file

  // A piece of a batch formatted by another thread: its lines, rows (from
  // the piece's start) and totals.
  struct Pedaco {
    std::unique_ptr<EscritaDeLinhas> escrita;
    std::string buffer;
    IndicePagina indice;
  };
  std::vector<Pedaco> pedacos_;  // made at the first large batch
  std::size_t partes_ = 1;  // of the batch formatted last
};
