/*
 * Lists the treasury entries of a period account by account, with a running balance and blocks of
 * totals. BoletimDeCaixa stores the request, lets Gera do the work and cleans up after it whatever
 * the result. Gera first has LeMovimentos fill the movements, accounts and items, optionally adds
 * statement balances through LeExtratos, and only then prints through ImprimeConta and
 * ImprimeLancamento. Items refer to m_movimentos by index, so that vector must not be reordered
 * once they exist. With cConciliado set, the blocks per account give way to grouped balances
 * before and after the entries.
 */
#include "reportserver/treasury/CBoletimDeCaixa.h"

#include <algorithm>
#include <utility>

#include "com/BstrPtr.h"
#include "data/CDadosSaldoContas.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "reportserver/treasury/BytesDoRegistro.h"
#include "reportserver/treasury/FiltroLancamentosTesouraria.h"
#include "servers/ArgumentosServidor.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr std::size_t FORMATO_DATA = 595;  // treasury parameters: 2 keeps two-digit years
constexpr BYTE LINHA_TOTAL = 'T';          // a balance row that totals others
constexpr BYTE QUEBRA_DE_PAGINA = 1;
constexpr char SEM_PREVISOES = 'N';
constexpr char AVISO_ANTERIORES[] =
    "\xFD" "Existe(m) lançamento(s) anterior(es) a data do saldo inicial não considerados neste relatório.";

// The entry filter of the bulletin: the period, the date it applies to, the
// payment form, and no forecasts.
REG_FILTRO_TESOURARIA FiltroDoBoletim(const REG_VEDROLPS& pedido)
{
  REG_FILTRO_TESOURARIA filtro = FiltroDoPeriodo(pedido);
  filtro.previsao = SEM_PREVISOES;
  return filtro;
}

// "code - second bank text", the account name when that is empty.
CString CabecalhoDaConta(const REG_BANCOS_SALDO& linha)
{
  CString banco(TextoDoCampo(linha.nome));
  if (banco.IsEmpty())
    banco = CString(TextoDoCampo(linha.nomePlano));
  return CString(TextoDoCampo(linha.chavePlano)) + " - " + banco;
}

}  // namespace

CBoletimDeCaixa::CBoletimDeCaixa()
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::CBoletimDeCaixa");
}

CBoletimDeCaixa::~CBoletimDeCaixa()
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::~CBoletimDeCaixa");
}

HRESULT CBoletimDeCaixa::BoletimDeCaixa(BSTR /*arquivo*/, BSTR /*razaoSocial*/, BSTR /*modelo*/, REG_VEDROLPS pedido,
                                        BSTR contas, BSTR transacoes)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::BoletimDeCaixa");
  m_regVEDROLPS = pedido;
  HRESULT status = S_OK;
  const HRESULT resultado = Gera(contas, transacoes, status);
  // Gera returns from many places without cleaning up, so both releases are done here for all of
  // them.
  m_pSaldoBancario.Release();
  Finaliza();
  // An S_OK from Gera gives way to the status that LeLancamentosDoPeriodo was handed; another
  // result, such as BOLETIM_SEM_LANCAMENTOS, is returned as it is.
  return resultado == S_OK ? status : resultado;
}

// The texts travel both as arguments and inside the record. BoletimDeCaixa uses only the last two
// arguments, the account and transaction lists.
HRESULT CBoletimDeCaixa::BoletimDoPedido(REG_VEDROLPS pedido)
{
  return BoletimDeCaixa(pedido.bsArquivo.Resolve(), pedido.bsRazaoSocial.Resolve(), pedido.bsModelo.Resolve(), pedido,
                        pedido.bsContas.Resolve(), pedido.bsTrans.Resolve());
}

HRESULT CBoletimDeCaixa::Gera(BSTR contas, BSTR transacoes, HRESULT& status)
{
  if (const HRESULT hr = InicializaMontaRelatorio("BCX"); hr != S_OK)
    return hr;
  if (const HRESULT hr = PonteiroComponentes(); hr != S_OK)
    return hr;
  if (const HRESULT hr = PonteiroDocumento(); FAILED(hr))
    return hr;
  m_pMontaRelatorio->SetFormatoData(m_regParametrosTesouraria.bytes[FORMATO_DATA] != 2 ? 1 : 0);
  // Set before LeExtratos and ItemNoPeriodo, which take the end of the period from here because
  // the request's final date may be 0.
  m_fimDoPeriodo = FimDoPeriodo();

  BYTE anteriores = 0;
  // Compared with S_OK and not tested with FAILED, so that BOLETIM_SEM_LANCAMENTOS ends the
  // bulletin whether or not it is a failure code.
  if (const HRESULT hr = LeMovimentos(contas, transacoes, status, anteriores); hr != S_OK)
    return hr;
  // Needs the accounts that LeMovimentos gathered. It returns nothing: without statement balances
  // the bulletin still goes on.
  if (m_regVEDROLPS.cStatusEmitido == 1)
    LeExtratos();

  // One matching field is enough to turn a flag on. A layout with 101 and 113 sets only
  // m_camposTitulos; one with 103 and 111 sets all three.
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    m_campo103 = m_campo103 || campo == 103;
    m_camposTitulos = m_camposTitulos || campo == 103 || campo == 113;
    m_camposContabeis = m_camposContabeis || campo == 111 || campo == 112;
  }

  const bool agrupado = m_regVEDROLPS.cConciliado != 0;
  if (agrupado)
    if (const HRESULT hr = ImprimeSaldosAgrupados(1, m_regVEDROLPS.cIncideCPMF != 0); FAILED(hr))
      return hr;
  // An empty set means no restriction: the loop below and LeContasEmOrdem then take every account.
  const std::set<LONG> lista(m_listaContas.begin(), m_listaContas.end());
  LeContasEmOrdem(lista);
  for (std::size_t i = 0; i < m_contas.size(); ++i) {
    ContaBoletim& conta = m_contas[i];
    if (!lista.empty() && !lista.contains(conta.codigo))
      continue;
    if (const HRESULT hr = ImprimeConta(conta, i + 1 == m_contas.size()); FAILED(hr))
      return hr;
  }
  // Set by ImprimeLancamento, so headings and balance blocks of accounts without entries do not
  // count as content.
  if (!m_algumaLinha)
    return BOLETIM_SEM_LANCAMENTOS;
  // With a single account asked for, m_geral holds the same opening balance and movement as the
  // block just printed for it. An empty list stands for all accounts and does get the general
  // block.
  if (!agrupado && m_listaContas.size() != 1)
    ImprimeBlocoSaldos(m_geral);
  // By now ImprimeConta has moved saldoCorrente from the opening balance by each printed entry,
  // which it had not done at the first call.
  if (agrupado)
    if (const HRESULT hr = ImprimeSaldosAgrupados(0, m_regVEDROLPS.cIncideCPMF != 0); FAILED(hr))
      return hr;
  if (anteriores) {
    if (!agrupado)
      m_pMontaRelatorio->AdicionaLinha("");
    m_pMontaRelatorio->AdicionaLinhaPaginaFinal(AVISO_ANTERIORES);
  }
  return m_pMontaRelatorio->GeraRelatorio();
}

HRESULT CBoletimDeCaixa::LeMovimentos(BSTR contas, BSTR transacoes, HRESULT& status, BYTE& anteriores)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::LeMovimentos");
  CDadosSaldoContas dados;
  std::vector<tagREG_TESOURARIAPS> linhas;
  HRESULT hr =
      LeLancamentosDoPeriodo(dados, FiltroDoBoletim(m_regVEDROLPS), contas, transacoes, status, anteriores, linhas);
  if (FAILED(hr))
    return hr;
  if (linhas.empty())
    return BOLETIM_SEM_LANCAMENTOS;
  m_movimentos = SeparaMovimentosPorLado(linhas);
  // Must precede MontaItensBoletim, which builds the items from these movements and needs the date
  // back in place.
  for (MovimentoConta& movimento : m_movimentos)
    if (movimento.dataApagada == 'E')
      if (hr = RecuperaDataLancamento(movimento.lancamento); FAILED(hr))
        return hr;
  // The temporary string lives until the end of this statement, so the pointer is valid during the
  // call only. A null list is passed on as null.
  m_listaContas = ContasDaLista(contas != nullptr ? CString(contas).Texto().c_str() : nullptr);

  std::vector<REG_BANCOS_SALDO> saldos(dados.GetNumeroContas());
  if (!saldos.empty())
    if (hr = dados.OrdenaContas(saldos.data()); FAILED(hr))
      return hr;
  std::set<WORD> codigos;
  for (const REG_BANCOS_SALDO& linha : saldos) {
    // Kept, a total row would be printed as an account of its own and its amounts would enter
    // m_geral again.
    if (linha.tipo == LINHA_TOTAL)
      continue;
    ContaBoletim conta;
    conta.codigo = linha.conta;
    conta.cabecalho = CabecalhoDaConta(linha);
    // Copies: fields of a packed record.
    const CY anterior = linha.saldoAnterior;
    const CY entradasAntes = linha.entradasAntesMarcador, saidasAntes = linha.saidasAntesMarcador;
    const CY entradasFim = linha.entradasAteFimMarcador, saidasFim = linha.saidasAteFimMarcador;
    conta.saldos.anterior = anterior;
    conta.saldos.entradasNaoConciliadasAntes = entradasAntes;
    conta.saldos.saidasNaoConciliadasAntes = saidasAntes;
    conta.saldos.entradasNaoConciliadasFim = entradasFim;
    conta.saldos.saidasNaoConciliadasFim = saidasFim;
    conta.saldoCorrente = anterior;
    m_contas.push_back(conta);
    codigos.insert(linha.conta);
  }
  // Needs the codes of all the accounts above, so it cannot move into the loop.
  m_itens = MontaItensBoletim(m_movimentos, codigos);
  // Counts an item even when ItemImpresso would later reject it.
  for (ContaBoletim& conta : m_contas)
    conta.temItens = std::ranges::any_of(m_itens, [&](const ItemBoletim& item) { return item.conta == conta.codigo; });
  return S_OK;
}

// The data object clears the entry date of a debited side whose credited
// side is not listed; the bulletin orders and shows entries by that date,
// so it is read back: the entry of that number available that day with the
// same accounts and value.
HRESULT CBoletimDeCaixa::RecuperaDataLancamento(tagREG_TESOURARIAPS& lancamento)
{
  REG_FILTRO_TESOURARIA filtro{};
  // Both ends of each range are equal, which narrows the search to one entry number on one day.
  filtro.numeroInicial = filtro.numeroFinal = lancamento.numero;
  filtro.dataInicial = filtro.dataFinal = lancamento.dataDisponibilidade;
  filtro.tipoData = 'D';
  LONG quantidade = 0;
  // The count comes first because it sizes both buffers; the pointers then fetched are what
  // BuscaRegistros reads the records by.
  if (const HRESULT hr = m_pTesouraria->BuscaQuantidade(filtro, nullptr, nullptr, &quantidade); FAILED(hr))
    return hr;
  // Finding nothing is not an error: the date stays cleared and the bulletin goes on. The same
  // holds when no record matches below.
  if (quantidade < 1)
    return S_OK;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  std::vector<tagREG_TESOURARIAPS> lidos(static_cast<std::size_t>(quantidade));
  if (const HRESULT hr = m_pTesouraria->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
    return hr;
  if (const HRESULT hr = m_pTesouraria->BuscaRegistros(quantidade, ponteiros.data(), lidos.data()); FAILED(hr))
    return hr;
  // CY holds an integer scaled by 10000, 12.34 being 123400, so comparing int64 is exact. The
  // first record with equal accounts and value wins.
  const CY valor = lancamento.valor;
  for (const tagREG_TESOURARIAPS& lido : lidos) {
    const CY valorLido = lido.valor;
    if (lido.contaEntrada == lancamento.contaEntrada && lido.contaSaida == lancamento.contaSaida &&
        valorLido.int64 == valor.int64) {
      lancamento.dataLancamento = lido.dataLancamento;
      break;
    }
  }
  return S_OK;
}

// A final date of 0 means up to today. The clock goes through text to become a date number: 30
// November 2026 is formatted as "30/11/26" and parsed back.
WORD CBoletimDeCaixa::FimDoPeriodo() const
{
  if (m_regVEDROLPS.iDataFinal != 0)
    return m_regVEDROLPS.iDataFinal;
  return StringParaData(GetCurrentTime_CTime().Format("%d/%m/%y"));
}

// The stand-in's statement balance is the one at the end of the day asked:
// the day before the period gives the balance at its first day, the
// period's last day the balance after it.
void CBoletimDeCaixa::LeExtratos()
{
  HRESULT hr = m_pSaldoBancario.CreateInstance(CLSID_QVSaldoBancario, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (SUCCEEDED(hr)) {
    const BstrPtr empresa(NovoBstr(m_strEmpresa.Texto()));
    hr = m_pSaldoBancario->Inicializa(empresa.get(), m_wUsuario, m_lSessao);
  }
  // A server that cannot be created or initialised is not reported; m_conciliacao is simply not
  // set.
  if (FAILED(hr)) {
    m_pSaldoBancario.Release();
    return;
  }
  // The test for 0 keeps the subtraction from wrapping: 0 - 1 cast to WORD would be 65535, a day
  // far after the period.
  const WORD vespera = m_regVEDROLPS.iDataInicial > 0 ? static_cast<WORD>(m_regVEDROLPS.iDataInicial - 1) : WORD{0};
  for (ContaBoletim& conta : m_contas) {
    CY anterior{}, atual{};
    // One failed account gives up the statements of all. Balances already stored in earlier
    // accounts are then not added by ImprimeConta, which looks at m_conciliacao.
    if (FAILED(m_pSaldoBancario->BuscaSaldoExtrato(0, conta.codigo, vespera, &anterior, nullptr)) ||
        FAILED(m_pSaldoBancario->BuscaSaldoExtrato(0, conta.codigo, m_fimDoPeriodo, &atual, nullptr))) {
      m_pSaldoBancario.Release();
      return;
    }
    conta.saldos.extratoAnterior = anterior;
    conta.saldos.extratoAtual = atual;
  }
  // Reached only when every account was read. Summing in a second loop keeps partial figures out
  // of m_geral.
  m_conciliacao = true;
  for (const ContaBoletim& conta : m_contas)
    SomaExtratos(conta.saldos, m_geral);
}

const MovimentoConta& CBoletimDeCaixa::MovimentoDo(const ItemBoletim& item) const
{
  return m_movimentos[static_cast<std::size_t>(item.indice)];
}

bool CBoletimDeCaixa::ItemNoPeriodo(const ItemBoletim& item) const
{
  const MovimentoConta& movimento = MovimentoDo(item);
  const BYTE tipo = m_regVEDROLPS.cTipoPeriodo;
  // The date the period applies to was cleared for this movement, so it is accepted without a
  // comparison.
  if (movimento.dataApagada != 0 && movimento.dataApagada == tipo)
    return true;
  WORD data = 0;
  DataDoPeriodo(movimento.lancamento, tipo, data);  // another letter: the date counts as 0
  // Both ends are included. A date of 0 passes only when the period also starts at 0.
  return data >= m_regVEDROLPS.iDataInicial && data <= m_fimDoPeriodo;
}

// LeContasEmOrdem and ImprimeConta share this test, so what is read ahead agrees with what is
// printed. The mark is read by its offset because the record has no named field for it.
bool CBoletimDeCaixa::ItemImpresso(const ItemBoletim& item) const
{
  const tagREG_TESOURARIAPS& lancamento = MovimentoDo(item).lancamento;
  return NaPosicao<BYTE>(lancamento, CampoLancamentoSaldo::FORA_DAS_CONTAS) != MARCA_FORA_DAS_CONTAS &&
         ItemNoPeriodo(item) && SituacaoAceita(lancamento, m_regVEDROLPS.cSituacao);
}

// Collects a key of month and entry number for each entry that will be printed and for which
// MostraContabeis holds, then requests them together before the first line. The list test mirrors
// the one in Gera, so accounts that are skipped there cause no reading; without keys no call is
// made.
void CBoletimDeCaixa::LeContasEmOrdem(const std::set<LONG>& lista)
{
  std::vector<ContasLidasEmOrdem::Chave> chaves;
  for (const ItemBoletim& item : m_itens) {
    const tagREG_TESOURARIAPS& lancamento = MovimentoDo(item).lancamento;
    const LONG numero = lancamento.numero;  // a copy: a field of a packed record
    if ((lista.empty() || lista.contains(item.conta)) && MostraContabeis(lancamento) && ItemImpresso(item))
      chaves.emplace_back(DataParaMesAno(lancamento.dataLancamento), numero);
  }
  if (!chaves.empty())
    m_contasLidas.LeEmOrdem(*m_pTesouraria.GetInterfacePtr(), std::move(chaves));
}

HRESULT CBoletimDeCaixa::ImprimeConta(ContaBoletim& conta, bool ultima)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::ImprimeConta");
  const bool agrupado = m_regVEDROLPS.cConciliado != 0;
  Saldos saldos;
  saldos.anterior = conta.saldos.anterior;
  CY saldo = saldos.anterior;
  LONG ordem = 0;
  // The binary search needs m_itens sorted by account, and the loop relies on the same order to
  // stop at the first item of another one. An account without items makes no pass.
  const auto primeiro = std::ranges::lower_bound(m_itens, conta.codigo, {}, &ItemBoletim::conta);
  for (auto item = primeiro; item != m_itens.end() && item->conta == conta.codigo; ++item) {
    if (!ItemImpresso(*item))
      continue;
    const tagREG_TESOURARIAPS& lancamento = MovimentoDo(*item).lancamento;
    // The heading waits for the first item that is really printed, so an account whose items are
    // all rejected gets none here.
    if (ordem == 0)
      ImprimeCabecalhoConta(conta);
    ++ordem;
    const CY valor = lancamento.valor;
    // Totals count whatever fields the layout shows.
    if (item->lado == LADO_ENTRADA) {
      // Starting from 100.00, an entry of 50.00 in and one of 30.00 out print balances of 150.00
      // and 120.00, and leave totals of 50.00 and 30.00.
      saldo += valor;
      saldos.entradas += valor;
      if (agrupado) {
        conta.saldoCorrente += valor;
        ++m_agrupados.entradas;
        m_agrupados.totalEntradas += valor;
      }
    } else {
      saldo -= valor;
      saldos.saidas += valor;
      if (agrupado) {
        conta.saldoCorrente -= valor;
        ++m_agrupados.saidas;
        m_agrupados.totalSaidas += valor;
      }
    }
    if (const HRESULT hr = ImprimeLancamento(*item, ordem, saldo); FAILED(hr))
      return hr;
  }
  // An account without printed entries still appears, with heading and balances, when cIncideCPMF
  // is 0 and the balances are not grouped.
  const bool impressa = ordem > 0 || (m_regVEDROLPS.cIncideCPMF == 0 && !agrupado);
  if (ordem == 0 && impressa)
    ImprimeCabecalhoConta(conta);
  if (!impressa)
    return S_OK;
  // Placed after the early return, so an account that is not shown adds nothing to the general
  // totals, not even its opening balance.
  m_geral.anterior += saldos.anterior;
  m_geral.entradas += saldos.entradas;
  m_geral.saidas += saldos.saidas;
  if (!agrupado) {
    // The local block started with the opening balance alone, so the account's statement figures
    // have to be added before it is printed.
    if (m_conciliacao)
      SomaExtratos(conta.saldos, saldos);
    ImprimeBlocoSaldos(saldos);
    if (m_regVEDROLPS.cSaltarPagina != 0 && !ultima)
      m_pMontaRelatorio->AdicionaLinhaEspecial(QUEBRA_DE_PAGINA);
    else
      m_pMontaRelatorio->AdicionaLinha("");
  } else if (ordem > 0) {
    m_pMontaRelatorio->AdicionaLinha("");
  }
  return S_OK;
}

void CBoletimDeCaixa::ImprimeCabecalhoConta(const ContaBoletim& conta)
{
  m_pMontaRelatorio->AdicionaLinha(conta.cabecalho);
  m_pMontaRelatorio->AdicionaLinha("");
}

HRESULT CBoletimDeCaixa::ImprimeLancamento(const ItemBoletim& item, LONG ordem, CY saldo)
{
  const tagREG_TESOURARIAPS& lancamento = MovimentoDo(item).lancamento;
  // Must run first: it refreshes m_titulos and m_quantidadeContabeis, from which the number of
  // lines is taken.
  if (const HRESULT hr = LeLinhasExtras(lancamento); FAILED(hr))
    return hr;
  // Titles take precedence over the accounting rows: three titles give three lines, no title and
  // two accounting rows give two, and neither still gives one. Each line gets the same order
  // number and balance and differs by its index.
  const std::size_t linhas = std::max<std::size_t>(1, m_titulos.empty() ? m_quantidadeContabeis : m_titulos.size());
  for (std::size_t i = 0; i < linhas; ++i)
    if (const HRESULT hr = ImprimeLinha(LinhaBoletim{item, lancamento, saldo, ordem, i}); FAILED(hr))
      return hr;
  m_algumaLinha = true;
  return S_OK;
}
