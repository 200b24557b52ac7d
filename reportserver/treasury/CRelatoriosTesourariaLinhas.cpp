// The heading, total and summary lines of the treasury statements: built
// on the registered fields, the label in the layout's key field.
#include "reportserver/treasury/CRelatoriosTesouraria.h"

#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/treasury/CamposExtratoTesouraria.h"

namespace {

constexpr BYTE LINHA_SEPARADORA = 100;
constexpr BYTE ANTES_DO_CABECALHO = 250;
constexpr BYTE DEPOIS_DO_CABECALHO = 251;
// The literal is split because the C of CONTA is itself a hex digit: written as one string, the
// escape would run on into the label.
constexpr char ROTULO_CONTA[] = "\xF2" "CONTA: ";
constexpr char ROTULO_SALDO_ANTERIOR[] = "\xF1" "SALDO ANTERIOR: ";
constexpr char ROTULO_TOTAL[] = "\xF1" "TOTAL";
constexpr char ROTULO_TOTAL_CONTA[] = "\xF0" "TOTAL DA CONTA";
constexpr char ROTULO_TOTAL_GERAL[] = "\xF1" "TOTAL GERAL";

CString Decimais(CY valor) { return FormataValorDecimais(valor, 2); }

}  // namespace

HRESULT CRelatoriosTesouraria::ImprimeCabecalhoConta(const ContaExtrato& conta, Figuras& figuras)
{
  const _RegContaPS* plano = nullptr;
  // A failed lookup leaves before any line is added. A success code may still leave plano null,
  // and the title then goes without the key.
  if (const HRESULT hr = PlanoDaConta(conta.codigo, plano); FAILED(hr))
    return hr;
  CString titulo = CString(ROTULO_CONTA) + (plano != nullptr ? TextoCampo(plano->chave) : CString());
  if (!conta.nomeBanco.IsEmpty())
    titulo += " - " + conta.numeroConta + " - " + conta.nomeBanco + " - " + conta.agencia;
  else
    titulo += " - " + conta.descricao;
  const CString rotulo(ROTULO_SALDO_ANTERIOR);
  const CString saldo = Decimais(conta.saldoInicial);

  m_pMontaRelatorio->AdicionaLinhaEspecial(ANTES_DO_CABECALHO);
  ComecaLinha();
  SetCampo(m_campoChave, &titulo);
  MontaLinha(false);
  TerminaLinha();
  ComecaLinha();
  SetCampo(m_campoChave, &rotulo);
  SetCampo(121, &saldo);
  MontaLinha(false);
  TerminaLinha();
  m_pMontaRelatorio->AdicionaLinhaEspecial(DEPOIS_DO_CABECALHO);
  figuras.saldo = conta.saldoInicial;
  figuras.disponivel = conta.saldoInicial + conta.limite;
  return S_OK;
}

// Shared by the group, account and report totals. Fields 110, 111, 112 and 121 are set on each
// call; the available and previous balances (125, 123, 128) need saldos, and a null pointer leaves
// them unset.
void CRelatoriosTesouraria::ImprimeTotal(const char* rotulo, const Somas& somas, CY saldo, const Figuras* saldos)
{
  const CString texto(rotulo);
  const CString valor = Decimais(somas.valor);
  const CString final = Decimais(saldo);
  const CString creditos = Decimais(somas.creditos);
  const CString debitos = Decimais(somas.debitos);
  ComecaLinha();
  SetCampo(m_campoChave, &texto);
  SetCampo(110, &valor);
  SetCampo(121, &final);
  if (saldos != nullptr) {
    const CString disponivel = Decimais(saldos->disponivel);
    const CString anterior = Decimais(saldos->saldoAnterior);
    const CString disponivelAnterior = Decimais(saldos->disponivelAnterior);
    SetCampo(125, &disponivel);
    SetCampo(123, &anterior);
    SetCampo(128, &disponivelAnterior);
  }
  SetCampo(111, &creditos);
  SetCampo(112, &debitos);
  MontaLinha(false);
  TerminaLinha();
}

DWORD CRelatoriosTesouraria::ChaveDoGrupo(const tagREG_TESOURARIAPS& lancamento) const
{
  switch (m_regVEDROLPS.cIncideCPMF) {
    case 1: return lancamento.dataDisponibilidade;
    case 2: return lancamento.formaPagto;
    case 3: return lancamento.transacao;
    // Without a grouping choice all entries share key 0, so the key does not change from one entry
    // to the next.
    default: return 0;
  }
}

// Closes the running group when the key changes. The entry that brings the new key must be added
// to the sums after this call, or its amount would be printed in the old group's total and then
// wiped. For keys 3, 3, 5 the third call closes group 3.
void CRelatoriosTesouraria::MudaGrupo(DWORD chave, Figuras& figuras)
{
  if (chave == figuras.grupoAnterior)
    return;
  figuras.grupoAnterior = chave;
  if (m_regVEDROLPS.cListarApenasClassificacao != 0) {
    ImprimeTotal(ROTULO_TOTAL, figuras.grupo, figuras.saldo, &figuras);
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  }
  // The sums restart at each key change, even when the group total is not printed.
  figuras.grupo = Somas{};
}

// MudaGrupo prints a group only when another key follows, so the account's last group is printed
// here, ahead of the account total. An account without a printed heading is skipped whole.
void CRelatoriosTesouraria::FechaConta(Figuras& figuras)
{
  if (!figuras.contaImpressa)
    return;
  if (m_regVEDROLPS.cListarApenasClassificacao != 0)
    ImprimeTotal(ROTULO_TOTAL, figuras.grupo, figuras.saldo, &figuras);
  figuras.grupo.valor = CY{};
  ImprimeTotal(ROTULO_TOTAL_CONTA, figuras.conta, figuras.saldo, &figuras);
  // Collects the closing balances for the report total in ImprimeRodape: accounts closing at
  // 300.00 and -50.00 give 250.00.
  figuras.somaSaldosFinais += figuras.saldo;
  figuras.conta.valor = CY{};
}

void CRelatoriosTesouraria::ImprimeRodape(const Figuras& figuras, BYTE anteriores)
{
  m_pMontaRelatorio->AdicionaLinhaEspecial(ANTES_DO_CABECALHO);
  // The report keeps no report-wide available or previous balance: those
  // columns stay empty rather than repeat the last account's.
  ImprimeTotal(ROTULO_TOTAL_GERAL, figuras.geral, figuras.somaSaldosFinais, nullptr);
  m_pMontaRelatorio->AdicionaLinhaEspecial(DEPOIS_DO_CABECALHO);
  if (anteriores != 0)
    m_pMontaRelatorio->AdicionaLinhaPaginaFinal(AVISO_ANTERIORES);
}

// Builds the line cell by cell in the layout's column order, without the registered fields the
// other lines use. Each chosen field gets a cell, even an empty one, so the columns stay aligned.
void CRelatoriosTesouraria::ImprimeLinhaResumo(const ItemResumo& item, CY delta, const Figuras& figuras)
{
  const CY zero{};
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    CString texto;
    // This width and type serve the amount columns; the text column and the default case replace
    // them.
    WORD largura = 20;
    WORD detalhe = DETALHE_VALOR;
    switch (campo) {
      case 110: texto = Decimais(delta); break;
      // Credits and debits show only when above zero, while the delta and the balances are
      // formatted whatever their value.
      case 111: if (item.creditos > zero) texto = FormataValor(item.creditos); break;
      case 112: if (item.debitos > zero) texto = FormataValor(item.debitos); break;
      case 121: texto = Decimais(figuras.saldo); break;
      case 123: texto = Decimais(figuras.saldoAnterior); break;
      case 122:
        texto = item.forma != 0 ? GetNomeFormaPagamento(item.forma) : CString();
        largura = 100;
        detalhe = DETALHE_TEXTO;
        break;
      default: {
        REG_CAMPO_RELATORIO* declarado = nullptr;
        const bool existe = ProcuraCampo(campo, &declarado);
        // A column with no summary value keeps its declared width and type; an undeclared field
        // falls back to a text cell of width 1.
        largura = existe ? declarado->wTamanho : WORD{1};
        detalhe = existe ? declarado->wTipo : WORD{DETALHE_TEXTO};
        break;
      }
    }
    AdicionaCelula(campo, texto, CampoLinhaExtrato{largura, detalhe});
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}
