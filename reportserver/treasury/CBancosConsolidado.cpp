/*
 * Turns the bank balances of a period into a printed table with one line per account and a closing
 * total. BancosConsolidado keeps the request in m_regVEDROLPS first, because the reading and the
 * filter take their options from it, and then runs the steps in a fixed order: component pointers,
 * balances, active branches, builder, lines, output. LeSaldos delivers one row more than there are
 * accounts, and ImprimeLinhas turns that spare last row into the total. The branch table has to be
 * loaded before the lines, since AjustaLimite consults it for the credit limit.
 */
#include "reportserver/treasury/CBancosConsolidado.h"

#include <span>

#include "com/MemoriaTarefa.h"
#include "data/CDadosSaldoContas.h"
#include "davrelio/CConexaoBanco.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr BYTE LINHA_TOTAL = 'T';
constexpr BYTE LINHA_SEPARADORA = 100;
constexpr WORD LARGURA_TITULO = 128;
constexpr WORD LARGURA_VALOR = 32;
constexpr WORD LARGURA_NOME = 52;
constexpr char AVISO_ANTERIORES[] =
    "\xF2" "Existe(m) lançamento(s) anterior(es) a data do saldo inicial não considerados neste relatório.";

CString Texto(std::string_view campo) { return CString(campo); }

CString Valor(CY valor) { return FormataValorDecimais(valor, 2); }

}  // namespace

CBancosConsolidado::CBancosConsolidado() { CTimerAuto rastreio(&m_timer, "CBancosConsolidado::CBancosConsolidado"); }

CBancosConsolidado::~CBancosConsolidado()
{
  CTimerAuto rastreio(&m_timer, "CBancosConsolidado::~CBancosConsolidado");
}

HRESULT CBancosConsolidado::BancosConsolidado(BSTR /*razaoSocial*/, BSTR /*arquivo*/, REG_VEDROLPS pedido,
                                              BSTR contas)
{
  CTimerAuto rastreio(&m_timer, "CBancosConsolidado::BancosConsolidado");
  m_regVEDROLPS = pedido;
  // A result other than S_OK ends the report here, success codes included; the later steps stop
  // only on a failure.
  if (const HRESULT hr = PonteiroComponentes(); hr != S_OK)
    return hr;

  std::vector<REG_BANCOS_SALDO> linhas;
  bool semMovimento = false;
  BYTE anteriores = 0;
  if (const HRESULT hr = LeSaldos(linhas, semMovimento, anteriores); FAILED(hr))
    return hr;
  // Decided before InicializaMontaRelatorio, so a period with nothing to list never starts the
  // builder.
  if (semMovimento) {
    Finaliza();
    return SALDOS_SEM_MOVIMENTO;
  }
  if (const HRESULT hr = GetFiliaisAtivas(); FAILED(hr))
    return hr;

  // The list gets a leading comma so that each account in it stands between two: "5,12," becomes
  // ",5,12,". Filtrada relies on this, and on the list's own trailing comma, to match whole
  // numbers.
  CString filtro(contas);
  if (!filtro.IsEmpty())
    filtro = "," + filtro;
  // A builder that cannot start (no such layout, a file name that is not a
  // bare name) ends the report: nothing is written.
  if (const HRESULT hr = InicializaMontaRelatorio("SCB"); FAILED(hr))
    return hr;
  int escritas = 0;
  if (const HRESULT hr = ImprimeLinhas(linhas, filtro, escritas); FAILED(hr))
    return hr;
  if (escritas == 0) {
    Finaliza();
    return SALDOS_SEM_MOVIMENTO;
  }
  // The flag was set by CalculaSaldos. ImprimeLinhas has already run, so the notice comes below
  // the total line.
  if (anteriores != 0) {
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    m_pMontaRelatorio->AdicionaLinha(AVISO_ANTERIORES);
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  }
  // The result is held back so that Finaliza runs whether or not the output succeeded.
  const HRESULT gerado = GeraRelatorioMontado();
  Finaliza();
  return gerado;
}

HRESULT CBancosConsolidado::LeSaldos(std::vector<REG_BANCOS_SALDO>& linhas, bool& semMovimento,
                                     BYTE& lancamentosAnteriores)
{
  CTimerAuto rastreio(&m_timer, "CBancosConsolidado::LeSaldos");
  REG_FILTRO_TESOURARIA filtro{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.tipoData = static_cast<char>(m_regVEDROLPS.cTipoPeriodo);

  CDadosSaldoContas dados;
  // The calls must keep this order. The first failure skips those after it, and hr still holds
  // that result at the end.
  HRESULT hr = dados.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_pBanco.GetInterfacePtr(),
                                m_pTesouraria.GetInterfacePtr(), m_pPlano.GetInterfacePtr());
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldoInicial(filtro, nullptr, nullptr);
  if (SUCCEEDED(hr))
    hr = dados.BuscaMovimentos(m_regVEDROLPS.cIncluirVerso == 1);
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldos(&lancamentosAnteriores);
  if (SUCCEEDED(hr))
    hr = dados.MontaLista();
  if (FAILED(hr))
    return hr;

  const WORD contas = dados.GetNumeroContas();
  semMovimento = dados.GetNumeroItens() <= 0 || contas == 0;
  if (semMovimento)
    return S_OK;
  // Three accounts give four zeroed rows. OrdenaContas receives a bare pointer and no size, so the
  // buffer has to be large enough before the call.
  linhas.assign(static_cast<std::size_t>(contas) + 1, REG_BANCOS_SALDO{});
  return dados.OrdenaContas(linhas.data());
}

// The rows are taken in order, so the sums are complete when the last one is reached and filled in
// as the total. The filter is passed by value because it is emptied on the way, which must not
// touch the caller's text.
HRESULT CBancosConsolidado::ImprimeLinhas(std::vector<REG_BANCOS_SALDO>& linhas, CString filtro, int& escritas)
{
  CTimerAuto rastreio(&m_timer, "CBancosConsolidado::ImprimeLinhas");
  CConexaoBanco bancos;
  if (const HRESULT hr = bancos.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, "C"); FAILED(hr))
    return hr;
  Totais totais;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    REG_BANCOS_SALDO& linha = linhas[i];
    if (i + 1 == linhas.size()) {
      linha.tipo = LINHA_TOTAL;
      PoeTexto(linha.nomePlano, "TOTAL:");
      linha.saldoAnterior = totais.saldoAnterior;
      linha.entradas = totais.entradas;
      linha.saidas = totais.saidas;
      linha.valor20 = totais.limite;
      // An empty filter lets everything through, so the total line is printed whichever accounts
      // were picked.
      filtro.Empty();
    }
    // Skipped rows are not summed either: with accounts of 100.00 and 50.00 and the second left
    // out, the total shows 100.00.
    if (Filtrada(filtro, linha.conta))
      continue;
    // Has to come before the sums, so that a limit cleared here is missing from the total as well
    // as from the account's own line.
    if (linha.conta > 0)
      if (const HRESULT hr = AjustaLimite(linha, bancos); FAILED(hr))
        return hr;
    if (linha.tipo == LINHA_TOTAL && i > 0)
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    // Rows marked 'T' are printed but not added, since a row that totals others would count their
    // amounts twice.
    if (linha.tipo != LINHA_TOTAL) {
      // Copies: the row's amounts are fields of a packed record.
      const CY anterior = linha.saldoAnterior, entradas = linha.entradas, saidas = linha.saidas,
               limite = linha.valor20;
      totais.saldoAnterior += anterior;
      totais.entradas += entradas;
      totais.saidas += saidas;
      totais.limite += limite;
    }
    ImprimeLinha(linha);
    ++escritas;
  }
  return S_OK;
}

// True means the row is left out. With the filter ",5,12,", account 12 is found as ",12," and
// printed when cSituacao is 0, or left out when it is not; account 2 is not found, because ",2,"
// does not occur.
bool CBancosConsolidado::Filtrada(const CString& filtro, WORD conta) const
{
  if (filtro.IsEmpty())
    return false;
  CString chave;
  chave.Format(",%d,", conta);
  const bool listada = filtro.Find(chave) >= 0;
  return m_regVEDROLPS.cSituacao == 0 ? !listada : listada;
}

HRESULT CBancosConsolidado::AjustaLimite(REG_BANCOS_SALDO& linha, const CConexaoBanco& bancos) const
{
  _REG_BANCO_ps banco{};
  const HRESULT hr = bancos.LeEx(linha.conta, CConexaoBanco::OPCAO_LE_FILIAIS, &banco);
  // Takes over the branch list before the result is tested, so it is released on the failure
  // return too.
  const MemoriaTarefaPtr<WORD> filiais(banco.filiais.Solta());
  if (FAILED(hr))
    return hr;
  // A null list gives an empty span, whatever the count in the record says.
  const std::span<const WORD> lista(filiais.get(), filiais ? banco.quantidadeFiliais : 0);
  bool algumaAtiva = false;
  for (const WORD filial : lista)
    algumaAtiva = algumaAtiva || FilialAtiva(filial);
  // An account without branches keeps its limit. One that serves branches 3 and 7 keeps it when
  // either is active and loses it only when both are inactive.
  if (!lista.empty() && !algumaAtiva)
    linha.valor20 = CY{};
  return S_OK;
}

// A branch number beyond the user's table is not enabled: the table has no
// flag for it.
bool CBancosConsolidado::FilialAtiva(WORD filial) const
{
  return filial < QUANTIDADE_FILIAIS_ATIVAS && m_filiaisAtivas.ativa[filial] != 0;
}

void CBancosConsolidado::ImprimeLinha(const REG_BANCOS_SALDO& linha)
{
  const CY anterior = linha.saldoAnterior, entradas = linha.entradas, saidas = linha.saidas, limite = linha.valor20;
  // With 100.00 before, 50.00 in and 30.00 out, 120.00 is available; a limit of 200.00 brings the
  // total to 320.00.
  const CY disponivel = anterior + entradas - saidas;
  const CY total = disponivel + limite;
  // Cells are answered by field number and not by position, which is ignored; a number without a
  // case gives no cell.
  AdicionaLinhaDeTextos([&](WORD, WORD campo) -> std::optional<CelulaTexto> {
    switch (campo) {
      case 101:
        return CelulaTexto{TituloDaConta(linha), LARGURA_TITULO};
      case 102:
        return CelulaTexto{Valor(anterior), LARGURA_VALOR};
      case 103:
        return CelulaTexto{Valor(entradas), LARGURA_VALOR};
      case 104:
        return CelulaTexto{Valor(saidas), LARGURA_VALOR};
      case 105:
        return CelulaTexto{Valor(disponivel), LARGURA_VALOR};
      case 106:
        return CelulaTexto{Valor(limite), LARGURA_VALOR};
      case 107:
        return CelulaTexto{Valor(total), LARGURA_VALOR};
      case 108:
        return CelulaTexto{Texto(TextoDoCampo(linha.nomePlano)), LARGURA_NOME};
      default:
        return std::nullopt;
    }
  });
}

CString CBancosConsolidado::TituloDaConta(const REG_BANCOS_SALDO& linha)
{
  const CString plano = Texto(TextoDoCampo(linha.chavePlano));
  CString titulo = TextoDoCampo(linha.nome).empty()
                       ? plano + " - " + Texto(TextoDoCampo(linha.nomePlano))
                       : plano + " - " + Texto(TextoDoCampo(linha.numeroConta)) + " - " +
                             Texto(TextoDoCampo(linha.nome)) + " - " + Texto(TextoDoCampo(linha.agencia));
  // With an empty chavePlano, as in a zeroed row used for the total, the text " - TOTAL:" begins
  // with the separator and becomes "TOTAL:".
  if (titulo.Find(" - ") == 0)
    titulo.Replace(" - ", "");
  return titulo;
}
