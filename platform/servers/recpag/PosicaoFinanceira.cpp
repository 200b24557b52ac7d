/*
 * Works out the financial position of one person or account over a period. LeMovimentoFinanceiro
 * reads the credit limit, the titles with their settlements, the cheques and the advances into
 * plain structures within one snapshot. CalculaPosicaoFinanceira then feeds these to an
 * AcumuladorPosicao, item by item, and Posicao closes the sums with the limit and the average.
 * Filter dates are compact day numbers where 0 leaves that end open, and amounts are integers in
 * ten-thousandths.
 */
#include "servers/recpag/PosicaoFinanceira.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "com/OleAuto.h"
#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/DiasUteis.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/ChequesLidos.h"

namespace {

// Bytes of the master record with the interest formulas.
constexpr std::size_t FORMULA_JUROS_RECEBER = 587;
constexpr std::size_t FORMULA_JUROS_PAGAR = 598;

// The filter's dates, both ends included. Contem serves what happened during the period; AteOFim
// serves the state on the last day, for which the first date plays no part.
class Periodo {
 public:
  Periodo(WORD inicio, WORD fim) : inicio_(inicio), fim_(fim) {}

  bool Contem(WORD data) const { return (inicio_ == 0 || data >= inicio_) && AteOFim(data); }
  bool AteOFim(WORD data) const { return fim_ == 0 || data <= fim_; }
  // Not paid by its last day before the day of the position (never without
  // one).
  bool Vencido(WORD prazo) const { return fim_ != 0 && prazo < fim_; }

 private:
  const WORD inicio_;
  const WORD fim_;
};

// A counter of the position: it stops at its largest value.
void Conta(WORD& contador)
{
  // Without this test a counter at 65,535 would wrap round to 0.
  if (contador < std::numeric_limits<WORD>::max())
    ++contador;
}

// The titles naming the person, each with its settlements and the last day
// it may be paid without delay. Both reads go through the person's index
// (ordered by expressions, so the key's index is not walked for its order).
std::vector<TituloFinanceiro> LeTitulos(const SqliteDb& db, const std::string& empresa, LONG codigo)
{
  DiasUteis dias(db, empresa);
  // One memory of deadlines serves all the person's titles, so titles sharing a branch and due
  // date can share the calendar work.
  PrazosDosVencimentos prazos(dias);
  const FormulasJuros formulas = LeFormulasJuros(db, empresa);
  std::vector<TituloFinanceiro> titulos;
  // Places in the list, not pointers, since the list may move its titles as it grows.
  std::map<ChaveMesAno, std::size_t> indices;
  Consulta consulta(db,
                    "SELECT mesano, numero, imagem FROM titulo WHERE empresa = ? AND pessoa = ?"
                    " ORDER BY +mesano, +numero",
                    empresa, codigo);
  while (consulta.Proxima()) {
    const auto titulo = RegistroSemTextos<tagREG_RECPAGPS>(consulta.Blob(2));
    indices.emplace(ChaveDaLinha(consulta), titulos.size());
    titulos.push_back(TituloFinanceiroDe(titulo, prazos, formulas));
  }
  // CROSS JOIN makes SQLite walk titulo as the outer table, so only this person's settlements are
  // sought. Within a title they arrive by ordem and are appended in that order.
  Consulta baixas(db,
                  "SELECT baixa.mesano, baixa.numero, baixa.imagem FROM titulo CROSS JOIN baixa"
                  " ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
                  " WHERE titulo.empresa = ? AND titulo.pessoa = ? ORDER BY +baixa.mesano, +baixa.numero, +baixa.ordem",
                  empresa, codigo);
  while (baixas.Proxima()) {
    const auto indice = indices.find(ChaveDaLinha(baixas));
    // A settlement whose title was not read above has nowhere to go and is passed over.
    if (indice == indices.end())
      continue;
    titulos[indice->second].baixas.push_back(BaixaFinanceiraDe(RegistroSemTextos<tagREG_BAIXAPS>(baixas.Blob(2))));
  }
  return titulos;
}

// Every cheque received from the person, in the order of their numbers,
// with its changes of state.
std::vector<ChequeFinanceiro> LeCheques(const SqliteDb& db, const std::string& empresa, LONG codigo,
                                        std::size_t leitores)
{
  const ChequesLidos lidos = LeChequesDaEmpresa(db, empresa, codigo, leitores);
  std::vector<ChequeFinanceiro> cheques;
  cheques.reserve(lidos.Quantos());
  for (std::size_t lugar = 0; lugar < lidos.Quantos(); ++lugar) {
    const tagREG_CHEQUE_3PS& cheque = lidos.Registro(lugar);
    // The changes of state are read cheque by cheque; ChequeEmMaos needs them to tell the state on
    // a past day.
    cheques.push_back(ChequeFinanceiro{cheque.emissao, cheque.valor.int64, cheque.situacao,
                                       LeHistoricoCheque(db, empresa, static_cast<LONG>(lidos.Numero(lugar)))});
  }
  return cheques;
}

// The day of the settlement a use of an advance names (its month/year and
// settlement number); 0 when the store has none.
WORD DataDoUso(const SqliteDb& db, const std::string& empresa, const tagREG_ADIANTAMENTO_TESPS& uso)
{
  Consulta consulta(db, "SELECT imagem FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ? LIMIT 1",
                    empresa, uso.mesAno, uso.numero);
  // A date of 0 is within AteOFim whatever the last day, so a use whose settlement is not found
  // still counts against its advance.
  return consulta.Proxima() ? RegistroSemTextos<tagREG_BAIXAPS>(consulta.Blob(0)).dataBaixa : WORD{0};
}

std::vector<AdiantamentoFinanceiro> LeAdiantamentos(const SqliteDb& db, const std::string& empresa, LONG codigo)
{
  // The key travels beside each advance because AdiantamentoFinanceiro does not carry it, and the
  // uses are sought by it below.
  std::vector<std::pair<ChaveMesAno, AdiantamentoFinanceiro>> lidos;
  Consulta consulta(db,
                    "SELECT mesano, numero, imagem FROM lancamento WHERE empresa = ? AND pessoa = ? AND transacao = ?"
                    " ORDER BY +mesano, +numero",
                    empresa, codigo, TRANSACAO_ADIANTAMENTO_TESOURARIA);
  while (consulta.Proxima()) {
    const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Blob(2));
    lidos.emplace_back(ChaveDaLinha(consulta),
                       AdiantamentoFinanceiro{lancamento.dataLancamento, lancamento.valor.int64, {}});
  }
  std::vector<AdiantamentoFinanceiro> adiantamentos;
  for (auto& [chave, adiantamento] : lidos) {
    Consulta usos(db,
                  "SELECT imagem FROM baixa_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                  empresa, chave.first, chave.second);
    while (usos.Proxima()) {
      const auto uso = RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(usos.Blob(0));
      adiantamento.usos.push_back(UsoAdiantamento{DataDoUso(db, empresa, uso), uso.valor.int64});
    }
    adiantamentos.push_back(std::move(adiantamento));
  }
  return adiantamentos;
}

}  // namespace

// Takes one formula letter each for receivables and payables from the company's master record; a
// company without that record gets a default FormulasJuros.
FormulasJuros LeFormulasJuros(const SqliteDb& db, const std::string& empresa)
{
  const std::optional<REG_MESTRE_RECPAGPS> mestre = ArmazemRecPag(db, empresa).LeMestre();
  if (!mestre)
    return {};
  return {static_cast<char>(mestre->bytes[FORMULA_JUROS_RECEBER]), static_cast<char>(mestre->bytes[FORMULA_JUROS_PAGAR])};
}

// Remembers deadlines in a fixed table with one place for each hash value: a pair that falls on a
// taken place replaces what was there, so a clash costs a new calculation but never a wrong
// answer. The mask reaches every place only if LEMBRADOS is a power of two.
WORD PrazosDosVencimentos::Prazo(WORD filial, WORD vencimento)
{
  // The branch spreads one day's places apart.
  Lembrado& lembrado = lembrados_[(vencimento + std::size_t{filial} * 0x9E37u) & (LEMBRADOS - 1)];
  // Branch and date are both compared because different pairs can share a place; feito keeps a
  // place not yet filled from being taken for an answer.
  if (!lembrado.feito || lembrado.filial != filial || lembrado.vencimento != vencimento)
    lembrado = Lembrado{filial, vencimento, dias_.Prazo(filial, vencimento), true};
  return lembrado.prazo;
}

// Kind 'R' takes the receivables formula and any other kind the payables one. A calculation state
// above 1 marks the title as bearing no interest. The settlements start empty, for the caller to
// add.
TituloFinanceiro TituloFinanceiroDe(const tagREG_RECPAGPS& titulo, PrazosDosVencimentos& prazos,
                                    const FormulasJuros& formulas)
{
  const JurosTitulo juros{titulo.percJuros, titulo.periodoJuros, titulo.tipo == 'R' ? formulas.receber : formulas.pagar,
                          titulo.estadoCalculo > 1};
  return TituloFinanceiro{titulo.emissao, titulo.vencimento, titulo.valorTitulo.int64, juros,
                          {},             prazos.Prazo(titulo.filial, titulo.vencimento)};
}

LONGLONG JurosDoAtraso(LONGLONG aberto, const JurosTitulo& juros, WORD dias)
{
  // Besides sparing the work, this keeps 'P' from dividing by zero, since 1 - (1 + i)^-n is 0 when
  // the rate or the days are 0.
  if (aberto <= 0 || juros.taxa <= 0 || dias == 0 || juros.semEncargos)
    return 0;
  const auto periodoEmDias = [](char periodo) -> long double {
    switch (std::toupper(static_cast<unsigned char>(periodo))) {
      case 'D': return 1;
      case 'M': return 30;
      // Any letter other than D or M, in either case, is taken as a year of 360 days.
      default: return 360;
    }
  };
  const long double principal = static_cast<long double>(aberto) / 10000;
  const long double i = static_cast<long double>(juros.taxa) / 10000 / 100;  // the rate as a fraction
  const long double n = dias / periodoEmDias(juros.periodo);
  long double valor = 0;
  switch (juros.formula) {
    case 'S':
      valor = n * i * principal;
      break;
    case 'P':
      // The level instalment that repays the principal over n periods, times n, less the
      // principal.
      valor = principal * i / (1 - std::pow(1 + i, -n)) * n - principal;
      break;
    default:
      valor = (std::pow(1 + i, n) - 1) * principal;
      break;
  }
  CY resultado{};
  // A value too large for a currency amount counts as no interest instead of failing the whole
  // position.
  if (FAILED(VarCyFromR8(static_cast<double>(valor), &resultado)))
    return 0;
  // Integer division drops the last two of the four decimals: 301,495 (30.1495) becomes 301,400
  // (30.14).
  return resultado.int64 / 100 * 100;  // cut to the cent
}

BaixaFinanceira BaixaFinanceiraDe(const tagREG_BAIXAPS& baixa)
{
  return BaixaFinanceira{baixa.dataBaixa, baixa.valorPrincipal.int64};
}

bool ChequeEmMaos(const ChequeFinanceiro& cheque, WORD data)
{
  // Date 0 sets no limit on the day of receipt. With a date, a cheque received later is left out
  // before its state is looked at.
  return (data == 0 || cheque.recebimento <= data) &&
         SituacaoNaData(cheque.situacao, cheque.historico, data) == SITUACAO_CHEQUE_EM_MAOS;
}

// The limit of the person of the register behind the code: the person of
// the plan's account of that number, else the person of that code.
LONGLONG LeLimiteCredito(const SqliteDb& db, const std::string& empresa, LONG codigo)
{
  const std::optional<_RegContaPS> conta = ArmazemPlano(db, empresa).LeConta(codigo);
  // LimitesCredito::Limite follows this same rule over the whole company, so a change here must be
  // made there too.
  const LONG pessoa = conta && conta->codigoCadastro != 0 ? static_cast<LONG>(conta->codigoCadastro) : codigo;
  const std::optional<CY> limite = ArmazemCadastroCFRT(db, empresa).LeLimiteCredito(pessoa);
  return limite ? limite->int64 : 0;
}

MovimentoFinanceiro LeMovimentoFinanceiro(const SqliteDb& db, const std::string& empresa, LONG codigo,
                                          std::size_t leitores)
{
  MovimentoFinanceiro movimento;
  if (codigo == 0)  // no entry: nothing is its
    return movimento;
  // One snapshot for every table read here.
  const SqliteTransaction leitura(db, SqliteTransaction::Tipo::Leitura);
  movimento.limiteCredito = LeLimiteCredito(db, empresa, codigo);
  movimento.titulos = LeTitulos(db, empresa, codigo);
  movimento.cheques = LeCheques(db, empresa, codigo, leitores);
  movimento.adiantamentos = LeAdiantamentos(db, empresa, codigo);
  return movimento;
}

// Reads nothing from the store, so one movement can be worked out under several filters. The order
// of the titles matters where two tie for the largest or the latest.
REG_POSICAO_FINANCEIRA CalculaPosicaoFinanceira(const REG_FILTRO_FINANCEIRO& filtro,
                                                const MovimentoFinanceiro& movimento)
{
  AcumuladorPosicao acumulador(filtro);
  for (const TituloFinanceiro& titulo : movimento.titulos)
    acumulador.Soma(titulo);
  for (const ChequeFinanceiro& cheque : movimento.cheques)
    acumulador.Soma(cheque);
  for (const AdiantamentoFinanceiro& adiantamento : movimento.adiantamentos)
    acumulador.Soma(adiantamento);
  return acumulador.Posicao(movimento.limiteCredito);
}

AcumuladorPosicao::AcumuladorPosicao(const REG_FILTRO_FINANCEIRO& filtro)
    : inicio_(filtro.dataInicial), fim_(filtro.dataFinal), comJuros_(filtro.considerarJuros == 1)
{
}

// Answers two separate questions about a title: what was still open on the last day, from
// everything up to it, and what was issued or settled inside the period. A title issued before the
// first date can therefore count as overdue without counting as issued.
void AcumuladorPosicao::Soma(const TituloFinanceiro& titulo)
{
  const Periodo periodo(inicio_, fim_);
  REG_POSICAO_FINANCEIRA& posicao = posicao_;
  const WORD prazo = titulo.prazo != 0 ? titulo.prazo : titulo.vencimento;
  if (periodo.AteOFim(titulo.emissao)) {
    LONGLONG aberto = titulo.valor;
    // Later settlements are ignored: a title of 100.00 with 40.00 settled by the last day and
    // 60.00 after it is still open by 60.00.
    for (const BaixaFinanceira& baixa : titulo.baixas)
      if (periodo.AteOFim(baixa.data))
        aberto -= baixa.valor;
    if (aberto > 0 && periodo.Vencido(prazo)) {
      posicao.vencido.int64 += aberto;
      if (comJuros_)
        posicao.juros.int64 += JurosDoAtraso(aberto, titulo.juros, static_cast<WORD>(fim_ - titulo.vencimento));
      Conta(posicao.titulosVencidos);
      const WORD maisAntigo = posicao.vencimentoMaisAntigo;
      // 0 means no overdue title yet, so it must not enter the minimum.
      posicao.vencimentoMaisAntigo = maisAntigo == 0 ? titulo.vencimento : std::min(maisAntigo, titulo.vencimento);
    } else if (aberto > 0) {
      // Without a last day nothing is overdue, and every open title lands here.
      posicao.aVencer.int64 += aberto;
      Conta(posicao.titulosAVencer);
    }
  }
  if (periodo.Contem(titulo.emissao)) {
    posicao.emitido.int64 += titulo.valor;
    Conta(posicao.titulosEmitidos);
    // The date tells whether a title was taken yet; among equal values the first one stays.
    if (posicao.dataMaiorTitulo == 0 || titulo.valor > posicao.maiorTitulo.int64) {
      posicao.maiorTitulo.int64 = titulo.valor;
      posicao.dataMaiorTitulo = titulo.emissao;
    }
    // On equal dates the title added last wins.
    if (titulo.emissao >= posicao.dataUltimoTitulo) {
      posicao.ultimoTitulo.int64 = titulo.valor;
      posicao.dataUltimoTitulo = titulo.emissao;
    }
  }
  // Set once for the title, so several late settlements count it only once.
  bool pagoComAtraso = false;
  for (const BaixaFinanceira& baixa : titulo.baixas) {
    if (periodo.Contem(baixa.data)) {
      posicao.baixado.int64 += baixa.valor;
      if (baixa.data > prazo) {
        posicao.baixadoComAtraso.int64 += baixa.valor;
        pagoComAtraso = true;
      }
    }
    // The first date is not asked here: the last settlement may be older than the period.
    if (periodo.AteOFim(baixa.data) && baixa.data > posicao.dataUltimaBaixa)
      posicao.dataUltimaBaixa = baixa.data;
  }
  if (pagoComAtraso)
    Conta(posicao.titulosPagosComAtraso);
}

void AcumuladorPosicao::Soma(const ChequeFinanceiro& cheque)
{
  if (ChequeEmMaos(cheque, fim_))
    posicao_.chequesEmMaos.int64 += cheque.valor;
}

void AcumuladorPosicao::Soma(const AdiantamentoFinanceiro& adiantamento)
{
  const Periodo periodo(inicio_, fim_);
  if (!periodo.AteOFim(adiantamento.data))
    return;
  // Only uses up to the last day count, so an advance used up later still shows its balance of
  // that day.
  LONGLONG usado = 0;
  for (const UsoAdiantamento& uso : adiantamento.usos)
    if (periodo.AteOFim(uso.data))
      usado += uso.valor;
  // Cut at 0 for each advance: one of 100.00 with 120.00 used adds nothing, and does not eat into
  // the balance of the others.
  posicao_.saldoAdiantamentos.int64 += std::max<LONGLONG>(0, adiantamento.valor - usado);
}

REG_POSICAO_FINANCEIRA AcumuladorPosicao::Posicao(LONGLONG limiteCredito) const
{
  // Works on a copy, so more items may be added afterwards and the position asked for again.
  REG_POSICAO_FINANCEIRA posicao = posicao_;
  posicao.limiteCredito.int64 = limiteCredito;
  // Guards the division when nothing was issued; the average drops what is below a ten-thousandth.
  if (posicao.titulosEmitidos > 0)
    posicao.mediaTitulos.int64 = posicao.emitido.int64 / posicao.titulosEmitidos;
  return posicao;
}
