// IndicePagina: a report-line file read once for its page: its titles and
// columns, and each row's kind, text and where its cells lie in the file's
// bytes, so no copy of a cell is kept. A row's cells are found again when
// the row is read (the last row read is kept, in the reader's Leitura):
// threads read one index at once each through a Leitura of its own.
//
//   IndicePagina indice(conteudoDoArquivo);
//   for (const IndicePagina::LinhaIndexada& linha : indice.linhas) indice.Celulas(linha).Celula(0);
//
// The writer of the file may also note its rows as it writes them (the
// cells it has just placed, where they go in the file), so the file is not
// read again for its page; the index is then bound to the file's bytes:
//
//   IndicePagina indice;
//   indice.AnotaLidas(cabecalho, 0);                 // lines read as a reader does
//   indice.AnotaCelulas(false, posicao, celulas, fins);
//   indice.Vincula(conteudoDoArquivo);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LeituraRelatorio.h"

class IndicePagina final : private VisitanteRelatorio {
 public:
  struct LinhaIndexada {
    std::uint64_t inicio;     // in the file: of the first cell, or of a text line's text
    std::uint32_t tamanho;    // from the first cell's start to one past the last one's end; a text's length
    std::uint32_t quantidade; // of cells
    TipoLinhaLida tipo;
  };

  IndicePagina() = default;
  // Reads `arquivo`, which must outlive the index.
  explicit IndicePagina(std::string_view arquivo);

  // Notes the lines of `linhas`, which stand in the file at `posicao`, as
  // the reader finds them read alone (titles, columns, filters and rows).
  void AnotaLidas(std::string_view linhas, std::uint64_t posicao);
  // Notes a row of cells ("S|" when `subordinada`, else "D|") whose first
  // cell starts at `celulas`, at `posicao` in the file; `fins` holds where
  // each cell ends, from `celulas` (each but the last followed by '|').
  void AnotaCelulas(bool subordinada, std::uint64_t posicao, const char* celulas, const std::vector<std::uint32_t>& fins);
  // Notes a whole text line whose text is `tamanho` bytes at `posicao`.
  void AnotaTexto(std::uint64_t posicao, std::size_t tamanho);
  void AnotaSeparador();
  // Notes the rows of `outro` after these, `deslocamento` bytes further in the file.
  void AnotaLinhasDe(const IndicePagina& outro, std::uint64_t deslocamento);

  // What was noted up to now, to go back to.
  struct Marco {
    std::size_t linhas = 0;
    std::size_t celulas = 0;
    std::vector<std::size_t> conteudos;
    bool completo = true;
  };
  Marco Marca() const { return {linhas.size(), celulas_, conteudos_, completo_}; }
  void Volta(const Marco& marco);

  // A row that could not be noted: the index no longer tells the file.
  void Abandona() { completo_ = false; }
  bool Completo() const { return completo_; }

  // Binds the noted rows to the file's bytes, which must outlive the index;
  // false (nothing bound) when a row lies past their end.
  bool Vincula(std::string_view arquivo);

  // A text line's text; nothing for other rows.
  std::string_view Texto(const LinhaIndexada& linha) const {
    if (linha.tipo != TipoLinhaLida::Texto) return {};
    return arquivo_.substr(static_cast<std::size_t>(linha.inicio), linha.tamanho);
  }

  // The bytes of all the row's cells, at most.
  std::size_t TamanhoDasCelulas(const LinhaIndexada& linha) const;

  static constexpr std::uint8_t COM_BRANCO = 1;    // a blank: the text may wrap
  static constexpr std::uint8_t COM_ESPECIAL = 2;  // a byte written otherwise than as it is

  // A row's cells as found again: valid until another row is read.
  class CelulasLidas {
   public:
    std::string_view Celula(std::size_t i) const {
      if (i >= quantidade_) return {};
      return {celulas_ + inicios_[i], inicios_[i + 1] - 1 - inicios_[i]};
    }
    // What the text of a cell holds (COM_BRANCO, COM_ESPECIAL); 0 past the row's cells.
    std::uint8_t Marcas(std::size_t i) const { return i < quantidade_ ? marcas_[i] : 0; }

   private:
    friend class IndicePagina;
    const char* celulas_ = nullptr;
    const std::uint32_t* inicios_ = nullptr;
    const std::uint8_t* marcas_ = nullptr;
    std::size_t quantidade_ = 0;
  };

  // Where the cells of the row read last lie. Each thread reading an index
  // at once reads through one of its own, used with that index only while
  // no row is noted.
  class Leitura {
   private:
    friend class IndicePagina;
    const LinhaIndexada* lida_ = nullptr;
    std::vector<std::uint32_t> inicios_;
    std::vector<std::uint8_t> marcas_;
  };

  // The cells of `linha`, found again unless it is the row `leitura` read last.
  CelulasLidas Celulas(const LinhaIndexada& linha, Leitura& leitura) const;
  // The same through the index's own reading (one thread at a time).
  CelulasLidas Celulas(const LinhaIndexada& linha) const { return Celulas(linha, leitura_); }

  // The page's columns: the declared ones, then one per cell beyond them;
  // each as wide as its longest cell or the longest word of its title, at
  // most its declared width (LARGURA_PADRAO without one).
  std::vector<ColunaLida> ColunasDaPagina() const;

  // The total rows that close the report (after its last row of data), by
  // their place in `linhas`.
  std::vector<std::size_t> TotaisFinais() const;

  static constexpr unsigned LARGURA_PADRAO = 10;

  std::vector<std::string> titulos;
  std::vector<ColunaLida> colunas;
  std::vector<LinhaIndexada> linhas;

 private:
  void Titulo(std::string_view titulo) override;
  void Coluna(ColunaLida coluna) override;
  void Linha(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto) override;

  void Le(const LinhaIndexada& linha, Leitura& leitura) const;
  // A row as the reader gives it, its texts lying at `base_`, which stands
  // at `posicaoBase_` in the file.
  void Acrescenta(TipoLinhaLida tipo, const std::vector<std::string_view>& celulas, std::string_view texto);

  std::string_view arquivo_;
  const char* base_ = nullptr;
  std::uint64_t posicaoBase_ = 0;
  std::vector<std::string_view> anotadas_;  // the cells of the row noted last
  bool completo_ = true;

  mutable Leitura leitura_;
  std::vector<std::size_t> conteudos_;  // the longest cell of each column
  std::size_t celulas_ = 0;
};
