// The auxiliary journal's set-up and gathering: the servers, the variant,
// the titles up to the period's end with their settlements, the journal
// rows of the period in key order, and the advances of the detailed
// variants.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/accounting/TitulosDoPeriodo.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The smaller number sorts first: on the same day and account, titles come before settlements.
constexpr WORD LANCAMENTO = 0;
constexpr WORD BAIXA = 1;
// Titles read from the server at a time.
constexpr LONG BLOCO_TITULOS = 1000;
// Advances read from the server at a time.
constexpr LONG BLOCO_ADIANTAMENTOS = 4096;
// Title filter: byte 211 'S' leaves forecasts out.
constexpr std::size_t SEM_PREVISAO = 211 - 201;

BstrPtr Texto(const char16_t* texto) { return BstrPtr(SysAllocString(texto)); }

}  // namespace

CDiarioAuxiliar::CDiarioAuxiliar()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::CDiarioAuxiliar");
}

CDiarioAuxiliar::~CDiarioAuxiliar()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::~CDiarioAuxiliar");
}

// Joins the sort fields into text that Executa compares as strings. Branch 2, date 14000, account
// "000123", type 1, month 1300 and number 45 give "000002-14000-000123-1-1300-000045"; without
// branch separation the first part is left out.
std::string CDiarioAuxiliar::ChaveOrdenacao(bool separaFilial, WORD filial, WORD data, const std::string& conta,
                                            WORD tipo, WORD mesAno, LONG numero)
{
  CString chave;
  if (separaFilial)
    chave.Format("%06d-%d-%s-%d-%d-%06d", filial, data, conta.c_str(), tipo, mesAno, numero);
  else
    chave.Format("%d-%s-%d-%d-%06d", data, conta.c_str(), tipo, mesAno, numero);
  return chave.Texto();
}

// Keeps the request in a member that the other methods read, and releases the servers whether
// Executa succeeds or fails.
HRESULT CDiarioAuxiliar::DiarioAuxiliar(REG_VEDROLPS pedido)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::DiarioAuxiliar");
  m_regVEDROLPS = pedido;
  const HRESULT resultado = Executa();
  FinalizaServidores();
  return resultado;
}

// The steps depend on each other: LeVariante sets the side that LeTitulos asks for and the report
// code used further down, and the branch flag must be set before the first key or balance is made.
HRESULT CDiarioAuxiliar::Executa()
{
  if (const HRESULT hr = InicializaServidores(); FAILED(hr))
    return hr;
  m_bVinculadas = m_regVEDROLPS.lPosicaoPlano != 0;
  if (m_bVinculadas)
    if (const HRESULT hr = m_contasVinculadas.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao,
                                                         static_cast<LONG>(m_regVEDROLPS.lPosicaoPlano));
        FAILED(hr))
      return hr;
  LeVariante();
  if (Contabil())
    LeContasSelecionadas();
  m_bSeparaFilial = m_regVEDROLPS.cSepararFilial == 1;
  m_totais.Zera();
  if (const HRESULT hr = LeTitulos(); FAILED(hr))
    return hr;
  // Returns before the report is started, so a period without rows opens none, even if previous
  // balances were summed.
  if (m_linhas.empty())
    return DIARIO_SEM_MOVIMENTO;

  // Rows with equal keys keep the order they were gathered in.
  std::stable_sort(m_linhas.begin(), m_linhas.end(),
                   [](const LinhaDiario& a, const LinhaDiario& b) { return a.chave < b.chave; });
  // With linked accounts a negative amount is shown as positive on side 'S': -150.00 becomes
  // 150.00. The key does not hold the amount, so the order stands.
  if (m_bVinculadas)
    for (LinhaDiario& linha : m_linhas)
      if (linha.valor.int64 < 0) {
        linha.valor = -linha.valor;
        linha.lado = 'S';
      }
  if (Detalhado())
    if (const HRESULT hr = LeAdiantamentos(); FAILED(hr))
      return hr;

  if (const HRESULT hr = InicializaMontaRelatorio(m_strCodigo); FAILED(hr))
    return hr;
  CString texto;
  texto.Format("*NL%d", m_regVEDROLPS.iNumeroLivro);
  m_pMontaRelatorio->SetLinhaTexto(texto);
  texto.Format("*NX%d", m_regVEDROLPS.iTamanhoLivro);
  m_pMontaRelatorio->SetLinhaTexto(texto);
  m_pMontaRelatorio->SetPaginaInicial(m_regVEDROLPS.iPaginaInicial);
  m_bPrimeiraLinha = 0;

  if (const HRESULT hr = ImprimeLinhas(); FAILED(hr))
    return hr;
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  // Any success code from the report becomes S_OK; failures pass through.
  return FAILED(gerado) ? gerado : S_OK;
}

// Runs the creators in the order listed and stops at the first failure; DiarioAuxiliar then
// releases whatever was started.
HRESULT CDiarioAuxiliar::InicializaServidores()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::InicializaServidores");
  // The treasury server's start is checked like the others': the advances
  // are read from it.
  for (HRESULT (CDiarioAuxiliar::*cria)() : {&CDiarioAuxiliar::PonteiroRecPag, &CDiarioAuxiliar::PonteiroDocumento,
                                             &CDiarioAuxiliar::PonteiroHistorico, &CDiarioAuxiliar::InicializaCfrt,
                                             &CDiarioAuxiliar::PonteiroFilial, &CDiarioAuxiliar::PonteiroContas,
                                             &CDiarioAuxiliar::PonteiroPlano})
    if (const HRESULT hr = (this->*cria)(); FAILED(hr))
      return hr;
  return S_OK;
}

void CDiarioAuxiliar::FinalizaServidores()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::FinalizaServidores");
  Finaliza();
}

// Types 0 to 5 are two sets of three, so the remainder picks the code: 4 % 3 = 1 gives "DAD". A
// higher type leaves side and code empty, and LeTitulos then passes a null character as the side.
void CDiarioAuxiliar::LeVariante()
{
  m_cTipoRelatorio = m_regVEDROLPS.cTipoRelatorio;
  static constexpr const char* CODIGOS[] = {"DAS", "DAD", "DAC"};
  if (m_cTipoRelatorio > 5) {
    m_strLado.Empty();
    m_strCodigo.Empty();
    return;
  }
  m_strLado = Receber() ? "R" : "P";
  m_strCodigo = CODIGOS[m_cTipoRelatorio % 3];
}

void CDiarioAuxiliar::LeContasSelecionadas()
{
  const CString contas(m_regVEDROLPS.bsContas.Resolve());
  if (contas.IsEmpty())
    return;
  // Set for any non-empty text, even one from which no code is taken.
  m_bListaContas = true;
  // Each code is ended by a line feed; a last code without one is not taken.
  const std::string texto = contas.Texto();
  std::size_t inicio = 0;
  // Searching from inicio + 1 steps over an empty entry. In "12\n\n34\n" the second search starts
  // at 4 and finds 6; the piece "\n34" still reads as 34, since atoi skips leading white space.
  for (std::size_t fim = texto.find('\n', inicio + 1); fim != std::string::npos; fim = texto.find('\n', inicio + 1)) {
    m_selecionadas.insert(std::atoi(texto.substr(inicio, fim - inicio).c_str()));
    inicio = fim + 1;
  }
}

REG_FILTRO_RECPAGPS CDiarioAuxiliar::FiltroTitulos() const
{
  REG_FILTRO_RECPAGPS filtro{};
  filtro.opcoes[SEM_PREVISAO] = 'S';
  if (m_regVEDROLPS.cTipoData == 1) {
    filtro.tipoData = 'S';
    filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  }
  // The accounting variants keep their list in m_selecionadas instead, so the server does not
  // narrow their titles by it.
  if (!Contabil())
    filtro.contas = m_regVEDROLPS.bsContas;  // the caller's string itself
  return filtro;
}

HRESULT CDiarioAuxiliar::LeTitulos()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::LeTitulos");
  const char16_t lado = m_strLado.IsEmpty() ? u'\0' : static_cast<char16_t>(m_strLado[0]);
  // Only the titles the rows refer to are kept: the others pass a block at
  // a time. The settlements are asked of the server object that counted the
  // titles, which reads them ahead in the same order.
  const HRESULT lidos = PercorreTitulosDoPeriodo(*m_pRecPag.GetInterfacePtr(), FiltroTitulos(), lado, u'L',
                                                 m_regVEDROLPS.iDataFinal, BLOCO_TITULOS,
                                                 [this](std::span<const tagREG_RECPAGPS> titulos) {
                                                   for (const tagREG_RECPAGPS& titulo : titulos)
                                                     if (const HRESULT hr = ReuneTitulo(titulo); FAILED(hr))
                                                       return hr;
                                                   return S_OK;
                                                 });
  // The last person's amount has no successor to push it into m_saldos. This runs after a failed
  // read too, so nothing stays pending.
  GuardaAnteriorPendente();
  return lidos;
}

// Without branch separation the branch is zeroed, so account 123 in branches 1 and 2 shares the
// one key {123, 0}.
ChaveContaDiario CDiarioAuxiliar::Chave(LONG conta, WORD filial) const
{
  return ChaveContaDiario{conta, m_bSeparaFilial ? filial : WORD{0}};
}

// Stores the title when the first row needs it and hands later rows the same index. A negative
// index means not stored yet; the caller's variable carries it from the title's own row to its
// settlements.
LONG CDiarioAuxiliar::GuardaTitulo(const tagREG_RECPAGPS& titulo, LONG& indiceTitulo)
{
  if (indiceTitulo < 0)
    indiceTitulo = static_cast<LONG>(m_titulos.Acrescenta(titulo));
  return indiceTitulo;
}

// Sorts a title by date: before the start it goes into the previous balance, otherwise it becomes
// a row. The end date is not tested here, as LeTitulos already passed it on with the query.
HRESULT CDiarioAuxiliar::ReuneTitulo(const tagREG_RECPAGPS& titulo)
{
  const WORD data = m_regVEDROLPS.cTipoData == 0 ? titulo.emissao : titulo.dataEntSai;
  const CY valor = titulo.valorTitulo;
  const WORD filial = titulo.filial;
  LONG indiceTitulo = -1;
  if (data < m_regVEDROLPS.iDataInicial) {
    if (!Contabil())
      SomaAoSaldoAnterior(titulo.clienteFornecedor, filial, valor);
  } else if (Contabil()) {
    // The null settlement marks the title's own entry; ReuneBaixas passes the settlement instead.
    if (const HRESULT hr = ReuneContabil(titulo, nullptr, indiceTitulo); FAILED(hr))
      return hr;
  } else {
    LinhaDiario linha;
    linha.valor = valor;
    linha.conta = titulo.clienteFornecedor;
    linha.data = data;
    linha.filial = filial;
    linha.tipo = LANCAMENTO;
    linha.indiceTitulo = GuardaTitulo(titulo, indiceTitulo);
    AcrescentaLinha(std::move(linha), DataParaMesAno(titulo.emissao), titulo.numero);
  }
  const CY baixado = titulo.valorBaixado;
  if (baixado.int64 <= 0)
    return S_OK;
  // Reached for titles from before the period too, since they may be settled within it.
  return ReuneBaixas(titulo, indiceTitulo);
}

HRESULT CDiarioAuxiliar::ReuneBaixas(const tagREG_RECPAGPS& titulo, LONG& indiceTitulo)
{
  std::vector<tagREG_BAIXAPS> baixas(titulo.quantidadeBaixas);
  if (baixas.empty())
    return S_OK;
  const HRESULT lidas = m_pRecPag->BuscaRegistrosBaixa(DataParaMesAno(titulo.emissao), titulo.numero,
                                                        titulo.quantidadeBaixas, baixas.data());
  // The journal prints no settlement text: the texts the server gave go now.
  LiberaTextos(std::span(baixas));
  // Tested only after the texts are released, so a failed read does not leave them allocated.
  if (FAILED(lidas))
    return lidas;
  const WORD inicio = m_regVEDROLPS.iDataInicial;
  const WORD fim = m_regVEDROLPS.iDataFinal;
  const WORD filial = titulo.filial;
  for (const tagREG_BAIXAPS& baixa : baixas) {
    const WORD data = baixa.dataBaixa;
    // An end date of 0 means no upper limit.
    const bool ateOFim = fim == 0 || data <= fim;
    const CY liquido = CalculaValorLiquidoBaixa(baixa, titulo.tipo);
    // Settlements reduce the previous balance: a title of 100.00 and a net settlement of 40.00,
    // both before the start, leave 60.00.
    if (data < inicio) {
      if (!Contabil())
        SomaAoSaldoAnterior(baixa.clienteFornecedor, filial, -liquido);
    } else if (ateOFim && Contabil()) {
      if (const HRESULT hr = ReuneContabil(titulo, &baixa, indiceTitulo); FAILED(hr))
        return hr;
    } else if (ateOFim) {
      LinhaDiario linha;
      linha.valor = liquido;
      linha.conta = baixa.clienteFornecedor;
      linha.data = data;
      linha.filial = filial;
      linha.tipo = BAIXA;
      linha.indiceTitulo = GuardaTitulo(titulo, indiceTitulo);
      linha.indiceBaixa = static_cast<LONG>(m_baixas.Acrescenta(baixa));
      AcrescentaLinha(std::move(linha), DataParaMesAno(data), baixa.numeroTitulo);
    }
    // Advances used by settlements are taken off here, including those before the start date, and
    // LeAdiantamentos later adds the advances themselves: 500.00 received with 200.00 used ends as
    // 300.00.
    const CY adiantamento = baixa.adiantamento;
    if (Detalhado() && ateOFim && adiantamento.int64 > 0)
      (m_bSeparaFilial ? m_adiantamentosFilial[filial] : m_totais[SALDO_ADIANTAMENTOS]) -= adiantamento;
  }
  return S_OK;
}

void CDiarioAuxiliar::SomaAoSaldoAnterior(LONG pessoa, WORD filial, CY valor)
{
  const ChaveContaDiario chave = Chave(pessoa, filial);
  if (m_anteriorPendente && m_anteriorPendente->first == chave) {
    m_anteriorPendente->second += valor;
  } else {
    GuardaAnteriorPendente();
    m_anteriorPendente.emplace(chave, valor);
    // Its balance is added once the next person's amount comes: fetched
    // meanwhile, while the title's settlements are read.
    m_saldos.Antecipa(chave.Codigo());
  }
  (m_bSeparaFilial ? m_anteriorFilial[filial] : m_totais[SALDO_ANTERIOR]) += valor;
}

void CDiarioAuxiliar::GuardaAnteriorPendente()
{
  if (m_anteriorPendente)
    m_saldos[m_anteriorPendente->first.Codigo()] += m_anteriorPendente->second;
  // Cleared after adding, or the next call would add the same amount again.
  m_anteriorPendente.reset();
}

// Builds the key from the row, so its branch, date, account and type must be filled in first. The
// caller chooses the month: a title gives its issue month, a settlement its own.
void CDiarioAuxiliar::AcrescentaLinha(LinhaDiario linha, WORD mesAno, LONG numero)
{
  CString conta;
  // Six digits make text order follow account number: 45 becomes "000045" and sorts before
  // "000123".
  conta.Format("%06d", linha.conta);
  linha.chave = ChaveOrdenacao(m_bSeparaFilial, linha.filial, linha.data, conta.Texto(), linha.tipo, mesAno, numero);
  m_linhas.push_back(std::move(linha));
}

// Asks for the count, then that many pointers, then the records behind them. Runs after the
// titles, so the sums are added to totals from which used advances are already deducted.
HRESULT CDiarioAuxiliar::LeAdiantamentos()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::LeAdiantamentos");
  REG_FILTRO_TESOURARIA filtro{};
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.previsao = 'N';
  const BstrPtr contas = Texto(u"");
  const BstrPtr tipos = Texto(m_cTipoRelatorio == 1 ? u"4\n" : u"5\n");
  LONG quantidade = 0;
  if (const HRESULT hr = m_pTesouraria->BuscaQuantidade(filtro, contas.get(), tipos.get(), &quantidade); FAILED(hr))
    return hr;
  if (quantidade <= 0)
    return S_OK;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (const HRESULT hr = m_pTesouraria->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
    return hr;
  // The leading line feed lets the first code be matched with a line feed on both sides, like the
  // others.
  const std::string lista = "\n" + CString(m_regVEDROLPS.bsContas.Resolve()).Texto();
  // The records a block at a time: only their sums are kept.
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  for (LONG inicio = 0; inicio < quantidade; inicio += BLOCO_ADIANTAMENTOS) {
    // The last block takes what remains: 5000 records are read as 4096 and 904.
    const LONG noBloco = std::min(BLOCO_ADIANTAMENTOS, quantidade - inicio);
    // Resets every record, so nothing from the previous block remains in the buffer.
    lancamentos.assign(static_cast<std::size_t>(noBloco), tagREG_TESOURARIAPS{});
    if (const HRESULT hr = m_pTesouraria->BuscaRegistros(noBloco, ponteiros.data() + inicio, lancamentos.data());
        FAILED(hr))
      return hr;
    for (const tagREG_TESOURARIAPS& lancamento : lancamentos)
      SomaAdiantamento(lancamento, lista);
  }
  return S_OK;
}

void CDiarioAuxiliar::SomaAdiantamento(const tagREG_TESOURARIAPS& lancamento, const std::string& lista)
{
  // A size of 1 is just the added line feed, meaning no list was given and every account counts.
  // Otherwise the whole code must match: "\n45\n" is not found in "\n12\n345\n". A last code
  // without its line feed is not matched, as in LeContasSelecionadas.
  if (lista.size() > 1) {
    CString codigo;
    codigo.Format("\n%d\n", lancamento.clienteFornecedor);
    if (lista.find(codigo.Texto()) == std::string::npos)
      return;
  }
  // Must choose between branch and overall total just as ReuneBaixas does, or advances and their
  // use would land in different balances.
  const CY valor = lancamento.valor;
  (m_bSeparaFilial ? m_adiantamentosFilial[lancamento.filial] : m_totais[SALDO_ADIANTAMENTOS]) += valor;
}
