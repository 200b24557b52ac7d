// The header and the opening balance of the current accounts: one date, or
// one balance per period column.
#include <map>

#include "data/CDadosSaldoContas.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/treasury/CFluxoCaixa.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr BYTE LINHA_TOTALIZADORA = 'T';
constexpr BYTE SEPARADOR = 100;
constexpr BYTE ABRE_TITULOS = 250;
constexpr BYTE FECHA_TITULOS = 251;
constexpr char MARCA_TITULO = '\xF0';

CString Campo(std::string_view texto) { return CString(texto); }

// The title takes one of two forms. A row with an empty nome gets the mark and its descricao
// alone; any other gets, for example, "C/C 123 - BANCO - 0001" after the mark. The casts pass
// plain character pointers to Format, and the temporary strings behind them live until that
// statement ends.
CString TituloDaConta(const REG_BANCOS_SALDO& linha)
{
  CString texto;
  if (TextoDoCampo(linha.nome).empty())
    texto = CString(MARCA_TITULO) + Campo(TextoDoCampo(linha.descricao));
  else
    texto.Format("%cC/C %s - %s - %s", MARCA_TITULO, static_cast<const char*>(Campo(TextoDoCampo(linha.numeroConta))),
                 static_cast<const char*>(Campo(TextoDoCampo(linha.nome))),
                 static_cast<const char*>(Campo(TextoDoCampo(linha.agencia))));
  return texto;
}

CString TituloDoTotal(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return CString(MARCA_TITULO) + "SALDO INICIAL - (" + texto + ")";
}

}  // namespace

HRESULT CFluxoCaixa::CabecalhoESaldoInicial(const CString& complemento, const CampoExtraSaldo& campoExtra)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::CabecalhoESaldoInicial");
  m_pMontaRelatorio->SetCabecalhoAdicional("Data Inicial: " + m_periodos->TextoData(m_pedido.iDataInicial) +
                                           " - Tipo de Período: " + m_periodos->NomePeriodo() + complemento);
  m_pMontaRelatorio->AdicionaLinhaEspecial(FECHA_TITULOS);
  // A failing balance ends the run with its failure: a report without the
  // balances it starts from is no report.
  const bool porPeriodo = m_pedido.iPonteiroHistorico == FLUXO_REALIZADO && m_pedido.cComissao == 1;
  // Both conditions are needed for one balance per period column; either alone gives the
  // single-date form. Whichever runs, it sets m_saldoInicial and prints its lines through
  // LinhasSaldo.
  const HRESULT resultado = porPeriodo ? CalculaSaldoContasPeriodo(campoExtra) : CalculaSaldoContas(campoExtra);
  if (FAILED(resultado))
    return resultado;
  m_pMontaRelatorio->AdicionaLinhaEspecial(ABRE_TITULOS);
  m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
  return S_OK;
}

// Gives the date the opening balance is asked for. Both balance methods take it from here, so
// their filters, total titles and first column agree on the same day.
WORD CFluxoCaixa::DataSaldo()
{
  WORD data = m_pedido.iDataInicial;
  if (m_pedido.cStatusEmitido == 1)
    data = GetDataAtualComoNumero(FALSE);
  // Steps back while DataNegada accepts the day before. With a start of 100 where 99 and 98 are
  // denied and 97 is not, the result is 98: the earliest day of the denied run, not the last day
  // ahead of it. The subtraction is done in int, hence the cast back to WORD.
  while (DataNegada(static_cast<WORD>(data - 1)))
    --data;
  return data;
}

// The one test for both adding an account to the totals and printing its line. Changing it in one
// place alone would make the total line disagree with the lines below it.
bool CFluxoCaixa::LinhaSaldoPassa(const REG_BANCOS_SALDO& linha) const
{
  return linha.tipo != LINHA_TOTALIZADORA && m_selecao.Passa(linha.conta);
}

// Single-date form: the sum of the passing accounts goes to m_saldoInicial and is printed in
// column 0. Each step on dados runs only if the one before succeeded, and a failure returns before
// m_saldoInicial is touched or a line is added.
HRESULT CFluxoCaixa::CalculaSaldoContas(const CampoExtraSaldo& campoExtra)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::CalculaSaldoContas");
  const WORD data = DataSaldo();
  REG_FILTRO_TESOURARIA filtro{};
  filtro.dataInicial = data;
  filtro.dataFinal = data;
  filtro.tipoData = 'D';
  filtro.formaPagamento = m_pedido.cPonteiroFormaPagamento;
  filtro.previsao = 'N';

  CDadosSaldoContas dados;
  BYTE foraDasContas = 0;
  HRESULT hr = dados.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_pBanco.GetInterfacePtr(),
                                m_pTesouraria.GetInterfacePtr(), m_pPlano.GetInterfacePtr());
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldoInicial(filtro, nullptr, nullptr);
  if (SUCCEEDED(hr))
    hr = dados.BuscaMovimentos(TRUE);
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldos(&foraDasContas);
  // OrdenaContas fills this array through a bare pointer, so it must already have its full size.
  // The count is therefore read after the movements and balances have been worked out.
  std::vector<REG_BANCOS_SALDO> linhas(dados.GetNumeroContas());
  if (SUCCEEDED(hr))
    hr = dados.OrdenaContas(linhas.data());
  if (FAILED(hr))
    return hr;

  // The loop below adds to a member, so without this reset a second run would start from the
  // previous total.
  m_saldoInicial = CY{};
  for (const REG_BANCOS_SALDO& linha : linhas)
    if (LinhaSaldoPassa(linha)) {
      const CY saldo = linha.saldoAnterior;
      m_saldoInicial += saldo;
    }
  LinhasSaldo(data, linhas,
              [&](std::size_t indice, int coluna) -> std::optional<CY> {
                // Just column 0 has an amount here; an empty optional makes LinhasSaldo leave the
                // other period cells blank instead of printing zero.
                if (coluna != 0)
                  return std::nullopt;
                return indice == linhas.size() ? m_saldoInicial : CY(linhas[indice].saldoAnterior);
              },
              campoExtra);
  return S_OK;
}

HRESULT CFluxoCaixa::CalculaSaldoContasPeriodo(const CampoExtraSaldo& campoExtra)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::CalculaSaldoContasPeriodo");
  const WORD data = DataSaldo();
  const int campos = m_wQtdeCamposEscolhidos;
  REG_FILTRO_TESOURARIA filtro{};
  filtro.dataInicial = data;
  filtro.dataFinal = data + campos - 2;
  filtro.tipoData = 'D';
  filtro.formaPagamento = m_pedido.cPonteiroFormaPagamento;
  filtro.previsao = 'N';
  // The date of each period's balance: the first, then each column's.
  std::vector<WORD> datas{data};
  // With 10 chosen fields the loop adds columns 1 to 6, so datas holds 7 dates and datas[n] is the
  // date of column n. The second limit keeps the index below COLUNAS_FLUXO however many fields are
  // chosen.
  for (int coluna = 1; coluna <= campos - 4 && coluna < COLUNAS_FLUXO; ++coluna)
    datas.push_back(m_periodos->Coluna(coluna).data);

  CDadosSaldoContas dados;
  BYTE foraDasContas = 0;
  std::vector<CDadosSaldoContas::GrupoSaldos> grupos;
  HRESULT hr = dados.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_pBanco.GetInterfacePtr(),
                                m_pTesouraria.GetInterfacePtr(), m_pPlano.GetInterfacePtr());
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldoInicial(filtro, nullptr, nullptr);
  // The dates have to be set before the next two steps, since neither BuscaMovimentosDatas nor
  // CalculaSaldosPorData receives them as an argument.
  dados.SetDatas(datas);
  if (SUCCEEDED(hr))
    hr = dados.BuscaMovimentosDatas(TRUE);
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldosPorData(&foraDasContas);
  if (SUCCEEDED(hr))
    hr = dados.GetSaldosAgrupados(grupos);
  if (FAILED(hr))
    return hr;

  // Per account, its balance on each date; the balances of the period
  // columns summed over the passing accounts.
  std::vector<REG_BANCOS_SALDO> linhas;
  std::vector<std::map<WORD, CY>> saldosPorData;
  std::map<WORD, CY> totais;
  // Each group is one account with a row per date, and its first row stands for the account.
  // linhas and saldosPorData grow together and skip the same empty groups, so one index serves
  // both. Accounts that do not pass are kept too; they stay out of totais here and are skipped
  // when printing.
  for (const CDadosSaldoContas::GrupoSaldos& grupo : grupos) {
    if (grupo.empty())
      continue;
    linhas.push_back(grupo.front());
    std::map<WORD, CY>& saldos = saldosPorData.emplace_back();
    for (const REG_BANCOS_SALDO& linha : grupo) {
      const CY saldo = linha.saldoAnterior;  // a copy: a field of a packed record
      // If a group has two rows for the same date, the later one replaces the earlier; they are
      // not added up.
      saldos[linha.data] = saldo;
    }
    if (LinhaSaldoPassa(grupo.front()))
      for (const auto& [dia, saldo] : saldos)
        totais[dia] += saldo;
  }
  // The accumulated balance starts from the balance of the first period.
  m_saldoInicial = totais[data];
  // Tells two kinds of gap apart. A column past the last date gives an empty optional and a blank
  // cell, while a date the account has no row for gives zero. With dates 100, 107 and 114, column
  // 1 looks up 107 and column 3 is blank.
  const auto saldoEm = [&](const std::map<WORD, CY>& saldos, int coluna) -> std::optional<CY> {
    if (coluna >= static_cast<int>(datas.size()))
      return std::nullopt;
    const auto achado = saldos.find(datas[static_cast<std::size_t>(coluna)]);
    return achado == saldos.end() ? CY{} : achado->second;
  };
  LinhasSaldo(data, linhas,
              [&](std::size_t indice, int coluna) -> std::optional<CY> {
                return saldoEm(indice == linhas.size() ? totais : saldosPorData[indice], coluna);
              },
              campoExtra);
  return S_OK;
}

// Shared by both forms, which differ in the saldo callback alone: it receives a row index and a
// column and must accept linhas.size() as the total line. campoExtra may be empty; if given, it
// must accept a null row, which is what it gets for the total line.
void CFluxoCaixa::LinhasSaldo(WORD data, const std::vector<REG_BANCOS_SALDO>& linhas,
                              const SaldoDaLinha& saldo,
                              const CampoExtraSaldo& campoExtra)
{
  // The total line (index linhas.size()) comes first.
  const auto imprime = [&](std::size_t indice) {
    const REG_BANCOS_SALDO* linha = indice == linhas.size() ? nullptr : &linhas[indice];
    const bool primeira = m_primeiraLinhaSaldo;
    AdicionaLinhaFluxo([&](WORD campo) -> std::optional<CelulaFluxo> {
      if (campo == 101)
        return CelulaFluxo{linha == nullptr ? TituloDoTotal(data) : TituloDaConta(*linha), LARGURA_FLUXO_TITULO,
                           CString()};
      if (campo == 102)
        return CelulaFluxo{CString(), LARGURA_FLUXO_NOME, CString()};
      if (campo == CAMPO_FLUXO_TOTAL)
        return CelulaFluxo{CString(), LARGURA_FLUXO_VALOR, CString()};
      if (const std::optional<int> coluna = ColunaDoCampo(campo)) {
        const std::optional<CY> valor = saldo(indice, *coluna);
        return CelulaFluxo{valor ? FormataValor(*valor) : CString(), LARGURA_FLUXO_VALOR,
                           primeira ? m_periodos->Titulo(*coluna) : CString()};
      }
      return campoExtra ? campoExtra(campo, linha) : std::nullopt;
    });
    // Cleared after the whole line has been added, so all period cells of the first line carry
    // their column title and later lines carry none. As a member, the flag also holds across
    // calls.
    m_primeiraLinhaSaldo = false;
  };
  imprime(linhas.size());
  for (std::size_t indice = 0; indice < linhas.size(); ++indice) {
    if (!LinhaSaldoPassa(linhas[indice]))
      continue;
    // Judged on column 0 alone, with a missing value counting as zero. The comparison uses the raw
    // integer, scaled by 10,000, so a balance of 0.0001 still keeps its line. A hidden account
    // remains part of the total.
    if (m_pedido.cListarApenasClassificacao != 0 && saldo(indice, 0).value_or(CY{}).int64 == 0)
      continue;
    // Passes the position in linhas, not a count of printed lines, because saldo finds the amount
    // by that position.
    imprime(indice);
  }
}
