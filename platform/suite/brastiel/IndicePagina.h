// IndicePagina: a report-line file read once for its page: its titles and
// columns, and each row's kind, text and where its cells lie in the file's
// bytes, so no copy of a cell is kept. A row's cells are found again when
// the row is read (the last row read is kept): an index is read by one
// thread at a time.
//
//   IndicePagina indice(conteudoDoArquivo);
//   for (const IndicePagina::LinhaIndexada& linha : indice.linhas) indice.Celulas(linha).Celula(0);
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
    TipoLinhaLida tipo;
    std::string_view texto;
    const char* celulas;      // where the first cell starts
    std::size_t quantidade;   // of cells
    std::uint32_t tamanho;    // from the first cell's start to one past the last one's end
  };

  // Reads `arquivo`, which must outlive the index.
  explicit IndicePagina(std::string_view arquivo);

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

  // The cells of `linha`, found again unless it is the row read last.
  CelulasLidas Celulas(const LinhaIndexada& linha) const;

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

  void Le(const LinhaIndexada& linha) const;

  // The row read last: where each of its cells starts (and one past the
  // last) and the marks of each.
  mutable const LinhaIndexada* lida_ = nullptr;
  mutable std::vector<std::uint32_t> inicios_;
  mutable std::vector<std::uint8_t> marcas_;
  std::vector<std::size_t> conteudos_;  // the longest cell of each column
  std::size_t celulas_ = 0;
};
