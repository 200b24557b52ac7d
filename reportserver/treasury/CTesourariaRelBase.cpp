/*
 * Builds the treasury movement report: one line per entry, the accounts mixed together in date
 * order. MovimentacaoTesouraria stores the request in m_regVEDROLPS, which the later steps read,
 * and GeraMovimentacao then reads, sorts, filters and prints the entries. Cell texts come from
 * TextoNaLinha, which answers for this report's own fields and passes the others to
 * CRelatoriosTesouraria. Balance columns are left to the CMontaRelatorioSaldo builder, which must
 * be set up and given the opening balances before the first line is printed. Categories and
 * payment form texts are cached, so entries that share them do not repeat the lookup.
 */
#include "reportserver/treasury/CTesourariaRelBase.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/CTimer.h"
#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Origem.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/treasury/BytesDoRegistro.h"
#include "reportserver/treasury/CamposMovimentoTesouraria.h"
#include "reportserver/treasury/ComandoTesouraria.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosCategoria.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"

namespace {

// Index 0 is the balance and index 1 the available balance, which is the balance plus the
// account's limit.
constexpr WORD COLUNAS_SALDO = 2;
constexpr WORD CAMPO_MOVIMENTO = 110;
constexpr WORD CAMPO_CREDITO = 111;
constexpr WORD CAMPO_DEBITO = 112;
constexpr WORD CAMPO_SALDO = 121;
constexpr WORD CAMPO_LIMITE = 124;
constexpr WORD CAMPO_SALDO_ANTERIOR = 123;
constexpr WORD CAMPO_DISPONIVEL = 125;
constexpr WORD CAMPO_DISPONIVEL_ANTERIOR = 128;
constexpr WORD CAMPO_CONTA = 129;
constexpr WORD CAMPO_IDENTIFICACAO = 146;
constexpr WORD CAMPO_ORIGEM = 148;
constexpr WORD CAMPO_SITUACAO_PREVISAO = 174;
// The same texts' fields in the statements.
constexpr WORD CAMPO_SITUACAO_EXTRATO = 159;
// In this report 159 to 161 are codes of the values record, so the statement texts with those
// numbers appear here as 174 to 176 and are translated back in TextoNaLinha.
constexpr WORD CAMPO_DATAS_TITULOS_EXTRATO = 160;
constexpr WORD CAMPO_DATAS_TITULOS = 175;
// The values record's codes (159-163) and bases (164-168).
constexpr WORD CAMPO_CODIGO_VALORES = 159;
constexpr WORD CAMPO_BASE_VALORES = 164;
constexpr WORD QUANTIDADE_VALORES = 5;
constexpr WORD CAMPO_RECIBO = 169;
constexpr WORD CAMPO_CLASSIFICACAO_CFRT = 170;
constexpr WORD CAMPO_CATEGORIA = 171;  // 171-173: first to third category
constexpr WORD QUANTIDADE_CATEGORIAS = 3;
constexpr WORD CAMPO_TEXTO_FORMA_PAGAMENTO = 177;
constexpr WORD CAMPO_AUTORIZACOES_PAGAMENTO = 178;
constexpr WORD CAMPO_AUTORIZACOES_RECEBIMENTO = 179;
// The selectors of the two group kinds, payment and receipt authorisations.
constexpr BYTE SELETOR_AUTORIZACOES_PAGAMENTO = 7;
constexpr BYTE SELETOR_AUTORIZACOES_RECEBIMENTO = 6;
// The title lines' group numbers of payable (227) and receivable (228)
// titles, and their selectors.
constexpr WORD CAMPO_NUMEROS_PAGAR = 227;
constexpr WORD CAMPO_NUMEROS_RECEBER = 228;
constexpr BYTE SELETOR_NUMEROS_PAGAR = 2;
constexpr BYTE SELETOR_NUMEROS_RECEBER = 4;
// The receipt record's number.
constexpr std::size_t NUMERO_RECIBO = 12;
// The register's first category code among its 16-bit values at 2290.
constexpr std::size_t PRIMEIRA_CATEGORIA = 2;
// The kind of a balance row that totals others.
constexpr BYTE LINHA_TOTAL = 'T';
constexpr char AVISO_CAMPO_CONTA[] =
    "\xFD" "Para que os Saldos sejam demonstrados, o campo \"Código da Conta\" deve estar presente no Relatório.";

// Entry bytes the record names no field for.
constexpr std::size_t REFERENCIA_ORIGEM = 60;
constexpr std::size_t CRIADO_NA_CONCILIACAO = 136;
constexpr std::size_t MODULO_ORIGEM = 147;
// Keeps the low 24 bits of the reference: 0x05000123 becomes 0x000123.
constexpr DWORD SEQUENCIA_ORIGEM = 0x00FFFFFF;

CString ValorOuVazio(CY valor) { return valor == CY{} ? CString() : FormataValor(valor); }

// The values record's code text or base amount of a field.
CString CodigoDosValores(const CRecPagTes::REG_VALORES_LANCAMENTO& valores, WORD indice)
{
  // The order follows the field numbers: index 0 is field 159 (COFINS) and index 4 is field 163.
  // Reordering the list would put codes under the wrong columns.
  const char* const codigos[QUANTIDADE_VALORES] = {valores.codigoCofins, valores.codigoCsll, valores.codigoIrrf,
                                                   valores.codigoPis, valores.codigoPisCofinsCsll};
  // The length is bounded because a code that fills its array may have no terminator. The size of
  // codigoCofins serves for all five codes.
  return CString(codigos[indice], static_cast<int>(strnlen(codigos[indice], sizeof valores.codigoCofins)));
}

CString BaseDosValores(const CRecPagTes::REG_VALORES_LANCAMENTO& valores, WORD indice)
{
  // Same order as the codes, counted from field 164, so field 166 (index 2) shows the IRRF base.
  const CY bases[QUANTIDADE_VALORES] = {valores.baseCofins, valores.baseCsll, valores.baseIrrf, valores.basePis,
                                        valores.basePisCofinsCsll};
  return ValorOuVazio(bases[indice]);
}

// The entry date; a line whose entry date the data object cleared goes by
// its availability date.
WORD DataDeOrdem(const MovimentoConta& movimento)
{
  const tagREG_TESOURARIAPS& lancamento = movimento.lancamento;
  return movimento.dataApagada == 'E' ? lancamento.dataDisponibilidade : lancamento.dataLancamento;
}

// The document the entry came from.
CString OrigemDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  // The reference is tested first: zero means the entry was made in the financial module, whatever
  // the other bytes hold. The reconciliation mark comes next, and only then is the reference
  // unpacked into a source document.
  const DWORD referencia = NaPosicao<DWORD>(lancamento, REFERENCIA_ORIGEM);
  if (referencia == 0)
    return "Módulo Financeiro";
  if (NaPosicao<char>(lancamento, CRIADO_NA_CONCILIACAO) == 'S')
    return "Módulo Conciliação";
  WORD mesAno = 0;
  DWORD numero = 0;
  DesmontaCodigoMensal(referencia, &mesAno, &numero);
  REG_ORIGEM origem{};
  // The month and year come from the unpacked code, but the sequence is taken from the masked
  // reference; numero only receives the call's second output.
  MontaOrigem(&origem, referencia & SEQUENCIA_ORIGEM, NaPosicao<BYTE>(lancamento, MODULO_ORIGEM), mesAno);
  return GetDescricaoOrigem(origem.palavra, origem.mesano);
}

}  // namespace

CTesourariaRelBase::CTesourariaRelBase()
{
  CTimerAuto rastreio(&m_timer, "CTesourariaRelBase::CTesourariaRelBase");
}

CTesourariaRelBase::~CTesourariaRelBase()
{
  CTimerAuto rastreio(&m_timer, "CTesourariaRelBase::~CTesourariaRelBase");
}

HRESULT CTesourariaRelBase::MovimentacaoTesouraria(BSTR /*arquivo*/, BSTR /*razaoSocial*/, BSTR /*modelo*/,
                                                   REG_VEDROLPS pedido, BSTR contas, BSTR transacoes)
{
  CTimerAuto rastreio(&m_timer, "CTesourariaRelBase::MovimentacaoTesouraria");
  m_regVEDROLPS = pedido;
  HRESULT status = S_OK;
  const HRESULT resultado = GeraMovimentacao(contas, transacoes, status);
  // Runs after failures too, since GeraMovimentacao can return at many points.
  Finaliza();
  // This class only borrows the builder, so the pointer is dropped once the report is finished.
  m_montadorSaldos = nullptr;
  // The status noted while reading is returned only when generation itself gives S_OK; otherwise
  // the generation result wins.
  return resultado == S_OK ? status : resultado;
}

HRESULT CTesourariaRelBase::MovimentacaoDoPedido(REG_VEDROLPS pedido)
{
  return MovimentacaoTesouraria(pedido.bsArquivo.Resolve(), pedido.bsRazaoSocial.Resolve(),
                                pedido.bsModelo.Resolve(), pedido, pedido.bsContas.Resolve(),
                                pedido.bsTrans.Resolve());
}

// Runs the report's steps in the order they depend on each other. Steps compared with S_OK also
// stop the report on other success codes, while those tested with FAILED let such codes pass.
HRESULT CTesourariaRelBase::GeraMovimentacao(BSTR contas, BSTR transacoes, HRESULT& status)
{
  SelecionaGerencial();
  if (const HRESULT hr = PonteiroComponentes(); hr != S_OK)
    return hr;
  BYTE anteriores = 0;
  if (const HRESULT hr = LeMovimentos(contas, transacoes, status, anteriores); hr != S_OK)
    return hr;
  // The sort is stable, so entries of the same date keep the order in which they were read.
  std::ranges::stable_sort(m_movimentos, {}, DataDeOrdem);
  if (const HRESULT hr = IniciaMontagemSaldos(); FAILED(hr))
    return hr;
  EntregaSaldosIniciais();
  if (const HRESULT hr = MontaNumerosAutorizacoes(); hr != S_OK)
    return hr;

  // The managerial test loads entries into its own reader, apart from m_recPagTes, which
  // NumeroDoRecibo clears and refills while lines are printed.
  CRecPagTes leitorGerencial;
  leitorGerencial.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  // The lines carry blank figures because no running balance is kept in this loop; the builder has
  // the balances.
  const Figuras semFiguras;
  bool algumaLinha = false;
  for (const MovimentoConta& movimento : m_movimentos) {
    if (m_bFiltroGerencial && !LancamentoNaGerencial(leitorGerencial, movimento.lancamento))
      continue;
    if (!MovimentoNoPeriodo(movimento, m_regVEDROLPS.cTipoPeriodo, m_regVEDROLPS.iDataInicial,
                            m_regVEDROLPS.iDataFinal))
      continue;
    if (const HRESULT hr = ImprimeLinhaLancamento(LinhaExtrato{movimento, semFiguras, ValorNoLado(movimento)});
        FAILED(hr))
      return hr;
    algumaLinha = true;
  }
  // Entries dropped by the filters do not count: if ten are read and all fall outside the period,
  // no report is generated.
  if (!algumaLinha)
    return EXTRATO_SEM_LANCAMENTOS;
  ImprimeNotaFinal(anteriores);
  m_pMontaRelatorio->SetCmdCallbackCampoEx(CAMPO_IDENTIFICACAO, COMANDO_LANCAMENTO_TESOURARIA, 0);
  return GeraRelatorioMontado();
}

// Turns the managerial filter on only when cSepararFilial is 1. lRepresentante then holds the
// managerial account's code, and that account's classification becomes the filter text.
void CTesourariaRelBase::SelecionaGerencial()
{
  // Set on each request, so a filter from an earlier one does not carry over.
  m_bFiltroGerencial = m_regVEDROLPS.cSepararFilial == 1 ? 1 : 0;
  if (!m_bFiltroGerencial)
    return;
  _RegContaPS conta{};
  GetDadosGerencial(static_cast<LONG>(m_regVEDROLPS.lRepresentante), &conta);
  m_strFiltroGerencial = TextoCampo(conta.classificacao);
  AtribuiTexto(m_strFiltroGerencial);
}

// Loads the entry alone into the reader, so index 0 is the entry under test, and searches the
// managerial accounts under each of its accounting lines. The reader is emptied before and after.
bool CTesourariaRelBase::LancamentoNaGerencial(CRecPagTes& leitor, const tagREG_TESOURARIAPS& lancamento)
{
  leitor.RemoveLancamentos();
  leitor.SetLancamento(lancamento);
  const bool achou = AlgumaGerencialSob(
      m_strFiltroGerencial, leitor.GetQuantidadeContabeisLancamento(0),
      [&](WORD linha) { return leitor.GetQuantidadeGerenciaisLancamento(0, linha); },
      [&](WORD linha, WORD g) { return leitor.GetGerencialLancamento(0, linha, g); });
  leitor.RemoveLancamentos();
  return achou;
}

HRESULT CTesourariaRelBase::IniciaMontagemSaldos()
{
  m_codigoLeiaute = "MTE";
  auto montador = std::make_unique<CMontaRelatorioSaldo>(COLUNAS_SALDO);
  // Taken before the move: afterwards the local unique_ptr is null, and the balance calls need the
  // derived type.
  m_montadorSaldos = montador.get();
  if (const HRESULT hr = IniciaMontagem(std::move(montador)); FAILED(hr))
    return hr;
  CMontaRelatorioSaldo& saldos = *m_montadorSaldos;
  saldos.SetListarDetalhesNoTotal(1);
  // When the layout shows field 110, that single column feeds the balances for both sides.
  // Otherwise credits and debits are read from 111 and 112.
  if (saldos.EhCampoDisplay(CAMPO_MOVIMENTO)) {
    saldos.SetCampoCredito(CAMPO_MOVIMENTO);
  } else {
    saldos.SetCampoCredito(CAMPO_CREDITO);
    saldos.SetCampoDebito(CAMPO_DEBITO);
  }
  // Balances are kept per account by this column's text, so it must match the name
  // EntregaSaldosIniciais passes; both use NomeCurto.
  saldos.SetCampoConta(CAMPO_CONTA);
  saldos.SetCampoSaldo(0, CAMPO_SALDO);
  saldos.SetCampoSaldoAnterior(0, CAMPO_SALDO_ANTERIOR);
  saldos.SetCampoSaldo(1, CAMPO_DISPONIVEL);
  saldos.SetCampoSaldoAnterior(1, CAMPO_DISPONIVEL_ANTERIOR);
  return S_OK;
}

// Gives the builder each account's two starting balances. An account with 1000.00 and a limit of
// 500.00 starts at 1000.00 in index 0 and 1500.00 in index 1.
void CTesourariaRelBase::EntregaSaldosIniciais()
{
  for (const ContaExtrato& conta : m_contas) {
    const _RegContaPS* plano = nullptr;
    // Total rows are left out, as their amounts already belong to other rows; accounts without a
    // chart record are skipped as well.
    if (conta.tipo == LINHA_TOTAL || PlanoDaConta(conta.codigo, plano) != S_OK)
      continue;
    const CString nome = NomeCurto(conta.codigo);
    m_montadorSaldos->AdicionaSaldoInicial(nome, 0, conta.saldoInicial);
    m_montadorSaldos->AdicionaSaldoInicial(nome, 1, conta.saldoInicial + conta.limite);
  }
}

// Fills the number maps before the lines are printed, and only for fields the layout shows, which
// spares the reading for the rest. NumerosDoLancamento later looks up the two authorisation maps.
HRESULT CTesourariaRelBase::MontaNumerosAutorizacoes()
{
  const struct {
    WORD campo;
    // A reference, so the member map itself is filled and not a copy.
    MapaNumerosTitulo& mapa;
    BYTE seletor;
  } listas[] = {
      {CAMPO_AUTORIZACOES_PAGAMENTO, m_mapNumerosAutorizacaoPagamento, SELETOR_AUTORIZACOES_PAGAMENTO},
      {CAMPO_AUTORIZACOES_RECEBIMENTO, m_mapNumerosAutorizacaoRecebimento, SELETOR_AUTORIZACOES_RECEBIMENTO},
      {CAMPO_NUMEROS_PAGAR, m_mapNumerosPagar, SELETOR_NUMEROS_PAGAR},
      {CAMPO_NUMEROS_RECEBER, m_mapNumerosReceber, SELETOR_NUMEROS_RECEBER},
  };
  for (const auto& lista : listas) {
    if (!m_pMontaRelatorio->EhCampoDisplay(lista.campo))
      continue;
    if (const HRESULT hr = MontaListaNumerosPorTitulo(lista.mapa, lista.seletor); hr != S_OK)
      return hr;
  }
  return S_OK;
}

// The key joins the month and year of the entry date with the entry number, since a number alone
// does not identify an entry: number 15 of March and number 15 of April are different keys. An
// entry without numbers gives an empty text.
CString CTesourariaRelBase::NumerosDoLancamento(const MapaNumerosTitulo& mapa, const tagREG_TESOURARIAPS& lancamento)
{
  const auto numeros =
      mapa.find(MontaCodigoMensal(DataParaMesAno(lancamento.dataLancamento), static_cast<DWORD>(lancamento.numero)));
  return numeros != mapa.end() ? numeros->second : CString();
}

CString CTesourariaRelBase::LimiteDaContaMovimentada(WORD codigo) const
{
  const auto conta = std::ranges::find_if(m_contas, [codigo](const ContaExtrato& c) {
    // A total row is passed over even when its code matches, so the limit shown is the account's
    // own.
    return c.tipo != LINHA_TOTAL && c.codigo == codigo;
  });
  return conta != m_contas.end() ? FormataValor(conta->limite) : CString();
}

// Adds at most one closing note: the one about earlier entries takes precedence over the one about
// the account field.
void CTesourariaRelBase::ImprimeNotaFinal(BYTE anteriores)
{
  if (anteriores != 0) {
    m_pMontaRelatorio->AdicionaLinhaPaginaFinal(AVISO_ANTERIORES);
    return;
  }
  // The warning matters only when a balance column is shown without field 129, the column the
  // builder uses to tell accounts apart.
  const bool algumSaldo = std::ranges::any_of(
      std::initializer_list<WORD>{CAMPO_SALDO, CAMPO_SALDO_ANTERIOR, CAMPO_DISPONIVEL, CAMPO_DISPONIVEL_ANTERIOR},
      [this](WORD campo) { return m_pMontaRelatorio->EhCampoDisplay(campo) != FALSE; });
  if (algumSaldo && !m_pMontaRelatorio->EhCampoDisplay(CAMPO_CONTA))
    m_pMontaRelatorio->AdicionaLinhaPaginaFinal(AVISO_CAMPO_CONTA);
}

std::optional<CampoLinhaExtrato> CTesourariaRelBase::CelulaDoCampo(WORD campo) const
{
  return CampoDaLinhaMovimento(campo);
}

// Leaves texto untouched when a field has nothing to show, so the caller should pass it in empty.
// An error is returned only by the lookups that can fail.
HRESULT CTesourariaRelBase::TextoNaLinha(WORD campo, const LinhaExtrato& linha, CString& texto)
{
  const MovimentoConta& movimento = linha.movimento;
  const CY valor = movimento.lancamento.valor;
  switch (campo) {
    case CAMPO_MOVIMENTO: texto = ValorOuVazio(linha.assinado); return S_OK;
    case CAMPO_CREDITO: if (movimento.lado == LadoMovimento::Entrada) texto = ValorOuVazio(valor); return S_OK;
    case CAMPO_DEBITO: if (movimento.lado == LadoMovimento::Saida) texto = ValorOuVazio(valor); return S_OK;
    case CAMPO_CONTA: texto = NomeCurto(movimento.conta); return S_OK;
    case CAMPO_LIMITE: texto = LimiteDaContaMovimentada(movimento.conta); return S_OK;
    case CAMPO_ORIGEM: texto = OrigemDoLancamento(movimento.lancamento); return S_OK;
    case CAMPO_SITUACAO_PREVISAO: return CRelatoriosTesouraria::TextoNaLinha(CAMPO_SITUACAO_EXTRATO, linha, texto);
    case CAMPO_DATAS_TITULOS:
    case CAMPO_DATAS_TITULOS + 1:
      // Field 175 asks for the statement's 160, and 176 for 161.
      return CRelatoriosTesouraria::TextoNaLinha(CAMPO_DATAS_TITULOS_EXTRATO + (campo - CAMPO_DATAS_TITULOS), linha,
                                                 texto);
    case CAMPO_CLASSIFICACAO_CFRT: {
      const _RegContaPS* conta = nullptr;
      // The customer or supplier code doubles as an account code here. A code below 1 or an
      // account that is not found leaves the cell blank without stopping the report.
      if (movimento.lancamento.clienteFornecedor >= 1 &&
          PlanoDaConta(movimento.lancamento.clienteFornecedor, conta) == S_OK)
        texto = TextoCampo(conta->classificacao);
      return S_OK;
    }
    case CAMPO_TEXTO_FORMA_PAGAMENTO: texto = TextoCurtoFormaPagamento(movimento.lancamento.formaPagto); return S_OK;
    case CAMPO_AUTORIZACOES_PAGAMENTO:
      texto = NumerosDoLancamento(m_mapNumerosAutorizacaoPagamento, movimento.lancamento);
      return S_OK;
    case CAMPO_AUTORIZACOES_RECEBIMENTO:
      texto = NumerosDoLancamento(m_mapNumerosAutorizacaoRecebimento, movimento.lancamento);
      return S_OK;
    default:
      // Fields 171, 172 and 173 become levels 0, 1 and 2.
      if (campo >= CAMPO_CATEGORIA && campo < CAMPO_CATEGORIA + QUANTIDADE_CATEGORIAS)
        return NomeDaCategoria(movimento.lancamento.clienteFornecedor, campo - CAMPO_CATEGORIA, texto);
      // This range must be tested before the fallback to CRelatoriosTesouraria, where 159 to 161
      // stand for other texts.
      if (campo >= CAMPO_CODIGO_VALORES && campo < CAMPO_CODIGO_VALORES + QUANTIDADE_VALORES) {
        texto = CodigoDosValores(ValoresDoLancamento(movimento.lancamento), campo - CAMPO_CODIGO_VALORES);
        return S_OK;
      }
      if (campo >= CAMPO_BASE_VALORES && campo < CAMPO_BASE_VALORES + QUANTIDADE_VALORES) {
        texto = BaseDosValores(ValoresDoLancamento(movimento.lancamento), campo - CAMPO_BASE_VALORES);
        return S_OK;
      }
      // Balance columns stay empty in the line; the builder was told their field numbers in
      // IniciaMontagemSaldos.
      if (CampoDeSaldo(campo))
        return S_OK;
      return CRelatoriosTesouraria::TextoNaLinha(campo, linha, texto);
  }
}

// Adds the receipt number as a numeric cell instead of text. True means the cell is already in the
// line; false leaves the field to the usual path.
bool CTesourariaRelBase::AdicionaCelulaPropria(WORD campo, const LinhaExtrato& linha)
{
  if (campo != CAMPO_RECIBO)
    return false;
  // AdicionaLONG takes no field number, so the current field has to be set first.
  m_wCampoAtual = campo;
  AdicionaLONG(NumeroDoRecibo(linha.movimento.lancamento), false);
  return true;
}

LONG CTesourariaRelBase::NumeroDoRecibo(const tagREG_TESOURARIAPS& lancamento)
{
  m_recPagTes.RemoveLancamentos();
  m_recPagTes.SetLancamento(lancamento);
  // The receipt is copied by value, so its number can still be read after the entries are removed.
  const tagREG_RECIBOPS recibo = m_recPagTes.GetReciboLancamento(0);
  m_recPagTes.RemoveLancamentos();
  return NaPosicao<LONG>(recibo, NUMERO_RECIBO);
}

// A code below 1 leaves the text blank and counts as success. Unlike the classification lookup in
// TextoNaLinha, a failed read here is returned to the caller.
HRESULT CTesourariaRelBase::NomeDaCategoria(LONG pessoa, WORD nivel, CString& texto)
{
  if (pessoa < 1)
    return S_OK;
  const std::array<WORD, QUANTIDADE_CATEGORIAS>* categorias = nullptr;
  if (const HRESULT hr = CategoriasDaPessoa(pessoa, categorias); FAILED(hr))
    return hr;
  REG_CATEGORIA categoria{};
  if (const HRESULT hr = LeCategoria((*categorias)[nivel], &categoria); FAILED(hr))
    return hr;
  texto = TextoCampo(categoria.nome);
  return S_OK;
}

// Hands back a pointer into the cache, not a copy, so it holds only while that entry stays in
// m_categoriasPessoa.
HRESULT CTesourariaRelBase::CategoriasDaPessoa(LONG pessoa, const std::array<WORD, 3>*& categorias)
{
  if (const auto lidas = m_categoriasPessoa.find(pessoa); lidas != m_categoriasPessoa.end()) {
    categorias = &lidas->second;
    return S_OK;
  }
  if (const HRESULT hr = InicializaCfrt(); hr != S_OK)
    return hr;
  // A large record: read into the heap, and only its codes kept.
  auto cadastro = std::make_unique<QVCFRT>();
  cadastro->numeroConta = pessoa;
  const HRESULT hr = m_dadosCFRT.LeCFRT(cadastro.get());
  // A failure returns before the cache is written, so the person's next line tries the read again.
  if (FAILED(hr))
    return hr;
  std::array<WORD, QUANTIDADE_CATEGORIAS> codigos{};
  // Only S_OK means there are codes to copy. Any other success code leaves three zeros, which are
  // cached too, so that person is not read again.
  if (hr == S_OK)
    std::copy_n(cadastro->valores2290 + PRIMEIRA_CATEGORIA, QUANTIDADE_CATEGORIAS, codigos.begin());
  categorias = &m_categoriasPessoa.emplace(pessoa, codigos).first->second;
  return S_OK;
}

// Reads each payment form at most once and keeps its short text. A failed read does not stop the
// report: the blank result is cached, and the form stays blank on later lines.
CString CTesourariaRelBase::TextoCurtoFormaPagamento(BYTE forma)
{
  if (forma == 0)
    return CString();
  if (const auto lido = m_textosFormaPagamento.find(forma); lido != m_textosFormaPagamento.end())
    return lido->second;
  _REG_DOCUMENTOPS registro{};
  // The order matters: m_pPqstdc is used only once the interface call has not failed. Resetting
  // the record discards anything a failed read may have left in it.
  if (FAILED(IntefacePqstdc()) || m_pPqstdc->Le(forma, &registro) != S_OK)
    registro = _REG_DOCUMENTOPS{};
  return m_textosFormaPagamento[forma] = TextoCampo(registro.textoCurto);
}
