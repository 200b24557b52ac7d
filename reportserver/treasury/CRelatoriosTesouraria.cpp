/*
 * Turns one request into a written statement. Gera fixes the order: the movements and account rows
 * are read, the movements are sorted and then indexed by account, and the builder is started with
 * the layout code the sort step chose. Accounts are then printed one after the other, as single
 * entries or as one line per payment form, and both ways update the same Figuras, which carries
 * balances and totals through the run. Results travel up as HRESULT values, and a run with nothing
 * to print ends with a success code other than S_OK.
 */
#include "reportserver/treasury/CRelatoriosTesouraria.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/CDadosSaldoContas.h"
#include "davrelio/CTransacao.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/ExecutaModulo.h"
#include "reportserver/core/OrdenaVetor.h"
#include "reportserver/treasury/CamposExtratoTesouraria.h"
#include "reportserver/treasury/ComandoTesouraria.h"
#include "reportserver/treasury/FiltroLancamentosTesouraria.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr std::size_t FORMATO_DATA = 595;  // treasury parameters: 2 keeps two-digit years
// TextoNaLinha fills this field with the entry's month, year and number, and Gera attaches the
// entry command to it.
constexpr WORD CAMPO_IDENTIFICACAO = 146;

// The key field and the comparison belong together: 103 is the availability date, 122 the payment
// form and 108 the transaction, each the value its comparison brings together.
struct LeiauteExtrato {
  const char* codigo;
  WORD campoChave;
  ComparacaoContexto compara;
};

LeiauteExtrato LeiauteDoPedido(BYTE escolha)
{
  switch (escolha) {
    case 1: return {"FSD", 103, &CRelatoriosTesouraria::ComparaLancamentosPorData};
    case 2: return {"TFP", 122, &CRelatorioBase::ComparaLancamentos};
    case 3: return {"TRA", 108, &CRelatoriosTesouraria::ComparaLancamentosPorTransacao};
    default: return {"", 0, nullptr};
  }
}

CString TextoFixo(std::string_view campo) { return CString(campo); }

// The sort steps through whole MovimentoConta elements, yet the comparisons read each one as a
// treasury record. This holds only while the record is the first member of MovimentoConta.
const tagREG_TESOURARIAPS& Lancamento(const void* elemento)
{
  return *static_cast<const tagREG_TESOURARIAPS*>(elemento);
}

// Byte by byte as signed 8-bit values over the shorter length; a prefix
// comes first.
int ComparaComSinal(const CString& a, const CString& b)
{
  // Byte 0xE1 counts as -31 here and so comes before 'A' (65), where an unsigned comparison would
  // put it after. "AB" comes before "ABC" because the common part is equal and the length decides.
  const std::string& x = a.Texto();
  const std::string& y = b.Texto();
  const std::size_t comum = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < comum; ++i)
    if (x[i] != y[i])
      return static_cast<signed char>(x[i]) < static_cast<signed char>(y[i]) ? -1 : 1;
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// Code 0 and a failed lookup both give an empty name, which ComparaComSinal puts ahead of any
// other name.
CString NomeDaTransacao(BYTE codigo)
{
  REG_TRANSACAO transacao{};
  if (codigo == 0 || !LeTransacao(codigo, transacao))
    return CString();
  return CString(transacao.descricao);
}

}  // namespace

CRelatoriosTesouraria::CRelatoriosTesouraria()
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::CRelatoriosTesouraria");
}

CRelatoriosTesouraria::~CRelatoriosTesouraria()
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::~CRelatoriosTesouraria");
}

int CRelatoriosTesouraria::ComparaLancamentosPorData(void* relatorio, const void* primeiro, const void* segundo)
{
  const WORD a = Lancamento(primeiro).dataDisponibilidade;
  const WORD b = Lancamento(segundo).dataDisponibilidade;
  if (a != b)
    return a < b ? -1 : 1;
  // Entries of the same date fall back to the base's order, which is also the whole order of
  // layout "TFP".
  return ComparaLancamentos(relatorio, primeiro, segundo);
}

int CRelatoriosTesouraria::ComparaLancamentosPorTransacao(void* relatorio, const void* primeiro, const void* segundo)
{
  const BYTE a = Lancamento(primeiro).transacao;
  const BYTE b = Lancamento(segundo).transacao;
  if (a != b) {
    // An entry without a transaction has no name to compare, so it is settled before the lookups:
    // codes 0 and 7 give -1, codes 7 and 0 give 1.
    if (a == 0 || b == 0)
      return a == 0 ? -1 : 1;
    if (const int ordem = ComparaComSinal(NomeDaTransacao(a), NomeDaTransacao(b)); ordem != 0)
      return ordem;
  }
  return ComparaLancamentos(relatorio, primeiro, segundo);
}

void CRelatoriosTesouraria::CamposDoRelatorio()
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::CamposDoRelatorio");
  const std::vector<REG_CAMPO_RELATORIO>& campos = CamposDeclaradosExtrato();
  SetTotalCamposRelatorio(static_cast<WORD>(campos.size()), campos.data());
}

HRESULT CRelatoriosTesouraria::RelatoriosTesouraria(BSTR /*razaoSocial*/, BSTR /*arquivo*/, REG_VEDROLPS pedido,
                                                    BSTR contas, BSTR transacoes, BSTR /*modelo*/)
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::RelatoriosTesouraria");
  // Kept first, because the reading, sorting and printing steps take the request from this member
  // and not from a parameter.
  m_regVEDROLPS = pedido;
  HRESULT status = S_OK;
  const HRESULT resultado = Gera(contas, transacoes, status);
  Finaliza();
  // The comparison is with S_OK and not a FAILED test, so that EXTRATO_SEM_LANCAMENTOS, a success
  // code, reaches the caller. Only a fully written report gives way to the data object's own
  // status: a status of 1 with S_OK from Gera returns 1. Finaliza has run by then on every
  // outcome.
  return resultado == S_OK ? status : resultado;
}

HRESULT CRelatoriosTesouraria::ExtratoDoPedido(REG_VEDROLPS pedido)
{
  // Of the five texts resolved here, only the accounts and the transactions are used by the method
  // called.
  return RelatoriosTesouraria(pedido.bsRazaoSocial.Resolve(), pedido.bsArquivo.Resolve(), pedido,
                              pedido.bsContas.Resolve(), pedido.bsTrans.Resolve(), pedido.bsModelo.Resolve());
}

HRESULT CRelatoriosTesouraria::Gera(BSTR contas, BSTR transacoes, HRESULT& status)
{
  if (const HRESULT hr = PonteiroComponentes(); hr != S_OK)
    return hr;
  BYTE anteriores = 0;
  // Tested against S_OK because LeMovimentos also stops with EXTRATO_SEM_LANCAMENTOS or a positive
  // conversion result, and FAILED would let both through to the printing steps.
  if (const HRESULT hr = LeMovimentos(contas, transacoes, status, anteriores); hr != S_OK)
    return hr;
  Ordena();
  AgrupaPorConta();
  if (const HRESULT hr = IniciaMontagem(std::make_unique<CMontaRelatorio>()); FAILED(hr))
    return hr;

  // Created once for all accounts: the general totals and relatorioImpresso must outlive each
  // account, while the group and account sums are cleared where an account starts.
  Figuras figuras;
  const bool resumo = m_regVEDROLPS.cStatusEmitido != 0;
  for (const ContaExtrato& conta : m_contas) {
    if (resumo) {
      const std::vector<ItemResumo> itens = ResumoDaConta(conta.codigo);
      // A form is listed only if a movement has it, so an empty list means the account has no
      // movement and gets no heading.
      if (itens.empty())
        continue;
      if (const HRESULT hr = ImprimeResumoConta(conta, itens, figuras); FAILED(hr))
        return hr;
    } else if (const HRESULT hr = ImprimeConta(conta, figuras); FAILED(hr)) {
      return hr;
    }
  }
  // No account produced a line. Leaving here skips the footer and the writing of the report, even
  // though the builder has already been started.
  if (!figuras.relatorioImpresso)
    return EXTRATO_SEM_LANCAMENTOS;
  ImprimeRodape(figuras, anteriores);
  m_pMontaRelatorio->SetCmdCallbackCampoEx(CAMPO_IDENTIFICACAO, COMANDO_LANCAMENTO_TESOURARIA, 0);
  return GeraRelatorioMontado();
}

HRESULT CRelatoriosTesouraria::LeMovimentos(BSTR contas, BSTR transacoes, HRESULT& status, BYTE& anteriores)
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::LeMovimentos");
  CDadosSaldoContas dados;
  std::vector<tagREG_TESOURARIAPS> linhas;
  HRESULT hr = LeLancamentosDoPeriodo(dados, FiltroLancamentosDoPedido(m_regVEDROLPS), contas, transacoes, status,
                                      anteriores, linhas);
  if (FAILED(hr))
    return hr;
  if (linhas.empty())
    return EXTRATO_SEM_LANCAMENTOS;
  // Conversion comes before the split by side, so the movements are built from entries already
  // converted. The first non-zero result ends the reading.
  if (m_bConverteIndice)
    for (tagREG_TESOURARIAPS& linha : linhas)
      if (const LONG convertido = m_zrIndices.ConverteItemLancamento(&linha); convertido != 0)
        return convertido;
  m_movimentos = SeparaMovimentosPorLado(linhas);

  std::vector<REG_BANCOS_SALDO> saldos(dados.GetNumeroContas());
  // OrdenaContas is given a bare pointer and no size, so the buffer must have room for
  // GetNumeroContas rows; with no rows there is no buffer to hand over and the call is skipped.
  if (!saldos.empty())
    if (hr = dados.OrdenaContas(saldos.data()); FAILED(hr))
      return hr;
  for (const REG_BANCOS_SALDO& saldo : saldos) {
    ContaExtrato conta;
    conta.codigo = saldo.conta;
    const CY anterior = saldo.saldoAnterior, limite = saldo.valor20;  // copies: fields of a packed record
    conta.saldoInicial = anterior;
    conta.limite = limite;
    conta.numeroConta = TextoFixo(TextoDoCampo(saldo.numeroConta));
    conta.nomeBanco = TextoFixo(TextoDoCampo(saldo.nome));
    conta.agencia = TextoFixo(TextoDoCampo(saldo.agencia));
    conta.descricao = TextoFixo(TextoDoCampo(saldo.descricao));
    conta.tipo = saldo.tipo;
    // The opening balance is not one of the entries converted above, so it needs its own
    // conversion, made at the first day of the period.
    if (m_bConverteIndice)
      if (const LONG convertido = m_zrIndices.Converte(conta.saldoInicial, m_regVEDROLPS.iDataInicial, 0);
          convertido != 0)
        return convertido;
    m_contas.push_back(conta);
  }
  return S_OK;
}

void CRelatoriosTesouraria::Ordena()
{
  // With a choice outside 1 to 3 the code is empty, the key field is 0 and the comparison is null,
  // so the movements stay in the order they were read.
  const LeiauteExtrato leiaute = LeiauteDoPedido(m_regVEDROLPS.cIncideCPMF);
  m_codigoLeiaute = leiaute.codigo;
  m_campoChave = leiaute.campoChave;
  if (leiaute.compara != nullptr)
    OrdenaVetor(static_cast<CRelatorioBase*>(this), m_movimentos.data(), m_movimentos.size(), sizeof(MovimentoConta),
                leiaute.compara);
}

void CRelatoriosTesouraria::AgrupaPorConta()
{
  m_posicoesPorConta.resize(m_movimentos.size());
  for (std::size_t i = 0; i < m_movimentos.size(); ++i)
    m_posicoesPorConta[i] = i;
  // Only positions move, not the movements. With accounts 5, 3, 5 the positions 0, 1, 2 become 1,
  // 0, 2; a sort that was not stable could put 2 before 0 and lose the layout's order inside
  // account 5.
  std::ranges::stable_sort(m_posicoesPorConta, {}, [this](std::size_t i) { return m_movimentos[i].conta; });
}

std::span<const std::size_t> CRelatoriosTesouraria::PosicoesDaConta(WORD conta) const
{
  // The binary search relies on AgrupaPorConta having ordered the positions by account. An account
  // without movements gives an empty span. The span points into m_posicoesPorConta, so it is valid
  // only until that vector is resized.
  const auto [primeira, fim] = std::ranges::equal_range(m_posicoesPorConta, conta, {},
                                                        [this](std::size_t i) { return m_movimentos[i].conta; });
  return {primeira, fim};
}

HRESULT CRelatoriosTesouraria::IniciaMontagem(std::unique_ptr<CMontaRelatorio> montador)
{
  // Must come first: the settings and the field loop below all go through m_pMontaRelatorio.
  if (const HRESULT hr = InicializaMontaRelatorio(m_codigoLeiaute, std::move(montador)); FAILED(hr))
    return hr;
  m_pMontaRelatorio->SetFormatoData(m_regParametrosTesouraria.bytes[FORMATO_DATA] != 2 ? 1 : 0);
  if (m_regVEDROLPS.cPonteiroIndice != 0)
    m_pMontaRelatorio->SetCabecalhoAdicional(CString("Índice: ") + m_strIndice);
  CamposDoRelatorio();
  // One pass over the chosen fields finds which costly sources the lines will need. The flags only
  // ever turn on here, and ImprimeLinhaLancamento consults them for each entry.
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    m_camposTitulos = m_camposTitulos || CampoDeTitulos(campo);
    m_camposContas = m_camposContas || CampoSubordinadoContas(campo);
    m_camposCheque = m_camposCheque || CampoDeCheque(campo);
  }
  if (m_camposTitulos || m_camposContas)
    if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
      return hr;
  if (m_camposCheque)
    m_verso.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  m_bPrimeiraLinha = 1;
  m_primeiraLinhaSubordinada = 1;
  return S_OK;
}

HRESULT CRelatoriosTesouraria::ImprimeConta(const ContaExtrato& conta, Figuras& figuras)
{
  figuras.grupo = Somas{};
  figuras.conta = Somas{};
  figuras.contaImpressa = false;
  for (const std::size_t posicao : PosicoesDaConta(conta.codigo)) {
    const MovimentoConta& movimento = m_movimentos[posicao];
    // The period is tested before the heading, so an account whose movements all fall outside it
    // prints nothing.
    if (!MovimentoNoPeriodo(movimento, m_regVEDROLPS.cTipoPeriodo, m_regVEDROLPS.iDataInicial,
                            m_regVEDROLPS.iDataFinal))
      continue;
    const DWORD chave = ChaveDoGrupo(movimento.lancamento);
    if (!figuras.contaImpressa) {
      // Starts the account on its own first key, so the key left by the previous account is not
      // taken for a change of group.
      figuras.grupoAnterior = chave;
      if (const HRESULT hr = ImprimeCabecalhoConta(conta, figuras); FAILED(hr))
        return hr;
    }
    // The group is changed before the movement is added, since ImprimeMovimento adds to
    // figuras.grupo and would otherwise count the new entry in the group being closed.
    MudaGrupo(chave, figuras);
    if (const HRESULT hr = ImprimeMovimento(movimento, figuras); FAILED(hr))
      return hr;
  }
  FechaConta(figuras);
  return S_OK;
}

HRESULT CRelatoriosTesouraria::ImprimeMovimento(const MovimentoConta& movimento, Figuras& figuras)
{
  const tagREG_TESOURARIAPS& lancamento = movimento.lancamento;
  const CY valor = lancamento.valor;
  const CY assinado = ValorNoLado(movimento);
  figuras.contaImpressa = figuras.relatorioImpresso = true;
  // The previous balances are saved before the addition: with a balance of 500.00 and a signed
  // value of -100.00, the line can show 500.00 before and 400.00 after. The credit and debit sums
  // take the unsigned value.
  figuras.saldoAnterior = figuras.saldo;
  figuras.disponivelAnterior = figuras.disponivel;
  figuras.saldo += assinado;
  figuras.disponivel += assinado;
  for (Somas* somas : {&figuras.grupo, &figuras.conta, &figuras.geral}) {
    somas->valor += assinado;
    if (lancamento.contaEntrada != 0)
      somas->creditos += valor;
    if (lancamento.contaSaida != 0)
      somas->debitos += valor;
  }
  return ImprimeLinhaLancamento(LinhaExtrato{movimento, figuras, assinado});
}

std::vector<CRelatoriosTesouraria::ItemResumo> CRelatoriosTesouraria::ResumoDaConta(WORD conta) const
{
  std::vector<ItemResumo> itens;
  // Maps a payment form to its index in itens, so the lines keep the order in which the forms
  // first appear. Forms 4, 1, 4 give indexes 0, 1, 0. An index stays good when push_back moves the
  // items, where a pointer would not.
  std::map<BYTE, std::size_t> porForma;
  for (const std::size_t indice : PosicoesDaConta(conta)) {
    const MovimentoConta& movimento = m_movimentos[indice];
    const BYTE forma = movimento.lancamento.formaPagto;
    const auto [posicao, nova] = porForma.try_emplace(forma, itens.size());
    if (nova)
      itens.push_back(ItemResumo{forma});
    ItemResumo& item = itens[posicao->second];
    const CY valor = movimento.lancamento.valor;
    (movimento.lado == LadoMovimento::Entrada ? item.creditos : item.debitos) += valor;
  }
  return itens;
}

HRESULT CRelatoriosTesouraria::ImprimeResumoConta(const ContaExtrato& conta, const std::vector<ItemResumo>& itens,
                                                  Figuras& figuras)
{
  CTimerAuto rastreio(&m_timer, "CRelatoriosTesouraria::ImprimeResumoConta");
  figuras.grupo = Somas{};
  figuras.conta = Somas{};
  figuras.contaImpressa = false;
  for (const ItemResumo& item : itens) {
    if (!figuras.contaImpressa) {
      // The group key is the payment form here, whichever layout was chosen.
      figuras.grupoAnterior = item.forma;
      if (const HRESULT hr = ImprimeCabecalhoConta(conta, figuras); FAILED(hr))
        return hr;
    }
    MudaGrupo(item.forma, figuras);
    figuras.contaImpressa = figuras.relatorioImpresso = true;
    // Credits of 300.00 and debits of 120.00 move both balances by 180.00, while the sums keep the
    // 300.00 and the 120.00 apart.
    const CY delta = item.creditos - item.debitos;
    figuras.saldoAnterior = figuras.saldo;
    figuras.disponivelAnterior = figuras.disponivel;
    figuras.saldo += delta;
    figuras.disponivel += delta;
    for (Somas* somas : {&figuras.grupo, &figuras.conta, &figuras.geral}) {
      somas->valor += delta;
      somas->creditos += item.creditos;
      somas->debitos += item.debitos;
    }
    ImprimeLinhaResumo(item, delta, figuras);
  }
  FechaConta(figuras);
  return S_OK;
}
