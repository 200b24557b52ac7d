/*
 * Turns a report model and a layout into text lines whose opening mark tells their kind, such as
 * "*T|" for headings and "D|" for cells. ColunasDoRelatorio settles the columns, the heading is
 * written from them, and EscritaDeLinhas then places the cells of each line under those columns
 * while adding up the totals. EscreveTotais has to come last, since it prints the sums gathered so
 * far. When an IndicePagina is given, positions in the file are noted just before the matching
 * bytes are written, so noting and writing must keep the same order.
 */
#include "ArquivoRelatorio.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <string_view>

#include "FormataCelula.h"
#include "win32/Crt.h"

namespace {

constexpr const char* FIM_DE_LINHA = "\r\n";

// Null when the field has no dynamic column. The pointer leads into `configuracao` and is good
// only while that lives.
const ColunaDinamica* ProcuraDinamica(const ConfiguracaoRelatorio& configuracao, WORD campo) {
  for (const ColunaDinamica& coluna : configuracao.colunasDinamicas)
    if (coluna.campo == campo) return &coluna;
  return nullptr;
}

// Builds a column from the weakest source to the strongest: defaults, then the dynamic column,
// then the layout, and last the declared text, which replaces the title alone. Field 12 with no
// other source is titled "Campo 12" and keeps the width passed in. The kind comes from `tipo`
// whatever the other sources say.
ColunaRelatorio MontaColuna(WORD campo, WORD tipo, const std::string& textoDetalhe, WORD tamanho,
                            const Leiaute& leiaute, const ConfiguracaoRelatorio& configuracao) {
  ColunaRelatorio coluna;
  coluna.campo = campo;
  coluna.tipo = tipo;
  coluna.largura = tamanho;
  coluna.alinhamento = EhTipoNumerico(tipo) ? 'D' : 'E';
  coluna.titulo = CrtFormat("Campo %u", static_cast<unsigned>(campo));
  if (const ColunaDinamica* dinamica = ProcuraDinamica(configuracao, campo)) {
    coluna.titulo = dinamica->titulo;
    coluna.largura = dinamica->largura;
  }
  if (const CampoLeiaute* escolhido = leiaute.Campo(campo)) {
    coluna.titulo = escolhido->titulo;
    coluna.largura = escolhido->largura;
    coluna.alinhamento = escolhido->alinhamento;
    coluna.totaliza = escolhido->totaliza;
  }
  if (!textoDetalhe.empty()) coluna.titulo = textoDetalhe;
  return coluna;
}

}  // namespace

// A line's cells placed under the columns: each cell goes to the column of
// its field, printed by its declared kind (or the column's). Where each
// cell goes is worked out once per shape of line (its fields and declared
// kinds), kept apart for main and subordinate lines, and used again while
// the lines keep that shape.
class EscritaDeLinhas::Distribuidor {
 public:
  Distribuidor(const std::vector<ColunaRelatorio>& colunas, bool quatroDigitos)
      : colunas_(colunas), quatroDigitos_(quatroDigitos) {
    WORD maior = 0;
    for (const ColunaRelatorio& coluna : colunas) maior = std::max(maior, coluna.campo);
    // Indexed by field number, so finding a column takes no search: columns for fields 3 and 7
    // need 8 entries, and those without a column hold SEM_COLUNA. The loop below runs backwards so
    // that the earliest column of a repeated field is written last and stays.
    colunaDoCampo_.assign(std::size_t{maior} + 1, SEM_COLUNA);
    // The first column of a field takes its cells.
    for (std::size_t i = colunas.size(); i-- > 0;)
      if (colunas[i].campo != 0) colunaDoCampo_[colunas[i].campo] = i;
  }

  // The line as `tipo` and a cell per column, each followed by '|': the
  // cells printed straight into the output. With `totais`, every cell of a
  // column marked for totals adds to it (a field given twice, twice).
  // With `indice`, the line is noted there as it stands in the file, the
  // output's start at `deslocamento` in it; a line too long for the
  // output's buffer leaves the index incomplete.
  template <typename Linha>
  void Escreve(const Linha& linha, const std::vector<WORD>& campos, const std::vector<DetalheRelatorio>& declaracoes,
               std::string_view tipo, SaidaTexto& saida, std::vector<LONGLONG>* totais, IndicePagina* indice,
               std::uint64_t deslocamento) {
    // The plan answers where each cell goes, so the loops below only follow indexes.
    const Plano& plano = PlanoDe(tipo, campos, declaracoes);
    if (totais != nullptr)
      for (const Somada& somada : plano.somadas)
        if (const auto valor = ValorParaTotal(linha.celulas[somada.celula], somada.tipo)) (*totais)[somada.coluna] += *valor;
    // Room for every cell at its longest: its bytes, or the longest number.
    const std::size_t maximo = tipo.size() + colunas_.size() + std::string_view(FIM_DE_LINHA).size() +
                               linha.celulas.TamanhoDosBytes() + plano.ocupadas * MaiorTextoDaCelula(CelulaRelatorio{});
    // Where this line starts in the file; read before anything of it is written, since Escritos
    // moves on afterwards.
    const std::uint64_t posicao = deslocamento + saida.Escritos();
    char* const inicio = saida.Reserva(maximo);
    // No room for the line in one piece. The totals were already added above, so the slower path
    // must only print and not add again.
    if (inicio == nullptr) {
      if (indice != nullptr) indice->Abandona();
      EscreveCelulaACelula(linha, plano, tipo, saida);
      return;
    }
    char* fim = std::copy(tipo.begin(), tipo.end(), inicio);
    // The ends in `fins_` count from here, after the mark, and leave out the '|' that follows: in
    // "D|12|abc|" they are 2 and 6. A column without a cell ends where it begins.
    char* const celulas = fim;
    fins_.resize(colunas_.size());
    for (std::size_t coluna = 0; coluna < colunas_.size(); ++coluna) {
      const std::size_t celula = plano.celulaDaColuna[coluna];
      if (celula != SEM_COLUNA) fim = FormataCelulaEm(linha.celulas[celula], plano.tipoDaColuna[coluna], quatroDigitos_, fim);
      fins_[coluna] = static_cast<std::uint32_t>(fim - celulas);
      *fim++ = '|';
    }
    // Noted while the reserved room is still open, because `celulas` points into it.
    if (indice != nullptr) indice->AnotaCelulas(tipo == "S|", posicao + tipo.size(), celulas, fins_);
    const std::string_view fimDeLinha = FIM_DE_LINHA;
    saida.Fecha(std::copy(fimDeLinha.begin(), fimDeLinha.end(), fim));
  }

 private:
  static constexpr std::size_t SEM_COLUNA = static_cast<std::size_t>(-1);  // also the column of field 0

  struct Somada {
    std::size_t celula;
    std::size_t coluna;
    WORD tipo;
  };

  // Where the cells of one shape of line go.
  struct Plano {
    bool feito = false;
    // The shape: the field of each cell, and the field and kind of each declaration read.
    std::vector<WORD> campos;
    std::vector<std::pair<WORD, WORD>> declarados;
    // A field given twice prints its last cell.
    std::vector<std::size_t> celulaDaColuna;  // SEM_COLUNA: an empty cell
    // Kind to print each column's cell by; 0 where the column has no cell, and not read there.
    std::vector<WORD> tipoDaColuna;
    std::size_t ocupadas = 0;
    std::vector<Somada> somadas;
  };

  // Main and subordinate lines take turns in a report, so with a single place the plan would be
  // rebuilt at each change between them.
  static std::size_t IndiceDoPlano(std::string_view tipo) { return tipo == "S|" ? 1 : 0; }

  const Plano& PlanoDe(std::string_view tipo, const std::vector<WORD>& campos,
                       const std::vector<DetalheRelatorio>& declaracoes) {
    Plano& plano = planos_[IndiceDoPlano(tipo)];
    if (!plano.feito || !MesmaForma(plano, campos, declaracoes)) Refaz(plano, campos, declaracoes);
    return plano;
  }

  static bool MesmaForma(const Plano& plano, const std::vector<WORD>& campos,
                         const std::vector<DetalheRelatorio>& declaracoes) {
    if (plano.campos != campos) return false;
    // Tipo looks at declaration i only for cell i, so declarations beyond the last cell cannot
    // change the plan and are not compared. With 3 cells and 5 declarations, the first 3 count.
    // Refaz must cut the list in the same way, or the shapes would never match.
    const std::size_t lidas = std::min(campos.size(), declaracoes.size());
    if (plano.declarados.size() != lidas) return false;
    for (std::size_t i = 0; i < lidas; ++i)
      if (plano.declarados[i] != std::pair<WORD, WORD>{declaracoes[i].campo, declaracoes[i].tipo}) return false;
    return true;
  }

  // Rebuilds the whole plan for a new shape. Anything that comes to influence where or how a cell
  // is printed must also be compared in MesmaForma, or an old plan would be used for a line it
  // does not fit.
  void Refaz(Plano& plano, const std::vector<WORD>& campos, const std::vector<DetalheRelatorio>& declaracoes) const {
    plano.feito = true;
    plano.campos = campos;
    const std::size_t lidas = std::min(campos.size(), declaracoes.size());
    plano.declarados.clear();
    for (std::size_t i = 0; i < lidas; ++i) plano.declarados.emplace_back(declaracoes[i].campo, declaracoes[i].tipo);
    plano.celulaDaColuna.assign(colunas_.size(), SEM_COLUNA);
    plano.tipoDaColuna.assign(colunas_.size(), 0);
    plano.somadas.clear();
    for (std::size_t i = 0; i < campos.size(); ++i) {
      const std::size_t indice = Coluna(campos[i]);
      // Field 0 and fields without a column are left out of both the line and the totals.
      if (indice == SEM_COLUNA) continue;
      // A repeated field overwrites the place but adds another entry to `somadas`. With fields 5,
      // 9, 5 and field 5 in a totalled column 0, cell 2 is printed while cells 0 and 2 are both
      // added, each by its own kind.
      plano.celulaDaColuna[indice] = i;
      plano.tipoDaColuna[indice] = Tipo(i, indice, declaracoes);
      if (colunas_[indice].totaliza) plano.somadas.push_back({i, indice, plano.tipoDaColuna[indice]});
    }
    // Counted from the columns and not in the loop above, so a field given twice takes the room of
    // one printed cell.
    plano.ocupadas = static_cast<std::size_t>(
        std::count_if(plano.celulaDaColuna.begin(), plano.celulaDaColuna.end(), [](std::size_t c) { return c != SEM_COLUNA; }));
  }

  // A line too long for the output's buffer, a cell at a time.
  template <typename Linha>
  void EscreveCelulaACelula(const Linha& linha, const Plano& plano, std::string_view tipo, SaidaTexto& saida) const {
    // Must give the same bytes as the direct path in Escreve: the mark, each cell followed by '|',
    // and the line end.
    saida.Escreve(tipo);
    std::string texto;
    for (std::size_t coluna = 0; coluna < colunas_.size(); ++coluna) {
      const std::size_t celula = plano.celulaDaColuna[coluna];
      if (celula != SEM_COLUNA) {
        FormataCelula(linha.celulas[celula], plano.tipoDaColuna[coluna], quatroDigitos_, texto);
        saida.Escreve(texto);
      }
      saida.Escreve('|');
    }
    saida.Escreve(FIM_DE_LINHA);
  }

  // Fields above the highest column number fall outside the table and have no column either.
  std::size_t Coluna(WORD campo) const { return campo < colunaDoCampo_.size() ? colunaDoCampo_[campo] : SEM_COLUNA; }

  // A declaration counts only if it stands at the cell's own position and names the column's
  // field; otherwise the column's kind is used.
  WORD Tipo(std::size_t celula, std::size_t coluna, const std::vector<DetalheRelatorio>& declaracoes) const {
    if (celula < declaracoes.size() && declaracoes[celula].campo == colunas_[coluna].campo)
      return declaracoes[celula].tipo;
    return colunas_[coluna].tipo;
  }

  // A reference, not a copy: the owner's columns must outlive this object and keep their number
  // and order, since the table and the plans hold indexes into them.
  const std::vector<ColunaRelatorio>& colunas_;
  bool quatroDigitos_;
  std::vector<std::size_t> colunaDoCampo_;  // by field number
  Plano planos_[2];  // of main and of subordinate lines
  std::vector<std::uint32_t> fins_;  // where each cell of the line written last ends
};

namespace {

void EscreveLinha(SaidaTexto& saida, std::string_view texto) {
  saida.Escreve(texto);
  saida.Escreve(FIM_DE_LINHA);
}

// A whole text line: `tipo` ("*A|", ...) and the text, noted in `indice`
// when there is one.
void EscreveTexto(SaidaTexto& saida, std::string_view tipo, const std::string& texto, IndicePagina* indice,
                  std::uint64_t deslocamento) {
  // The noted position skips the mark, so it points at the text itself: with 100 bytes written, no
  // offset and "*A|", it is 103. It has to be worked out before the writes below move Escritos.
  if (indice != nullptr) indice->AnotaTexto(deslocamento + saida.Escritos() + tipo.size(), texto.size());
  saida.Escreve(tipo);
  EscreveLinha(saida, texto);
}

void EscreveCelulas(SaidaTexto& saida, const char* tipo, const std::vector<std::string>& celulas) {
  saida.Escreve(tipo);
  for (const std::string& celula : celulas) {
    saida.Escreve(celula);
    saida.Escreve('|');
  }
  saida.Escreve(FIM_DE_LINHA);
}

// Sums are whole numbers. The column's kind chooses the 2 or 4 passed to the formatter, and other
// kinds print the plain integer.
std::string TotalFormatado(LONGLONG total, WORD tipo) {
  switch (tipo) {
    case TIPO_MOEDA:
    case TIPO_VALOR_TEXTO:
      return FormataValorBrasileiro(total, 2);
    case TIPO_MOEDA4:
      return FormataValorBrasileiro(total, 4);
    default:
      return CrtFormat("%I64d", total);
  }
}

// A line's own declarations replace the report's entirely; the two lists are never merged. The
// answer refers to one of the arguments, so both must stay alive while it is used.
const std::vector<DetalheRelatorio>& DeclaracoesDe(const std::vector<DetalheRelatorio>& proprias,
                                                    const std::vector<DetalheRelatorio>& doRelatorio) {
  return proprias.empty() ? doRelatorio : proprias;
}

}  // namespace

std::vector<ColunaRelatorio> ColunasDoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute) {
  std::vector<ColunaRelatorio> colunas;
  const ConfiguracaoRelatorio& configuracao = modelo.Configuracao();
  const std::vector<DetalheRelatorio>& declaracoes = modelo.DeclaracoesPrincipais();
  // With nothing declared, the layout alone gives the columns, in its own order and with kind 0.
  if (declaracoes.empty()) {
    for (const CampoLeiaute& campo : leiaute.campos)
      colunas.push_back(MontaColuna(campo.campo, 0, "", campo.largura, leiaute, configuracao));
    return colunas;
  }
  for (const DetalheRelatorio& detalhe : declaracoes) {
    bool repetida = false;
    for (const ColunaRelatorio& coluna : colunas) repetida = repetida || coluna.campo == detalhe.campo;
    // Declarations of fields 4, 0, 7, 4 give two columns, 4 and 7; the first declaration of a
    // field decides its kind and width.
    if (detalhe.campo == 0 || repetida) continue;
    colunas.push_back(
        MontaColuna(detalhe.campo, detalhe.tipo, TextoImprimivel(detalhe.texto), detalhe.tamanho, leiaute, configuracao));
  }
  // A report may declare its fields in another order than the layout's
  // (a line built in two walks): the columns stand as the layout lists them.
  const auto posicao = [&leiaute](WORD campo) {
    for (std::size_t i = 0; i < leiaute.campos.size(); ++i)
      if (leiaute.campos[i].campo == campo) return i;
    // A field the layout does not list comes after all those it does.
    return leiaute.campos.size();
  };
  // Stable, so unlisted fields, which all share one position, keep their declared order: a layout
  // of 7, 4 and declarations of 4, 9, 7, 8 give 7, 4, 9, 8.
  std::stable_sort(colunas.begin(), colunas.end(), [&posicao](const ColunaRelatorio& a, const ColunaRelatorio& b) {
    return posicao(a.campo) < posicao(b.campo);
  });
  return colunas;
}

// Compares field by field, so a member added to ColunaRelatorio has to be added here too, or
// columns that differ in it will pass as equal.
bool operator==(const ColunaRelatorio& a, const ColunaRelatorio& b) {
  return a.campo == b.campo && a.tipo == b.tipo && a.titulo == b.titulo && a.largura == b.largura &&
         a.alinhamento == b.alinhamento && a.totaliza == b.totaliza;
}

void EscreveCabecalhoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute,
                               const std::vector<ColunaRelatorio>& colunas, SaidaTexto& saida) {
  const ConfiguracaoRelatorio& configuracao = modelo.Configuracao();
  const bool quatroDigitos = configuracao.formatoData == 1;
  EscreveLinha(saida, "*T|" + TextoImprimivel(configuracao.razaoSocial));
  EscreveLinha(saida, "*T|" + TextoImprimivel(leiaute.titulo));
  // A period with neither end given limits nothing: no line.
  if (configuracao.periodo && (configuracao.periodo->inicio != 0 || configuracao.periodo->fim != 0)) {
    // One end is enough for the line to appear, so either date may still be 0 here.
    EscreveLinha(saida, "*T|Período: " + FormataDataCompacta(configuracao.periodo->inicio, quatroDigitos) + " a " +
                            FormataDataCompacta(configuracao.periodo->fim, quatroDigitos));
  }
  for (const std::string& cabecalho : configuracao.cabecalhosAdicionais)
    EscreveLinha(saida, "*T|" + TextoImprimivel(cabecalho));

  for (const ColunaRelatorio& coluna : colunas) {
    EscreveLinha(saida, "*C|" + TextoImprimivel(coluna.titulo) + "|" +
                            CrtFormat("%u", static_cast<unsigned>(coluna.largura)) + "|" + coluna.alinhamento);
  }
  for (const ComandoCampo& comando : configuracao.comandos) {
    EscreveLinha(saida, CrtFormat("*K|%u|%d|", static_cast<unsigned>(comando.campo), comando.tipoMascara) +
                            TextoImprimivel(comando.comando));
  }
  // A row of empty cells between the column lines and the filters: three columns give "D||||".
  EscreveCelulas(saida, "D|", std::vector<std::string>(colunas.size()));
  for (const std::string& filtro : modelo.ResumoDeFiltro()) EscreveLinha(saida, "*F|" + TextoImprimivel(filtro));
}

// The distributor keeps a reference to the member `colunas_`, and the parameter has been moved
// from by then. The class must therefore declare `colunas_` before `distribuidor_` and `totais_`,
// as members are initialised in the order of declaration.
EscritaDeLinhas::EscritaDeLinhas(const ModeloRelatorio& modelo, std::vector<ColunaRelatorio> colunas)
    : modelo_(modelo),
      colunas_(std::move(colunas)),
      distribuidor_(std::make_unique<Distribuidor>(colunas_, modelo.Configuracao().formatoData == 1)),
      totais_(colunas_.size(), 0),
      somaSubordinadas_(modelo.Configuracao().listarDetalhesNoTotal == 1) {}

EscritaDeLinhas::~EscritaDeLinhas() = default;

// Text, special and final-page lines are written and done with inside the switch; only data lines
// go on to the columns and the totals.
void EscritaDeLinhas::Escreve(const LinhaRelatorio& linha, SaidaTexto& saida) {
  switch (linha.tipo) {
    case TipoLinha::Texto:
      EscreveTexto(saida, "*A|", TextoImprimivel(linha.texto), indice_, deslocamento_);
      return;
    case TipoLinha::Especial:
      // The reader shows page breaks and separators; the other codes show nothing.
      if (indice_ != nullptr && (linha.codigoEspecial == 1 || linha.codigoEspecial == 100)) indice_->AnotaSeparador();
      EscreveLinha(saida, CrtFormat("*L|%u", static_cast<unsigned>(linha.codigoEspecial)));
      return;
    case TipoLinha::PaginaFinal:
      EscreveTexto(saida, "*P|", TextoImprimivel(linha.texto), indice_, deslocamento_);
      return;
    case TipoLinha::Dados:
      break;
  }
  const std::vector<DetalheRelatorio>& declaracoesPrincipais = modelo_.DeclaracoesPrincipais();
  const auto& principais = DeclaracoesDe(linha.detalhes, declaracoesPrincipais);
  // `campos_` is one buffer shared by all lines and refilled for each subordinate below, so every
  // Escreve must use it before the next fill.
  modelo_.CamposDaLinha(linha.celulas, linha.detalhes, declaracoesPrincipais, campos_);
  distribuidor_->Escreve(linha, campos_, principais, "D|", saida, &totais_, indice_, deslocamento_);
  if (!linha.textoComplementar.empty())
    EscreveTexto(saida, "*X|", TextoImprimivel(linha.textoComplementar), indice_, deslocamento_);
  if (linha.subordinadas.empty()) return;
  const std::vector<DetalheRelatorio>& declaracoesSubordinadas = modelo_.DeclaracoesSubordinadas();
  for (const LinhaSubordinada& sub : linha.subordinadas) {
    const auto& declaracoes = DeclaracoesDe(sub.detalhes, declaracoesSubordinadas);
    modelo_.CamposDaLinha(sub.celulas, sub.detalhes, declaracoesSubordinadas, campos_);
    // Subordinate cells go under the same columns as the main line's. A null here prints them
    // without adding them to the totals, which happens unless listarDetalhesNoTotal is 1.
    distribuidor_->Escreve(sub, campos_, declaracoes, "S|", saida, somaSubordinadas_ ? &totais_ : nullptr, indice_,
                           deslocamento_);
  }
}

void EscritaDeLinhas::EscreveTotais(SaidaTexto& saida) const {
  bool algumTotal = false;
  for (const ColunaRelatorio& coluna : colunas_) algumTotal = algumTotal || coluna.totaliza;
  // Without a totalled column there is no totals line at all.
  if (!algumTotal) return;
  std::vector<std::string> celulas(colunas_.size());
  bool rotulo = false;
  for (std::size_t i = 0; i < colunas_.size(); ++i) {
    if (colunas_[i].totaliza) {
      celulas[i] = TotalFormatado(totais_[i], colunas_[i].tipo);
    } else if (!rotulo) {
      // The label takes the first column that is not totalled. With a text column, a plain numeric
      // one summing 15 and another text one, the line is "D|TOTAL|15||". If all columns are
      // totalled, there is no label.
      celulas[i] = "TOTAL";
      rotulo = true;
    }
  }
  // The cells as the file has them, each followed by '|': noted and written from the same bytes.
  std::string juntas;
  std::vector<std::uint32_t> fins;
  for (const std::string& celula : celulas) {
    juntas += celula;
    // Taken before the '|' is added, so the ends follow the same rule as those of
    // Distribuidor::Escreve.
    fins.push_back(static_cast<std::uint32_t>(juntas.size()));
    juntas += '|';
  }
  constexpr std::string_view tipo = "D|";
  if (indice_ != nullptr) indice_->AnotaCelulas(false, deslocamento_ + saida.Escritos() + tipo.size(), juntas.data(), fins);
  saida.Escreve(tipo);
  EscreveLinha(saida, juntas);
}

// Applies to the lines written from now on, so it belongs before the first of them; a null
// `indice` stops the noting. `deslocamento` is where the output's first byte stands in the file,
// for an output that holds only a later part of it.
void EscritaDeLinhas::IndexaEm(IndicePagina* indice, std::uint64_t deslocamento) {
  indice_ = indice;
  deslocamento_ = deslocamento;
}

void EscreveCabecalhoIndexado(const ModeloRelatorio& modelo, const Leiaute& leiaute,
                              const std::vector<ColunaRelatorio>& colunas, SaidaTexto& saida, IndicePagina* indice) {
  if (indice == nullptr) {
    EscreveCabecalhoRelatorio(modelo, leiaute, colunas, saida);
    return;
  }
  // With an index, the heading is first built in memory, so that the index reads exactly the bytes
  // that go to the file.
  std::string cabecalho;
  {
    SaidaString texto(cabecalho);
    EscreveCabecalhoRelatorio(modelo, leiaute, colunas, texto);
  }
  // Escritos is read before the heading is written and so gives the place where it starts.
  indice->AnotaLidas(cabecalho, saida.Escritos());
  saida.Escreve(cabecalho);
}

void EscreveArquivoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute, SaidaTexto& saida,
                             IndicePagina* indice) {
  EscritaDeLinhas escrita(modelo, ColunasDoRelatorio(modelo, leiaute));
  // Takes the columns back from `escrita`, so the heading and the cells below it share one list.
  EscreveCabecalhoIndexado(modelo, leiaute, escrita.Colunas(), saida, indice);
  // Set after the heading, which was noted on its own. The offset is 0 because the whole file goes
  // into this one output.
  escrita.IndexaEm(indice, 0);
  // Each pass adds to the totals held in `escrita`, so EscreveTotais can only follow the complete
  // walk.
  modelo.ParaCadaLinha([&](const LinhaRelatorio& linha) { escrita.Escreve(linha, saida); });
  escrita.EscreveTotais(saida);
}

std::string MontaArquivoRelatorio(const ModeloRelatorio& modelo, const Leiaute& leiaute) {
  // Declared before `saida`, which is built over it, so that it outlives it.
  std::string bytes;
  SaidaString saida(bytes);
  EscreveArquivoRelatorio(modelo, leiaute, saida);
  return bytes;
}
