/*
 * Reports the cash flow by customer and supplier, adding for each line two separately kept sums:
 * the entries held by the base class and the titles held in m_valoresPessoas. FluxoCaixa reads the
 * layout, builds the lines, prepares both sums for the lines that can have amounts, and only then
 * gathers the data, which AcumulaLote passes to both. CalculaLinhas turns the sums into line
 * amounts, side totals and period results, and printing follows. The total lines and the payables
 * heading are found by indexes noted while the lines are built, so the lines must not be reordered
 * afterwards.
 */
#include "reportserver/treasury/CRelatorioFluxoSacadoCedente.h"

#include <string_view>

#include "framework/Arredondamento.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"

namespace {

// Accounts of a customer or supplier, or marked for treasury entries.
constexpr LONG CONTAS_SACADO_CEDENTE = 1228;
constexpr WORD CAMPO_TEXTO_LINHA = 135;
constexpr WORD CAMPO_ANTERIOR = 136;
constexpr WORD CAMPO_GERAL = 137;
constexpr BYTE SEPARADOR = 100;

// Positions in the account's flags of the bytes 166 to 174.
constexpr int FLAG_CLIENTE = 2;           // 166
constexpr int FLAG_FORNECEDOR = 3;        // 167
constexpr int FLAG_CLIENTE_PAR = 6;       // 170
constexpr int FLAG_FORNECEDOR_PAR = 7;    // 171
constexpr int FLAG_ENTRADA = 8;           // 172
constexpr int FLAG_SAIDA = 9;             // 173
constexpr int FLAG_TESOURARIA = 10;       // 174

bool Marcada(const _RegContaPS& conta, int flag) { return conta.flags[flag] == 'S'; }

// Transfer lines have no classification, so their number is what sets them apart from headings and
// totals.
bool Transferencia(const _RegContaPS& conta)
{
  return conta.numero == CONTA_ENTRADAS_TRANSFERENCIA || conta.numero == CONTA_SAIDAS_TRANSFERENCIA;
}

_RegContaPS ContaPropria(WORD numero, const char* nome, bool entrada)
{
  _RegContaPS conta{};
  conta.numero = numero;
  PoeTexto(conta.nome, nome);
  if (entrada)
    conta.flags[FLAG_ENTRADA] = 'S';
  return conta;
}

const char* Situacao(WORD oQue)
{
  if (oQue == FLUXO_REALIZADO)
    return "Recebidos/Pagos";
  if (oQue == FLUXO_ABERTO)
    return "Abertos";
  return "Todos";
}

CelulaFluxo Texto(std::string_view texto, WORD largura) { return CelulaFluxo{CString(texto), largura, CString()}; }

// This report's fields on the balance and summary lines: the line's text,
// and the amount before the first period and the total of everything.
std::optional<CelulaFluxo> CampoProprio(WORD campo, std::string_view texto, std::string_view valor)
{
  if (campo == CAMPO_TEXTO_LINHA)
    return Texto(texto, LARGURA_FLUXO_TITULO);
  // Both amount fields receive the same text, since these lines have no figures of their own for
  // them.
  if (campo == CAMPO_ANTERIOR || campo == CAMPO_GERAL)
    return Texto(valor, LARGURA_FLUXO_VALOR);
  return std::nullopt;
}

}  // namespace

CRelatorioFluxoSacadoCedente::CRelatorioFluxoSacadoCedente() : CFluxoCaixa("FSC") {}

// As with the lines themselves, m_comAnterior and the results are only ever added to or switched
// on, so an object builds one report. The layout is examined before the lines are prepared because
// it decides both the last day and whether earlier movement is needed.
HRESULT CRelatorioFluxoSacadoCedente::FluxoCaixa(BSTR arquivo, BSTR razaoSocial, REG_VEDROLPS pedido, BSTR contas,
                                                 BSTR modelo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoSacadoCedente::FluxoCaixa");
  if (const HRESULT hr = IniciaFluxo(arquivo, razaoSocial, pedido, contas, modelo, pedido.cStatusSomounoSaldo == 1);
      hr != S_OK)
    return hr;
  // Only fields that map to a period column are counted, because UltimoDiaFluxo derives the last
  // day from this number; title, total and earlier-amount fields must not lengthen the flow.
  int colunas = 0;
  for (const WORD campo : Campos()) {
    if (ColunaDoCampo(campo))
      ++colunas;
    if (campo == CAMPO_ANTERIOR)
      m_comAnterior = true;
  }
  const auto extraSaldo = [](WORD campo, const REG_BANCOS_SALDO* linha) {
    // The lambda can be called without a balance record; the text is then empty.
    return CampoProprio(campo, linha == nullptr ? std::string_view() : TextoDoCampo(linha->texto106), {});
  };
  if (const HRESULT hr =
          CabecalhoESaldoInicial(CString(" - Situação: ") + Situacao(pedido.iPonteiroHistorico), extraSaldo);
      FAILED(hr))
    return hr;
  if (const HRESULT hr = MontaLinhas(); FAILED(hr))
    return hr;
  if (const HRESULT hr = GetFiliaisAtivas(); FAILED(hr))
    return hr;
  const WORD ultimoDia = m_periodos->UltimoDiaFluxo(colunas);
  m_regVEDROLPS.iDataFinal = ultimoDia;
  // Must come before ColetaDados: the gathered batches are added into the sums that are set up
  // here.
  PreparaValoresDasLinhas(ultimoDia);
  // When the layout shows the earlier amount, gathering starts at day 0 instead of the first
  // period, since otherwise nothing before it would be read.
  if (const HRESULT hr = ColetaDados({m_comAnterior ? WORD{0} : m_periodos->PrimeiroDia(), ultimoDia, false});
      FAILED(hr))
    return hr;
  CalculaLinhas();
  Imprime();
  ImprimeResumoFluxo("\xF0" "RESULTADO", "\xF0" "ACUMULADO", m_resultados,
                     [](WORD campo) { return CampoProprio(campo, " ", " "); });
  return EncerraFluxo();
}

// Sorts the plan's accounts into four groups by their flags and lays them out between headings and
// totals. An account that meets several conditions joins each of those groups and has a line in
// each.
HRESULT CRelatorioFluxoSacadoCedente::MontaLinhas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoSacadoCedente::MontaLinhas");
  std::vector<_RegContaPS> contas;
  if (const HRESULT hr = LeContasDoPlano(CONTAS_SACADO_CEDENTE, contas); FAILED(hr))
    return hr;
  std::vector<_RegContaPS> receber, pagar, entradas, saidas;
  for (const _RegContaPS& conta : contas) {
    if (Marcada(conta, FLAG_CLIENTE) || Marcada(conta, FLAG_CLIENTE_PAR))
      receber.push_back(conta);
    if (Marcada(conta, FLAG_FORNECEDOR) || Marcada(conta, FLAG_FORNECEDOR_PAR))
      pagar.push_back(conta);
    // The treasury groups need two marks, the treasury flag and the side; for receivables and
    // payables either flag of the pair is enough.
    if (Marcada(conta, FLAG_TESOURARIA) && Marcada(conta, FLAG_ENTRADA))
      entradas.push_back(conta);
    if (Marcada(conta, FLAG_TESOURARIA) && Marcada(conta, FLAG_SAIDA))
      saidas.push_back(conta);
  }
  for (std::vector<_RegContaPS>* grupo : {&receber, &pagar, &entradas, &saidas})
    OrdenaPorClassificacao(*grupo);
  // Room for the groups and the report's own lines: no line is moved.
  constexpr std::size_t LINHAS_PROPRIAS = 8;
  // The 8 are four headings, two totals and two transfer lines, one for each call to propria
  // below; another such line needs a larger constant. Groups of 3, 2, 1 and 1 accounts reserve 7 +
  // 8 = 15 places.
  m_linhas.reserve(m_linhas.size() + receber.size() + pagar.size() + entradas.size() + saidas.size() +
                   LINHAS_PROPRIAS);

  const auto propria = [this](WORD numero, const char* nome, bool entrada) {
    // Own lines start as printed, so they survive the filter on lines without movement, and with
    // no side they add to neither total.
    m_linhas.push_back(Linha{ContaPropria(numero, nome, entrada), Lado::nenhum, {}, true});
  };
  // An account line's side: entries by bytes 166, 170 or 172, else exits
  // by 167, 171 or 173.
  const auto doGrupo = [this](const std::vector<_RegContaPS>& grupo) {
    for (const _RegContaPS& conta : grupo) {
      Lado lado = Lado::nenhum;
      if (Marcada(conta, FLAG_CLIENTE_PAR) || Marcada(conta, FLAG_ENTRADA) || Marcada(conta, FLAG_CLIENTE))
        lado = Lado::entrada;
      else if (Marcada(conta, FLAG_FORNECEDOR_PAR) || Marcada(conta, FLAG_SAIDA) || Marcada(conta, FLAG_FORNECEDOR))
        lado = Lado::saida;
      m_linhas.push_back(Linha{conta, lado, {}, false});
    }
  };
  propria(0, "\xF0" "ENTRADAS CONTAS A RECEBER", true);
  doGrupo(receber);
  propria(0, "\xF0" "ENTRADAS TESOURARIA", true);
  doGrupo(entradas);
  // The size before the insertion is the index the new line will get. This holds only while
  // nothing is added between the two statements; the same applies to the two indexes below.
  m_totalEntradas = m_linhas.size();
  propria(0, "\xF0" "TOTAL ENTRADAS", true);
  m_cabecalhoPagar = m_linhas.size();
  propria(0, "\xF0" "SAÍDAS CONTAS A PAGAR", true);
  doGrupo(pagar);
  propria(0, "\xF0" "SAÍDAS TESOURARIA", true);
  doGrupo(saidas);
  m_totalSaidas = m_linhas.size();
  propria(0, "\xF0" "TOTAL SAÍDAS", true);
  propria(CONTA_ENTRADAS_TRANSFERENCIA, "\xF0" "ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES", false);
  propria(CONTA_SAIDAS_TRANSFERENCIA, "\xF0" "SAÍDAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES", false);
  return S_OK;
}

// Tells lines with amounts of their own from headings and totals. PreparaValoresDasLinhas and
// CalculaLinhas both rely on it, so the lines that are read are the same ones that were prepared.
bool CRelatorioFluxoSacadoCedente::Calculada(const Linha& linha) const
{
  return !TextoDoCampo(linha.conta.classificacao).empty() || Transferencia(linha.conta);
}

// Rounds once, after adding. Parts of 10.0030 and 0.0030 give 10.0060 and so 10.01, where rounding
// each first would give 10.00. The keys match the preparation: the number cut to 16 bits for
// entries, the full number for customers and suppliers.
CY CRelatorioFluxoSacadoCedente::Valor(const Linha& linha, int coluna) const
{
  const CY lancamentos = ValorSemArredondar(static_cast<WORD>(linha.conta.numero), coluna);
  const CY pessoas = m_valoresPessoas.SemArredondar(linha.conta.numero, coluna);
  return ArredondaCurrency(lancamentos + pessoas, 2);
}

void CRelatorioFluxoSacadoCedente::PreparaValoresDasLinhas(WORD ultimoDia)
{
  std::optional<LimitesPeriodo> anterior;
  if (m_comAnterior) {
    const WORD inicio = m_periodos->Coluna(0).data;
    // The earlier range ends on the day before the first column: a start of 45000 gives 0 to
    // 44999. A start of 0 is kept at 0, because 0 - 1 cut to a WORD would become 65535.
    anterior = LimitesPeriodo{0, static_cast<WORD>(inicio == 0 ? 0 : inicio - 1)};
  }
  std::vector<DWORD> contas;
  std::vector<LONG> pessoas;
  for (const Linha& linha : m_linhas)
    if (Calculada(linha)) {
      contas.push_back(static_cast<WORD>(linha.conta.numero));
      pessoas.push_back(linha.conta.numero);
    }
  // Entries count in every branch: their transfer lines were kept only in
  // enabled branches.
  PreparaValores(contas, ultimoDia, {anterior, false});
  // Uses the same earlier range as the entries above, so both parts of a line's amount cover the
  // same days.
  m_valoresPessoas.Inicia(pessoas, ColunasDosCampos(anterior), m_pedido.iPonteiroHistorico, m_selecao);
}

// Each batch feeds the customer and supplier sums and then the base class's entry sums; the base's
// result decides whether gathering goes on.
HRESULT CRelatorioFluxoSacadoCedente::AcumulaLote(const DadosFluxo& lote)
{
  m_valoresPessoas.Acumula(lote);
  return CFluxoCaixa::AcumulaLote(lote);
}

// Total lines have no classification, so the loop passes over them as lines and they change only
// through the pointer. That pointer stays valid because no line is added here.
void CRelatorioFluxoSacadoCedente::CalculaLinhas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoSacadoCedente::CalculaLinhas");
  for (Linha& linha : m_linhas) {
    if (!Calculada(linha))
      continue;
    Linha* const total = linha.lado == Lado::entrada ? &m_linhas[m_totalEntradas]
                         : linha.lado == Lado::saida  ? &m_linhas[m_totalSaidas]
                                                      : nullptr;
    for (const WORD campo : Campos()) {
      const std::optional<int> coluna = ColunaDoCampo(campo);
      if (!coluna && campo != CAMPO_ANTERIOR)
        continue;
      // A field without a column can only be the earlier amount at this point, so it is read from
      // that special column.
      const CY valor = Valor(linha, coluna.value_or(COLUNA_FLUXO_ANTERIOR));
      if (valor.int64 == 0)
        continue;
      // Earlier amounts stay out of the period total and the results. With 30 before the first
      // period and 100 in column 0, an entry line has 30 in ANTERIOR, 100 in TOTAL_PERIODOS and
      // 130 in TOTAL_GERAL, and m_resultados[0] rises by 100.
      if (!coluna) {
        linha.valores[ANTERIOR] += valor;
        linha.valores[TOTAL_GERAL] += valor;
        continue;
      }
      const auto c = static_cast<std::size_t>(*coluna);
      if (total != nullptr) {
        total->valores[c] += valor;
        total->valores[TOTAL_PERIODOS] += valor;
        total->valores[TOTAL_GERAL] += valor;
        m_resultados[c] += linha.lado == Lado::entrada ? valor : -valor;
      }
      linha.valores[c] += valor;
      linha.valores[TOTAL_PERIODOS] += valor;
      linha.valores[TOTAL_GERAL] += valor;
      linha.impressa = true;
      // Transfers have no side, so the block above did not count them; they move the result
      // directly and stay out of both side totals.
      if (linha.conta.numero == CONTA_ENTRADAS_TRANSFERENCIA)
        m_resultados[c] += valor;
      else if (linha.conta.numero == CONTA_SAIDAS_TRANSFERENCIA)
        m_resultados[c] -= valor;
    }
    // What came before the first period is movement too, and reaches its
    // side's total whatever the place of its field in the layout.
    if (linha.valores[ANTERIOR].int64 != 0) {
      // Needed here because the field loop skips its own marking for the earlier amount; a line
      // with nothing else would otherwise count as having no movement.
      linha.impressa = true;
      if (total != nullptr) {
        total->valores[ANTERIOR] += linha.valores[ANTERIOR];
        total->valores[TOTAL_GERAL] += linha.valores[ANTERIOR];
      }
    }
  }
}

// The separators go before the payables heading and before each transfer line, which divides
// entries, exits and transfers. A level limit of 0 prints every level.
void CRelatorioFluxoSacadoCedente::Imprime()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoSacadoCedente::Imprime");
  const WORD nivelMaximo = m_pedido.iDataFinal;
  for (std::size_t i = 0; i < m_linhas.size(); ++i) {
    const Linha& linha = m_linhas[i];
    if (i == m_cabecalhoPagar || Transferencia(linha.conta))
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    if (!linha.impressa && m_pedido.cListarApenasClassificacao != 0)
      continue;
    if (nivelMaximo == 0 || NivelClassificacao(TextoDoCampo(linha.conta.classificacao)) <= nivelMaximo)
      ImprimeLinha(linha);
  }
}

void CRelatorioFluxoSacadoCedente::ImprimeLinha(const Linha& linha)
{
  const std::string_view classificacao = TextoDoCampo(linha.conta.classificacao);
  const std::string_view nome = TextoDoCampo(linha.conta.nome);
  // Total lines are told from headings by the word TOTAL in their name. A total renamed in
  // MontaLinhas without that word would print blanks instead of its amounts.
  const bool cabecalho =
      classificacao.empty() && !Transferencia(linha.conta) && nome.find("TOTAL") == std::string_view::npos;
  const auto valor = [&](std::size_t indice) {
    return CelulaFluxo{FormataValor(linha.valores[indice]), LARGURA_FLUXO_VALOR, CString()};
  };
  AdicionaLinhaFluxo([&](WORD campo) -> std::optional<CelulaFluxo> {
    if (campo == 101)
      return Texto(classificacao.empty() ? nome : classificacao, LARGURA_FLUXO_TITULO);
    if (campo == 102)
      return Texto(classificacao.empty() ? std::string_view() : nome, LARGURA_FLUXO_NOME);
    if (campo == CAMPO_TEXTO_LINHA)
      return Texto(TextoDoCampo(linha.conta.codigo), LARGURA_FLUXO_TITULO);
    // Must follow the three text fields and precede the amounts: a heading keeps its title and
    // shows a blank in every other field instead of zeros.
    if (cabecalho)
      return Texto(" ", LARGURA_FLUXO_VALOR);
    if (const std::optional<int> coluna = ColunaDoCampo(campo))
      return valor(static_cast<std::size_t>(*coluna));
    if (campo == CAMPO_FLUXO_TOTAL)
      return valor(TOTAL_PERIODOS);
    if (campo == CAMPO_ANTERIOR)
      return valor(ANTERIOR);
    if (campo == CAMPO_GERAL)
      return valor(TOTAL_GERAL);
    return std::nullopt;
  });
}
