// ModeloRelatorio: the lines a report hands to the report builder, kept as
// given. Main lines hold their cells in `Adiciona` order and the field
// declarations of `AdicionaDetalhe`; each main line holds its subordinate
// lines; whole lines (text, special, final-page note) stand among the main
// lines in call order; the filter summary and the settings are kept apart.
// Nothing here formats: GeraRelatorio renders from this model.
//
//   const ModeloRelatorio& modelo = montador.Modelo();
//   const LinhaRelatorio& linha = modelo.Linhas()[0];
//   const std::vector<WORD> campos = modelo.CamposDaLinha(linha);  // field of each cell
//   CY valor; std::memcpy(&valor, linha.celulas[1].bytes.data(), sizeof valor);
//   for (const CelulaRelatorio celula : linha.celulas) ... celula.bytes ...
//
// A cell keeps the bytes handed over at their own length: a C string (size
// 0) up to its NUL, without it; a value of `tamanho` bytes its first 8
// bytes (a binary value stays whole) and then up to a NUL, so a text handed
// at the full width of its field keeps only its text.
// `tamanho` stays the size the report gave.
//
// Finished lines that no later call can change (all before the last data
// line) go, a batch at a time, to a file of the temporary folder
// (LinhasGuardadas.h), or already written as the report's file shows them
// (LinhasEscritas.h) when the builder is told so: a report's memory grows
// with what it still may change, not with its lines. ParaCadaLinha reads them back in order;
// reading by index (Linhas, Celula, AlteraCelula) brings them all back
// into memory, where they stay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/WinTypes.h"

// One value handed with Adiciona / AdicionaSubordinada, as read from its
// line: a view of the bytes the line keeps, valid while the line is
// unchanged.
struct CelulaRelatorio {
  std::string_view bytes;  // raw bytes (CP1252 text or a binary value), as BytesGuardados keeps them
  WORD tamanho = 0;        // size given by the report (0: a C string)
};

// How many of the `tamanho` bytes of a value a cell keeps: the first 8
// (all, when fewer), then up to a NUL.
std::size_t BytesGuardados(const char* bytes, WORD tamanho);

// The cells of one line, all their bytes in one buffer and, per cell, where
// its bytes end (two bytes a cell while the line's bytes stay under 64 KiB,
// four past that) and the size the report gave, that list shared with the
// line before when the same: a line costs about what its text does. Read
// like a vector of CelulaRelatorio.
class CelulasRelatorio {
 public:
  class Iterador {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CelulaRelatorio;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CelulaRelatorio;

    Iterador() = default;
    Iterador(const CelulasRelatorio* celulas, std::size_t indice) : celulas_(celulas), indice_(indice) {}
    CelulaRelatorio operator*() const { return (*celulas_)[indice_]; }
    Iterador& operator++() {
      ++indice_;
      return *this;
    }
    Iterador operator++(int) {
      Iterador antes = *this;
      ++indice_;
      return antes;
    }
    bool operator==(const Iterador& outro) const { return indice_ == outro.indice_; }

   private:
    const CelulasRelatorio* celulas_ = nullptr;
    std::size_t indice_ = 0;
  };

  std::size_t size() const { return largos_ ? fins_.size() / 2 : fins_.size(); }
  bool empty() const { return fins_.empty(); }
  CelulaRelatorio operator[](std::size_t indice) const;
  CelulaRelatorio at(std::size_t indice) const;  // std::out_of_range past the cells
  Iterador begin() const { return Iterador(this, 0); }
  Iterador end() const { return Iterador(this, size()); }

  // Keeps the bytes of a value as BytesGuardados says (null: no bytes; size
  // 0: a C string up to its NUL). A line past 4 GiB of bytes fails as an
  // allocation does (std::length_error).
  void Acrescenta(const void* valor, WORD tamanho);
  // The same with the bytes already cut as BytesGuardados says.
  void AcrescentaGuardados(std::string_view guardados, WORD tamanho);
  // The same in place of cell `indice`, which must exist.
  void Substitui(std::size_t indice, const void* valor, WORD tamanho);
  // Room for a line; `livre`, an unshared list of sizes, serves as the
  // line's own when it has none.
  void Reserva(std::size_t celulas, std::size_t bytes, std::shared_ptr<std::vector<WORD>> livre = nullptr);
  // No cells, the room kept for another line.
  void Esvazia();
  // A finished line: its list of sizes becomes `anteriores` (that of the
  // line before) when the same, else `anteriores` becomes its own; with
  // `devolveSobra`, the room it no longer needs is given back. The own list
  // it lets go goes to `*livre` (when given and empty) for another line.
  void Compacta(std::shared_ptr<std::vector<WORD>>& anteriores, bool devolveSobra = true,
                std::shared_ptr<std::vector<WORD>>* livre = nullptr);
  std::size_t TamanhoDosBytes() const { return bytes_.size(); }

  // The cells as three images (native byte order), for a file of lines and
  // back: every byte, the ends (`FinsLargos`: two values a cell) and the
  // sizes the report gave.
  std::string_view ImagemBytes() const { return bytes_; }
  std::string_view ImagemFins() const;
  bool FinsLargos() const { return largos_; }
  std::string_view ImagemTamanhos() const;
  // Puts back `celulas` cells from those images, sharing `anteriores` when
  // the sizes are the same (else it becomes these). False, with no cells,
  // when the images do not fit one another.
  bool Restaura(std::size_t celulas, std::string_view bytes, std::string_view fins, bool largos,
                std::string_view tamanhos, std::shared_ptr<std::vector<WORD>>& anteriores);

 private:
  static constexpr std::size_t MAIOR_FIM_CURTO = 0xFFFF;

  std::size_t Fim(std::size_t indice) const;
  std::size_t Inicio(std::size_t indice) const { return indice == 0 ? 0 : Fim(indice - 1); }
  void PoeFim(std::size_t indice, std::size_t fim);
  void AcrescentaFim(std::size_t fim);
  void Alarga();  // to two values a cell
  std::vector<WORD>& TamanhosProprios();  // the list of sizes, no longer shared
  static std::string_view Guardados(const void* valor, WORD tamanho);

  // Where each cell's bytes end in bytes_: one value a cell, or (largos_)
  // two, low and high half.
  std::vector<std::uint16_t> fins_;
  bool largos_ = false;
  std::shared_ptr<std::vector<WORD>> tamanhos_;  // may be shared with other lines: copied before a change
  std::string bytes_;
};

// One declaration of AdicionaDetalhe / AdicionaDetalheSubordinada.
struct DetalheRelatorio {
  WORD campo = 0;
  WORD tipo = 0;     // 1, 7, 10 text; 2 u16; 3 i32; 5 currency; 6 compact date;
                     // 8 date text; 24 currency, 4 decimals; 30, 32 texts
  WORD tamanho = 0;
  std::string texto;  // detail text: overrides the layout caption when not empty
  BOOL flag = FALSE;
};

struct LinhaSubordinada {
  CelulasRelatorio celulas;
  std::vector<DetalheRelatorio> detalhes;  // declared on this line (often only on the first)
};

enum class TipoLinha {
  Dados,        // InicializaLinha .. FinalizaLinha
  Texto,        // AdicionaLinha
  Especial,     // AdicionaLinhaEspecial
  PaginaFinal,  // AdicionaLinhaPaginaFinal
};

struct LinhaRelatorio {
  TipoLinha tipo = TipoLinha::Dados;
  CelulasRelatorio celulas;
  std::vector<DetalheRelatorio> detalhes;
  std::vector<LinhaSubordinada> subordinadas;
  std::string textoComplementar;  // SetTextoComplementarDaLinha
  std::string texto;              // Texto and PaginaFinal lines
  BYTE codigoEspecial = 0;        // Especial lines
};

struct ColunaDinamica {
  WORD campo = 0;
  std::string titulo;
  WORD largura = 0;
  BYTE display[2] = {0, 0};
};

// A click command of a field: stored, never run.
struct ComandoCampo {
  WORD campo = 0;
  std::string comando;
  int tipoMascara = 0;
};

struct PeriodoRelatorio {
  WORD inicio = 0;  // compact dates
  WORD fim = 0;
};

// What the report set besides its lines.
struct ConfiguracaoRelatorio {
  std::string empresa;
  WORD usuario = 0;
  LONG sessao = 0;
  std::string razaoSocial;
  std::string modulo;
  std::string codigoRelatorio;
  std::string arquivo;
  std::string modeloLeiaute;
  std::optional<PeriodoRelatorio> periodo;
  std::vector<std::string> cabecalhosAdicionais;
  int formatoData = 0;  // 1: four-digit years
  int listarDetalhesNoTotal = 0;
  std::string linhaTexto;
  int paginaInicial = 0;
  std::vector<ColunaDinamica> colunasDinamicas;
  std::vector<ComandoCampo> comandos;
};

// The room of lines gone to the file, emptied, for other lines to fill.
struct EspacoDeLinhas {
  std::vector<LinhaRelatorio> linhas;
  std::vector<CelulasRelatorio> subordinadas;
};

class LinhasEscritas;
class LinhasGuardadas;

class ModeloRelatorio {
 public:
  ModeloRelatorio();
  ~ModeloRelatorio();
  ModeloRelatorio(const ModeloRelatorio&) = delete;
  ModeloRelatorio& operator=(const ModeloRelatorio&) = delete;

  // Building, in the report's calling order. A value or declaration without
  // an open line opens one; starting a line while one is open ends it first;
  // a subordinate line belongs to the open main line, else to the last one.
  void InicializaLinha();
  void Adiciona(const void* valor, WORD tamanho);
  void AdicionaDetalhe(DetalheRelatorio detalhe);
  void FinalizaLinha();
  void SetTextoComplementarDaLinha(std::string texto);

  void InicializaLinhaSubordinada();
  void AdicionaSubordinada(const void* valor, WORD tamanho);
  void AdicionaDetalheSubordinada(DetalheRelatorio detalhe);
  void FinalizaLinhaSubordinada();

  // Lines made by another model (its TiraLinhas), after those here, as
  // finished lines: a line's declarations stay only when no line before it
  // declared (the first of each kind declares for the report).
  void AcrescentaLinhas(std::deque<LinhaRelatorio> linhas);
  // Every line, the open one finished, taken out in order (those in the
  // file brought back first): the model holds none after.
  std::deque<LinhaRelatorio> TiraLinhas();
  // The room of the lines gone to the file, for another model's lines; a
  // model given room fills it before it takes more.
  EspacoDeLinhas TiraEspaco();
  void DaEspaco(EspacoDeLinhas espaco);

  void AdicionaLinhaTexto(std::string texto);
  void AdicionaLinhaEspecial(BYTE codigo);
  void AdicionaLinhaPaginaFinal(std::string texto);
  void AdicionaLinhaResumoDeFiltro(std::string texto);

  // Finished lines go, from now on, to `escritas` as the report-line file
  // shows them, while it takes them; they are then read no more (Linhas,
  // ParaCadaLinha, Celula and AlteraCelula see the lines after them).
  void EscreveLinhasAcabadasEm(std::unique_ptr<LinhasEscritas> escritas);
  LinhasEscritas* Escritas() const { return escritas_.get(); }

  // Reading. Every line, by index: those in the file come back first.
  const std::deque<LinhaRelatorio>& Linhas() const;
  std::size_t QuantidadeLinhas() const;
  // Each line in order, those in the file read back one at a time
  // (std::system_error when it cannot be read).
  void ParaCadaLinha(const std::function<void(const LinhaRelatorio&)>& faz) const;
  const std::vector<std::string>& ResumoDeFiltro() const { return resumoDeFiltro_; }
  const ConfiguracaoRelatorio& Configuracao() const { return configuracao_; }
  ConfiguracaoRelatorio& Configuracao() { return configuracao_; }

  // The column declarations: those of the first main line that declared any
  // (empty when none did). Likewise for subordinate lines.
  const std::vector<DetalheRelatorio>& DeclaracoesPrincipais() const;
  const std::vector<DetalheRelatorio>& DeclaracoesSubordinadas() const;

  // The field order used for lines that declare nothing when no line
  // declared anything either (the layout's chosen fields).
  void SetOrdemPadrao(std::vector<WORD> campos) { ordemPadrao_ = std::move(campos); }

  // The field number of each cell of a line: its own declarations, else the
  // column declarations, else the default order; cells beyond get 0.
  std::vector<WORD> CamposDaLinha(const LinhaRelatorio& linha) const;
  std::vector<WORD> CamposDaLinha(const LinhaSubordinada& linha) const;
  // The same, into `campos`, with the column declarations already looked up.
  void CamposDaLinha(const CelulasRelatorio& celulas, const std::vector<DetalheRelatorio>& proprias,
                     const std::vector<DetalheRelatorio>& doRelatorio, std::vector<WORD>& campos) const;

  // The cell of a field on main line `indice`; nothing when absent.
  std::optional<CelulaRelatorio> Celula(std::size_t indice, WORD campo) const;
  // Puts a value in that cell; false when absent.
  bool AlteraCelula(std::size_t indice, WORD campo, const void* valor, WORD tamanho);

 private:
  LinhaRelatorio& LinhaAberta();
  LinhaSubordinada& SubordinadaAberta();
  // Where a field's cell stands on main line `indice`.
  std::optional<std::size_t> PosicaoDoCampo(std::size_t indice, WORD campo) const;

  // Lines before the last data line go to the file once this many gather.
  static constexpr std::size_t LOTE_GUARDADO = 1024;
  static constexpr std::size_t SUBORDINADAS_LIVRES = 4 * LOTE_GUARDADO;  // room kept for subordinate lines
  void GuardaLinhasAcabadas();
  void TrazLinhasDeVolta() const;
  void NotaDeclaracoes(const LinhaRelatorio& linha);
  // A data line and a subordinate line, in the room of lines gone to the file when some is kept.
  LinhaRelatorio& NovaLinha();
  LinhaSubordinada& NovaSubordinada(LinhaRelatorio& linha);
  // Keeps the room of a line gone to the file for the next ones.
  void GuardaEspaco(LinhaRelatorio& linha);

  // The lines not in the file; never moved as they grow in number. Reading
  // by index may bring the file's back in front of them.
  mutable std::deque<LinhaRelatorio> linhas_;
  mutable std::unique_ptr<LinhasGuardadas> guardadas_;  // lines before linhas_; null when none
  std::unique_ptr<LinhasEscritas> escritas_;  // lines before guardadas_, written; null when none
  mutable bool naMemoria_ = false;  // every line stays in memory from now on
  mutable std::optional<std::size_t> ultimaDados_;  // index in linhas_ of the last data line
  // The first declarations of lines gone to the file.
  std::optional<std::vector<DetalheRelatorio>> declaracoesPrincipais_;
  std::optional<std::vector<DetalheRelatorio>> declaracoesSubordinadas_;
  std::vector<std::string> resumoDeFiltro_;
  ConfiguracaoRelatorio configuracao_;
  std::vector<WORD> ordemPadrao_;
  bool linhaAberta_ = false;
  bool subordinadaAberta_ = false;
  // The most cells and bytes a line held so far: the room a new line starts with.
  std::size_t celulasPorLinha_ = 0;
  std::size_t bytesPorLinha_ = 0;
  std::size_t celulasPorSubordinada_ = 0;
  std::size_t bytesPorSubordinada_ = 0;
  // The sizes of the last finished line and subordinate line, for the next to share.
  std::shared_ptr<std::vector<WORD>> tamanhosDaLinha_;
  std::shared_ptr<std::vector<WORD>> tamanhosDaSubordinada_;
  // Room of lines gone to the file, emptied, for the next lines: at most a
  // batch of lines, and the lists of sizes the last lines let go.
  std::vector<LinhaRelatorio> linhasLivres_;
  std::vector<CelulasRelatorio> subordinadasLivres_;
  std::shared_ptr<std::vector<WORD>> tamanhosLivres_;
  std::shared_ptr<std::vector<WORD>> tamanhosSubordinadaLivres_;
};
