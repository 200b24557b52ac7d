#include "servers/recpag/PosicoesFinanceiras.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "servers/recpag/OrdemPorMes.h"
#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/TabelaPorChave.h"

namespace {

// Ranges of each large table per thread that reads.
constexpr std::size_t FAIXAS_POR_LEITOR = 2;
// How far ahead of their use the titles' walk fetches rows and places.
constexpr std::size_t LINHAS_ADIANTE = 16;
constexpr std::size_t PESSOAS_ADIANTE = 4;

// The rows of a table are read in the order the file keeps them (a read
// through the key's index would seek every row apart) and put in key order
// here.
template <class Lido, class Menor>
void PoeEmOrdem(std::span<Lido> lidos, Menor menor)
{
  if (!std::is_sorted(lidos.begin(), lidos.end(), menor))
    std::sort(lidos.begin(), lidos.end(), menor);
}

// The advances of the company with their uses; a use's day is that of the
// first settlement (in the store's order) of its month/year and settlement
// number, found while the settlements are read. Advances and uses are read
// in the same key order, so each advance's uses follow one another. The
// settlements come month/year by month/year, so each is looked for among
// the settlements its month's uses name.
class Adiantamentos {
 public:
  // An advance as read.
  struct Lido {
    LONG numero;  // of its key
    LONG pessoa;
    WORD mesAno;
    WORD data;
    LONGLONG valor;
    std::uint32_t inicioUsos;  // its uses: usos_[inicioUsos, fimUsos)
    std::uint32_t fimUsos;

    ChaveMesAno Chave() const { return {mesAno, numero}; }
  };
  // A use as read: its advance's key, its place among the advance's uses,
  // the settlement it names and the amount.
  struct UsoLido {
    LONGLONG valor;
    LONG numero;  // of its advance's key, apart so that nothing pads
    LONG ordem;
    LONG numeroBaixa;
    WORD mesAno;
    WORD mesAnoBaixa;

    ChaveMesAno Chave() const { return {mesAno, numero}; }
  };
  static_assert(sizeof(UsoLido) == 24);

  // The company's advances and uses of advances of a range of rowids, in
  // the file's order (put in key order here: PoeEmOrdem).
  static void LeAdiantamentos(const SqliteDb& db, const std::string& empresa, FaixaDeLinhas faixa, auto&& guarda)
  {
    // The transaction before the company: it leaves out most rows.
    Consulta consulta(db,
                      "SELECT mesano, numero, pessoa, imagem FROM lancamento"
                      " WHERE rowid BETWEEN ? AND ? AND transacao = ? AND +empresa = ?",
                      faixa.primeira, faixa.ultima, TRANSACAO_ADIANTAMENTO_TESOURARIA, empresa);
    while (consulta.Proxima()) {
      const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(3));
      const ChaveMesAno chave = ChaveDaLinha(consulta);
      guarda(Lido{chave.second, static_cast<LONG>(consulta.Inteiro(2)), chave.first, lancamento.dataLancamento,
                  lancamento.valor.int64, 0, 0});
    }
  }
  static void LeUsos(const SqliteDb& db, const std::string& empresa, FaixaDeLinhas faixa, auto&& guarda)
  {
    Consulta usos(db,
                  "SELECT mesano, numero, ordem, imagem FROM baixa_adiantamento"
                  " WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                  faixa.primeira, faixa.ultima, empresa);
    while (usos.Proxima()) {
      const auto uso = RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(usos.Vista(3));
      const ChaveMesAno chave = ChaveDaLinha(usos);
      guarda(UsoLido{uso.valor.int64, chave.second, static_cast<LONG>(usos.Inteiro(2)), uso.numero, chave.first,
                     uso.mesAno});
    }
  }

  // Puts both in order, in their place, and keeps the advances'.
  Adiantamentos(std::span<Lido> lidos, std::span<UsoLido> usos) : lidos_(lidos)
  {
    if (lidos_.empty())
      return;
    PoeEmOrdem(lidos_, [](const Lido& a, const Lido& b) { return a.Chave() < b.Chave(); });
    PoeEmOrdem(usos, [](const UsoLido& a, const UsoLido& b) {
      return a.Chave() != b.Chave() ? a.Chave() < b.Chave() : a.ordem < b.ordem;
    });
    DimensionaMarcas(usos.size());
    usos_.reserve(usos.size());
    std::size_t atual = 0;
    for (const UsoLido& uso : usos) {
      while (atual < lidos_.size() && lidos_[atual].Chave() < uso.Chave())
        lidos_[atual++].fimUsos = QuantosUsos();
      if (atual == lidos_.size())
        break;
      if (lidos_[atual].Chave() != uso.Chave())  // a use of no advance
        continue;
      MarcaNumero(uso.numeroBaixa);
      const std::uint64_t baixa = NumeroDaChave(ChaveMesAno{uso.mesAnoBaixa, uso.numeroBaixa});
      usos_.push_back(Uso{baixa, uso.valor});
    }
    for (; atual < lidos_.size(); ++atual)
      lidos_[atual].fimUsos = QuantosUsos();
    for (std::size_t i = 1; i < lidos_.size(); ++i)
      lidos_[i].inicioUsos = lidos_[i - 1].fimUsos;
    // The uses by their settlements: each settlement once, each use at its place.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> porBaixa(usos_.size());
    for (std::uint32_t i = 0; i < QuantosUsos(); ++i)
      porBaixa[i] = {usos_[i].baixa, i};
    std::sort(porBaixa.begin(), porBaixa.end());
    for (const auto& [baixa, uso] : porBaixa) {
      if (baixas_.empty() || baixas_.back() != baixa)
        baixas_.push_back(baixa);
      usos_[uso].baixa = baixas_.size() - 1;
    }
    datas_.assign(baixas_.size(), std::nullopt);
  }

  // A settlement of the store, in the store's order.
  void Anota(WORD mesAno, LONG numeroBaixa, WORD data)
  {
    if (!NumeroMarcado(numeroBaixa))
      return;
    if (mesAno != mesAtual_)
      DoMes(mesAno);
    const std::optional<std::size_t> achada = BuscaNoMes(NumeroDaChave(ChaveMesAno{mesAno, numeroBaixa}));
    if (!achada)
      return;
    std::optional<WORD>& dia = datas_[*achada];
    if (!dia)
      dia = data;
  }
  bool Vazio() const { return baixas_.empty(); }

  template <class Acumulador>
  void SomaEm(Acumulador&& acumulador) const
  {
    AdiantamentoFinanceiro adiantamento;
    for (const Lido& lido : lidos_) {
      adiantamento.data = lido.data;
      adiantamento.valor = lido.valor;
      adiantamento.usos.clear();
      for (std::uint32_t i = lido.inicioUsos; i < lido.fimUsos; ++i)
        adiantamento.usos.push_back(UsoAdiantamento{datas_[usos_[i].baixa].value_or(WORD{0}), usos_[i].valor});
      acumulador(lido.pessoa).Soma(adiantamento);
    }
  }

 private:
  struct Uso {
    std::uint64_t baixa;  // the settlement's month/year and number; once all are read, its place in baixas_
    LONGLONG valor;
  };
  // The settlements of the month/year the store's settlements are at.
  void DoMes(WORD mesAno)
  {
    mesAtual_ = mesAno;
    const auto inicio = std::lower_bound(baixas_.cbegin(), baixas_.cend(), NumeroDaChave(ChaveMesAno{mesAno, 0}));
    const auto fim = std::lower_bound(inicio, baixas_.cend(), std::uint64_t{mesAno + 1u} << 32);
    inicioMes_ = static_cast<std::size_t>(inicio - baixas_.cbegin());
    fimMes_ = static_cast<std::size_t>(fim - baixas_.cbegin());
  }
  // The place of a settlement among those of the month; a search whose
  // steps choose without a branch (the processor could not guess them).
  std::optional<std::size_t> BuscaNoMes(std::uint64_t chave) const
  {
    std::size_t quantos = fimMes_ - inicioMes_;
    if (quantos == 0)
      return std::nullopt;
    const std::uint64_t* primeira = baixas_.data() + inicioMes_;  // the last one below `chave`, or the first
    while (quantos > 1) {
      const std::size_t metade = quantos / 2;
      primeira = primeira[metade] < chave ? primeira + metade : primeira;
      quantos -= metade;
    }
    const std::size_t lugar = static_cast<std::size_t>(primeira - baixas_.data()) + (*primeira < chave ? 1 : 0);
    if (lugar == fimMes_ || baixas_[lugar] != chave)
      return std::nullopt;
    return lugar;
  }
  // Settlement numbers some use names (most settlements are none's): a
  // cheap test before the lookup. The marks are sized by the uses, so that
  // few numbers share one and all stay in the processor's cache.
  void DimensionaMarcas(std::size_t usos)
  {
    const std::size_t marcas = std::clamp(std::bit_ceil(usos * MARCAS_POR_USO), MARCAS_MINIMAS, MARCAS_MAXIMAS);
    numeros_.assign(marcas, false);
  }
  void MarcaNumero(LONG numero) { numeros_[IndiceDaMarca(numero)] = true; }
  bool NumeroMarcado(LONG numero) const { return !numeros_.empty() && numeros_[IndiceDaMarca(numero)]; }
  std::size_t IndiceDaMarca(LONG numero) const
  {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(numero)) & (numeros_.size() - 1);
  }
  std::uint32_t QuantosUsos() const { return static_cast<std::uint32_t>(usos_.size()); }

  static constexpr std::size_t MARCAS_POR_USO = 16;
  static constexpr std::size_t MARCAS_MINIMAS = std::size_t{1} << 12;
  static constexpr std::size_t MARCAS_MAXIMAS = std::size_t{1} << 22;
  std::vector<bool> numeros_;  // a power of two of them
  std::span<Lido> lidos_;
  std::vector<Uso> usos_;
  std::vector<std::uint64_t> baixas_;  // the settlements the uses name, ascending
  std::vector<std::optional<WORD>> datas_;  // of each of baixas_
  std::optional<WORD> mesAtual_;
  std::size_t inicioMes_ = 0;  // its settlements: baixas_[inicioMes_, fimMes_)
  std::size_t fimMes_ = 0;
};

// The positions being summed, one per person.
class Acumuladores {
 public:
  Acumuladores(PosicoesPorCodigo& posicoes, const REG_FILTRO_FINANCEIRO& filtro) : posicoes_(posicoes), filtro_(filtro) {}

  AcumuladorPosicao& operator()(LONG codigo)
  {
    return posicoes_.Obtem(codigo, [this] { return AcumuladorPosicao(filtro_); });
  }
  // Starts finding the person's position ahead of its use.
  void Antecipa(LONG codigo) const { posicoes_.Antecipa(codigo); }

 private:
  PosicoesPorCodigo& posicoes_;
  const REG_FILTRO_FINANCEIRO& filtro_;
};

// Starts fetching every cache line of an object ahead of its use.
template <class Objeto>
void AntecipaTodo(const Objeto* objeto)
{
  constexpr std::size_t LINHA = 64;
  if (objeto != nullptr)
    for (std::size_t i = 0; i < sizeof(Objeto); i += LINHA)
      __builtin_prefetch(reinterpret_cast<const char*>(objeto) + i);
}

// The key of a row as two fields that pack with the others (a large store
// holds millions of rows at once): NumeroDaChave in parts.
struct ChaveEmPartes {
  std::uint32_t numero;
  WORD mesAno;

  static ChaveEmPartes Da(const Consulta& consulta)
  {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    return {static_cast<std::uint32_t>(chave.second), chave.first};
  }
  std::uint64_t Numero() const { return (std::uint64_t{mesAno} << 32) | numero; }
};

// What the pass keeps of a title until the titles are in key order.
struct TituloLido {
  LONGLONG valor;
  JurosTitulo juros;
  std::uint32_t numero;  // of its key (ChaveEmPartes), apart so that nothing pads
  LONG pessoa;
  WORD mesAno;
  WORD emissao;
  WORD vencimento;
  WORD prazo;

  std::uint64_t Chave() const { return ChaveEmPartes{numero, mesAno}.Numero(); }
};
static_assert(sizeof(TituloLido) == 32);

// What it keeps of a settlement.
struct BaixaLida {
  LONGLONG valor;
  std::uint32_t numero;  // of its title's key
  LONG ordem;
  LONG numeroBaixa;
  WORD mesAno;
  WORD data;

  std::uint64_t Chave() const { return ChaveEmPartes{numero, mesAno}.Numero(); }
};
static_assert(sizeof(BaixaLida) == 24);

// The company's titles of a range of rowids, in the file's order.
void LeTitulos(const SqliteDb& db, const std::string& empresa, const FormulasJuros& formulas, FaixaDeLinhas faixa,
               auto&& guarda)
{
  DiasUteis dias(db, empresa);
  PrazosDosVencimentos prazos(dias);
  Consulta titulos(db, "SELECT mesano, numero, pessoa, imagem FROM titulo WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                   faixa.primeira, faixa.ultima, empresa);
  while (titulos.Proxima()) {
    const TituloFinanceiro titulo =
        TituloFinanceiroDe(RegistroSemTextos<tagREG_RECPAGPS>(titulos.Vista(3)), prazos, formulas);
    const ChaveEmPartes chave = ChaveEmPartes::Da(titulos);
    guarda(TituloLido{titulo.valor, titulo.juros, chave.numero, static_cast<LONG>(titulos.Inteiro(2)), chave.mesAno,
                      titulo.emissao, titulo.vencimento, titulo.prazo});
  }
}

// The company's settlements of a range of rowids, in the file's order.
void LeBaixas(const SqliteDb& db, const std::string& empresa, FaixaDeLinhas faixa, auto&& guarda)
{
  Consulta baixas(db,
                  "SELECT mesano, numero, ordem, numero_baixa, imagem FROM baixa"
                  " WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                  faixa.primeira, faixa.ultima, empresa);
  while (baixas.Proxima()) {
    const ChaveEmPartes chave = ChaveEmPartes::Da(baixas);
    const BaixaFinanceira baixa = BaixaFinanceiraDe(RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(4)));
    guarda(BaixaLida{baixa.valor, chave.numero, static_cast<LONG>(baixas.Inteiro(2)),
                     static_cast<LONG>(baixas.Inteiro(3)), chave.mesAno, baixa.data});
  }
}

// The titles and the settlements read, each table's ranges joined, and
// their places in key order. The settlements are joined and put in order on
// another thread while the titles are here; the memory of both orders is
// made on this thread, as the rest of the pass's, so that the heap keeps it
// where the request looks for memory next, and is not filled before the
// places are written.
class EmOrdemDeChave {
 public:
  EmOrdemDeChave(LidosEmFaixas<TituloLido>& titulos, LidosEmFaixas<BaixaLida>& baixas)
      : ordemTitulos_(std::make_unique_for_overwrite<std::uint32_t[]>(titulos.Quantos()), titulos.Quantos()),
        ordemBaixas_(std::make_unique_for_overwrite<std::uint32_t[]>(baixas.Quantos()), baixas.Quantos())
  {
    const auto ordenaBaixas = [this, &baixas] {
      baixas_ = baixas.Junta();
      PoeOrdemPorMes(
          baixas_, [](const BaixaLida& lida) { return lida.mesAno; },
          [](const BaixaLida& a, const BaixaLida& b) {
            return a.Chave() != b.Chave() ? a.Chave() < b.Chave() : a.ordem < b.ordem;
          },
          Lugares(ordemBaixas_));
    };
    std::future<void> baixasEmOrdem;
    try {
      baixasEmOrdem = std::async(std::launch::async, ordenaBaixas);
    } catch (const std::system_error&) {  // no thread now: here, after the titles
      baixasEmOrdem = std::async(std::launch::deferred, ordenaBaixas);
    }
    titulos_ = titulos.Junta();
    PoeOrdemPorMes(
        titulos_, [](const TituloLido& lido) { return lido.mesAno; },
        [](const TituloLido& a, const TituloLido& b) { return a.Chave() < b.Chave(); }, Lugares(ordemTitulos_));
    baixasEmOrdem.get();
  }

  std::span<const TituloLido> Titulos() const { return titulos_; }
  std::span<const BaixaLida> Baixas() const { return baixas_; }
  std::span<const std::uint32_t> OrdemTitulos() const { return Lugares(ordemTitulos_); }
  std::span<const std::uint32_t> OrdemBaixas() const { return Lugares(ordemBaixas_); }

 private:
  using Memoria = std::pair<std::unique_ptr<std::uint32_t[]>, std::size_t>;  // and how many places
  static std::span<std::uint32_t> Lugares(const Memoria& memoria) { return {memoria.first.get(), memoria.second}; }

  Memoria ordemTitulos_;
  Memoria ordemBaixas_;
  std::span<const TituloLido> titulos_;
  std::span<const BaixaLida> baixas_;
};

// The titles of the company in the order of their month/year and number,
// each with its settlements (in the order of theirs): both lists are walked
// side by side.
void SomaTitulos(LidosEmFaixas<TituloLido>& lidosTitulos, LidosEmFaixas<BaixaLida>& lidasBaixas,
                 Adiantamentos& adiantamentos, Acumuladores& acumulador)
{
  const EmOrdemDeChave emOrdem(lidosTitulos, lidasBaixas);
  const std::span<const TituloLido> titulos = emOrdem.Titulos();
  const std::span<const BaixaLida> baixas = emOrdem.Baixas();
  const std::span<const std::uint32_t> ordemTitulos = emOrdem.OrdemTitulos();
  const std::span<const std::uint32_t> ordemBaixas = emOrdem.OrdemBaixas();
  auto baixa = ordemBaixas.begin();
  const auto anota = [&adiantamentos](const BaixaLida& lida) {
    if (!adiantamentos.Vazio())
      adiantamentos.Anota(lida.mesAno, lida.numeroBaixa, lida.data);
  };
  // In key order the rows lie apart from one another: each is fetched
  // some rows ahead of its use, and the place of its person's position a
  // few rows ahead.
  const auto antecipa = [](const auto& lidos, std::span<const std::uint32_t> ordem, std::size_t i) {
    if (i < ordem.size())
      __builtin_prefetch(&lidos[ordem[i]]);
  };
  TituloFinanceiro titulo;
  for (std::size_t i = 0; i < ordemTitulos.size(); ++i) {
    const TituloLido& lido = titulos[ordemTitulos[i]];
    antecipa(titulos, ordemTitulos, i + LINHAS_ADIANTE);
    antecipa(baixas, ordemBaixas, static_cast<std::size_t>(baixa - ordemBaixas.begin()) + LINHAS_ADIANTE);
    if (i + PESSOAS_ADIANTE < ordemTitulos.size())
      acumulador.Antecipa(titulos[ordemTitulos[i + PESSOAS_ADIANTE]].pessoa);
    AcumuladorPosicao* const daPessoa = lido.pessoa != 0 ? &acumulador(lido.pessoa) : nullptr;
    AntecipaTodo(daPessoa);
    titulo.emissao = lido.emissao;
    titulo.vencimento = lido.vencimento;
    titulo.prazo = lido.prazo;
    titulo.valor = lido.valor;
    titulo.juros = lido.juros;
    titulo.baixas.clear();
    const std::uint64_t chave = lido.Chave();
    for (; baixa != ordemBaixas.end() && baixas[*baixa].Chave() < chave; ++baixa)  // a settlement of no title
      anota(baixas[*baixa]);
    for (; baixa != ordemBaixas.end() && baixas[*baixa].Chave() == chave; ++baixa) {
      const BaixaLida& lida = baixas[*baixa];
      anota(lida);
      titulo.baixas.push_back(BaixaFinanceira{lida.data, lida.valor});
    }
    if (daPessoa != nullptr)
      daPessoa->Soma(titulo);
  }
  for (; baixa != ordemBaixas.end(); ++baixa)
    anota(baixas[*baixa]);
}

// A change of state of a cheque, as read.
struct MudancaLida {
  std::int64_t cheque;  // its number in the store
  std::int64_t ordem;
  WORD data;
  BYTE situacao;
};

// The changes of state of the company's cheques of a range of rowids, in
// the file's order.
void LeMudancasCheques(const SqliteDb& db, const std::string& empresa, FaixaDeLinhas faixa, auto&& guarda)
{
  Consulta consulta(db,
                    "SELECT cheque, data, ordem, situacao FROM cheque_situacao"
                    " WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                    faixa.primeira, faixa.ultima, empresa);
  while (consulta.Proxima())
    guarda(MudancaLida{consulta.Inteiro(0), consulta.Inteiro(2), static_cast<WORD>(consulta.Inteiro(1)),
                       static_cast<BYTE>(consulta.Inteiro(3))});
}

// What the position reads of a cheque received from a customer.
struct ChequeLido {
  std::int64_t numero;  // in the store
  LONGLONG valor;
  LONG cliente;
  WORD recebimento;
  BYTE situacao;
};

// The cheques received from customers of a range of rowids, in the file's
// order.
void LeChequesDeClientes(const SqliteDb& db, const std::string& empresa, FaixaDeLinhas faixa, auto&& guarda)
{
  Consulta consulta(db, "SELECT ordem, imagem FROM cheque_terceiro WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                    faixa.primeira, faixa.ultima, empresa);
  while (consulta.Proxima()) {
    const auto cheque = RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(1));
    if (cheque.cliente != 0)
      guarda(ChequeLido{consulta.Inteiro(0), cheque.valor.int64, cheque.cliente, cheque.emissao, cheque.situacao});
  }
}

// Each cheque with its changes of state, both put in order in their place
// (PoeEmOrdem): the cheques by their numbers, the changes by their cheques'
// numbers, then their days. Both lists are walked side by side.
void SomaCheques(std::span<ChequeLido> cheques, std::span<MudancaLida> mudancas, Acumuladores& acumulador)
{
  PoeEmOrdem(mudancas, [](const MudancaLida& a, const MudancaLida& b) {
    if (a.cheque != b.cheque)
      return a.cheque < b.cheque;
    return a.data != b.data ? a.data < b.data : a.ordem < b.ordem;
  });
  PoeEmOrdem(cheques, [](const ChequeLido& a, const ChequeLido& b) { return a.numero < b.numero; });
  auto mudanca = mudancas.begin();
  ChequeFinanceiro financeiro;  // its history keeps its memory
  for (const ChequeLido& lido : cheques) {
    financeiro.recebimento = lido.recebimento;
    financeiro.valor = lido.valor;
    financeiro.situacao = lido.situacao;
    financeiro.historico.clear();
    while (mudanca != mudancas.end() && mudanca->cheque < lido.numero)  // a change of no customer's cheque
      ++mudanca;
    for (; mudanca != mudancas.end() && mudanca->cheque == lido.numero; ++mudanca)
      financeiro.historico.push_back(MudancaSituacaoCheque{mudanca->data, mudanca->situacao});
    acumulador(lido.cliente).Soma(financeiro);
  }
}

}  // namespace

REG_POSICAO_FINANCEIRA PosicoesDaEmpresa::Posicao(const REG_FILTRO_FINANCEIRO& filtro) const
{
  const LONGLONG limite = limites.Limite(filtro.codigo);
  const AcumuladorPosicao* const achada = posicoes.Busca(filtro.codigo);
  return achada != nullptr ? achada->Posicao(limite) : AcumuladorPosicao(filtro).Posicao(limite);
}

PosicoesDaEmpresa CalculaPosicoesDaEmpresa(const SqliteDb& db, const std::string& empresa,
                                           const REG_FILTRO_FINANCEIRO& filtro, std::size_t leitores)
{
  // One snapshot for every table read here.
  const SqliteTransaction leitura(db, SqliteTransaction::Tipo::Leitura);
  const FormulasJuros formulas = LeFormulasJuros(db, empresa);
  // More ranges of each large table than threads, so that a thread that
  // ends early takes another; the small tables one range per thread, so
  // that none is a single long task (each range costs at most a partly
  // filled large page of its table's rows until they are joined).
  const std::size_t partes = leitores > 1 ? leitores * FAIXAS_POR_LEITOR : 1;
  LeitoresEmParalelo paralelo(leitores);
  PosicoesDaEmpresa daEmpresa;
  Acumuladores acumulador(daEmpresa.posicoes, filtro);

  // The advances and the cheques first, then the titles with their
  // settlements: the rows of each table go back once summed, so that the
  // titles' step, the largest, holds the fewest others. A cheque and an
  // advance add to other figures of a position than a title does, so the
  // order of the sums does not change them. The credit limits, one task
  // of a whole table, go first, so that it never ends the step alone.
  paralelo.Agenda([&empresa, &daEmpresa](const SqliteDb& db) { daEmpresa.limites = LimitesCredito::Le(db, empresa); });
  LidosEmFaixas<Adiantamentos::Lido> lancamentos(DivideTabela(db, "lancamento", partes));
  lancamentos.Agenda(paralelo, [&empresa](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    Adiantamentos::LeAdiantamentos(db, empresa, faixa, guarda);
  });
  LidosEmFaixas<Adiantamentos::UsoLido> usos(DivideTabela(db, "baixa_adiantamento", leitores));
  usos.Agenda(paralelo, [&empresa](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    Adiantamentos::LeUsos(db, empresa, faixa, guarda);
  });
  LidosEmFaixas<MudancaLida> mudancas(DivideTabela(db, "cheque_situacao", leitores));
  mudancas.Agenda(paralelo, [&empresa](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    LeMudancasCheques(db, empresa, faixa, guarda);
  });
  LidosEmFaixas<ChequeLido> cheques(DivideTabela(db, "cheque_terceiro", leitores));
  cheques.Agenda(paralelo, [&empresa](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    LeChequesDeClientes(db, empresa, faixa, guarda);
  });
  paralelo.Executa(db);

  // The cheques are summed and the advances put in order while the other
  // threads begin to read the titles.
  std::optional<Adiantamentos> adiantamentos;
  const auto somaOsPequenos = [&] {
    SomaCheques(cheques.Junta(), mudancas.Junta(), acumulador);
    cheques.Libera();
    mudancas.Libera();
    adiantamentos.emplace(lancamentos.Junta(), usos.Junta());
    usos.Libera();
  };
  LidosEmFaixas<TituloLido> titulos(DivideTabela(db, "titulo", partes));
  titulos.Agenda(paralelo, [&empresa, &formulas](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    LeTitulos(db, empresa, formulas, faixa, guarda);
  });
  LidosEmFaixas<BaixaLida> baixas(DivideTabela(db, "baixa", partes));
  baixas.Agenda(paralelo, [&empresa](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    LeBaixas(db, empresa, faixa, guarda);
  });
  paralelo.Executa(db, somaOsPequenos);
  SomaTitulos(titulos, baixas, *adiantamentos, acumulador);
  titulos.Libera();
  baixas.Libera();
  adiantamentos->SomaEm(acumulador);
  return daEmpresa;
}

PosicoesDaEmpresa PosicoesFinanceiras::CalculaPosicoes(const SessaoServidor& sessao,
                                                       const REG_FILTRO_FINANCEIRO& filtro)
{
  return LeComMarca(marca_.get(), sessao, LEITORES, [&](std::size_t leitores) {
    return CalculaPosicoesDaEmpresa(sessao.Db(), sessao.Empresa(), filtro, leitores);
  });
}

void PosicoesFinanceiras::Confere(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro)
{
  REG_FILTRO_FINANCEIRO semCodigo = filtro;
  semCodigo.codigo = 0;
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (filtro_ && std::memcmp(&*filtro_, &semCodigo, sizeof semCodigo) == 0 && versao == versao_)
    return;
  filtro_ = semCodigo;
  versao_ = versao;
  chamadas_ = 0;
  posicoes_.reset();
  marca_.reset();
}

REG_POSICAO_FINANCEIRA PosicoesFinanceiras::Posicao(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro)
{
  const LONG codigo = filtro.codigo;
  if (codigo == 0)  // no entry: nothing is its
    return CalculaPosicaoFinanceira(filtro, MovimentoFinanceiro{});
  std::unique_ptr<MarcaDoArmazem> marca = posicoes_ ? nullptr : MarcaDoArmazem::AntesDaLeitura(sessao);
  Confere(sessao, filtro);
  if (marca)
    marca_ = std::move(marca);
  if (!posicoes_ && ++chamadas_ < 2)
    return CalculaPosicaoFinanceira(filtro, LeComMarca(marca_.get(), sessao, LEITORES, [&](std::size_t leitores) {
                                      return LeMovimentoFinanceiro(sessao.Db(), sessao.Empresa(), codigo, leitores);
                                    }));
  if (!posicoes_)
    posicoes_ = CalculaPosicoes(sessao, filtro);
  return posicoes_->Posicao(filtro);
}
