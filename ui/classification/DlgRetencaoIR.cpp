/*
 * Computes the IRRF to withhold from a payment, after deductions, and gives the caller the base,
 * rate and value. The caller supplies the supplier, the progressive table, the month's totals and
 * the seven amounts of an earlier confirmation, then runs Executa. If those amounts are all zero
 * the dialog calculates and lets alimony and other deductions be edited, recalculating as either
 * is left; otherwise it shows the earlier amounts locked. OK gathers results, deductions and the
 * seven amounts in members. The changed supplier is not stored here but returned to the caller.
 */
#include "ui/classification/DlgRetencaoIR.h"

#include <algorithm>

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/DlgRetencaoINSS.h"
#include "ui/classification/DlgTabelaProgressiva.h"

BEGIN_MESSAGE_MAP(CDlgRetencaoIR, CDialog)
  ON_EN_KILLFOCUS(IDC_PENSAO, OnKillfocusDeducao)
  ON_EN_KILLFOCUS(IDC_OUTRAS_DEDUCOES, OnKillfocusDeducao)
  ON_BN_CLICKED(IDC_TABELA, OnTabela)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgRetencaoIR::CDlgRetencaoIR(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// The span has a fixed extent, so an array of another size is rejected at compile time.
void CDlgRetencaoIR::SetValoresIR(std::span<const CY, QUANTIDADE_VALORES_IR> valores)
{
  std::copy(valores.begin(), valores.end(), m_valoresIR);
}

void CDlgRetencaoIR::GetValoresIR(std::span<CY, QUANTIDADE_VALORES_IR> valores) const
{
  std::copy(std::begin(m_valoresIR), std::end(m_valoresIR), valores.begin());
}

// Everything is copied, so the caller's objects need not outlive this call. It has to come before
// Executa, since OnInitDialog calculates from these members.
void CDlgRetencaoIR::SetDados(const tagREG_RECPAGPS& titulo, const REG_INICIALIZA_PS& sessao, CY valorBruto,
                              CY totalPagoMes, CY irrfRetidoMes, CY inssDeduzir, const REG_REGRA_RETENCAO& regraIR,
                              const REG_REGRA_RETENCAO& regraINSS)
{
  m_titulo = titulo;
  m_sessao = sessao;
  m_valorBruto = valorBruto;
  m_totalPagoMes = totalPagoMes;
  m_irrfRetidoMes = irrfRetidoMes;
  m_inssDeduzir = inssDeduzir;
  m_regraIR = regraIR;
  m_regraINSS = regraINSS;
}

// The three amounts are zeroed before the dialog runs, so a cancel returns zeros in them, while
// *fornecedor is written only on OK and otherwise keeps the caller's contents.
INT_PTR CDlgRetencaoIR::Executa(QVCFRT* fornecedor, CY* base, CY* aliquota, CY* valor)
{
  *base = CY{};
  *aliquota = CY{};
  *valor = CY{};
  const INT_PTR resultado = DoModal();
  if (resultado == IDOK) {
    *fornecedor = m_fornecedor;
    *base = m_resultadoBase;
    *aliquota = m_resultadoAliquota;
    *valor = m_resultadoValor;
  }
  return resultado;
}

void CDlgRetencaoIR::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MES, m_mes);
  DDX_Control(pDX, IDC_TOTAL_PAGO, m_totalPago);
  DDX_Control(pDX, IDC_SERVICO_ATUAL, m_servicoAtual);
  DDX_Control(pDX, IDC_TOTAL_CEDENTE, m_totalCedente);
  DDX_Control(pDX, IDC_INSS, m_inss);
  DDX_Control(pDX, IDC_DEPENDENTES, m_dependentes);
  DDX_Control(pDX, IDC_PENSAO, m_pensao);
  DDX_Control(pDX, IDC_OUTRAS_DEDUCOES, m_outrasDeducoes);
  DDX_Control(pDX, IDC_TOTAL_DEDUCOES, m_totalDeducoes);
  DDX_Control(pDX, IDC_BASE, m_base);
  DDX_Control(pDX, IDC_TOTAL_IRRF, m_totalIRRF);
  DDX_Control(pDX, IDC_IRRF_RETIDO, m_irrfRetido);
  DDX_Control(pDX, IDC_VALOR, m_valor);
}

// There is no separate flag: one nonzero amount among the seven is taken as an earlier
// confirmation, and seven zeros as none.
bool CDlgRetencaoIR::CalculoConfirmado() const
{
  return std::any_of(std::begin(m_valoresIR), std::end(m_valoresIR), [](const CY& valor) { return valor != 0.0; });
}

BOOL CDlgRetencaoIR::OnInitDialog()
{
  CDialog::OnInitDialog();
  CQVEditValor* const campos[] = {&m_totalPago, &m_servicoAtual, &m_totalCedente, &m_inss,      &m_dependentes,
                                  &m_pensao,    &m_outrasDeducoes, &m_totalDeducoes, &m_base, &m_totalIRRF,
                                  &m_irrfRetido, &m_valor};
  m_dicas.Create(this);
  for (CQVEditValor* campo : campos) {
    campo->SetInteiros(8);
    campo->SetDecimais(2);
    m_dicas.AddTool(campo, "");
  }
  m_dicas.Activate(TRUE);
  m_mes.SetTipoData(CQVEditData::TIPO_MES_ANO);
  // The month follows the date of the event named by the income tax rule, the same date Dados
  // passes to the calculation, so heading and result refer to one period.
  m_mes.SetData(DataParaMesAno(DataDoEvento(m_titulo, m_regraIR.evento)));
  GetDlgItem(IDC_NUMERO_DEPENDENTES)->SetWindowText("");
  GetDlgItem(IDC_FORNECEDOR)->SetWindowText(TextoFornecedorRetencao(m_fornecedor));
  GetDlgItem(IDC_TITULO)->SetWindowText(TextoTituloRetencao(m_titulo, m_valorBruto));

  // On a first opening the two editable deductions come from the supplier record. They go into
  // m_campos before Calcula, which takes them from there and not from the controls.
  if (!CalculoConfirmado()) {
    m_campos.pensao = GetCampoCY(m_fornecedor, CFRT_PENSAO);
    m_campos.outrasDeducoes = GetCampoCY(m_fornecedor, CFRT_OUTRAS_DEDUCOES);
    Calcula();
    return TRUE;
  }
  // The order has to match the array in OnOK, since the amounts carry no labels: index 0 is the
  // total paid, 1 the INSS and 6 the value to withhold. A change in one array needs the same
  // change in the other.
  CQVEditValor* const guardados[QUANTIDADE_VALORES_IR] = {&m_totalPago, &m_inss,      &m_dependentes, &m_pensao,
                                                          &m_outrasDeducoes, &m_totalIRRF, &m_valor};
  for (int i = 0; i < QUANTIDADE_VALORES_IR; ++i) guardados[i]->SetValor(m_valoresIR[i]);
  // The stored amounts are for viewing: both deductions are locked and OK is disabled, so they are
  // not confirmed a second time.
  m_pensao.SetReadOnly(TRUE);
  m_outrasDeducoes.SetReadOnly(TRUE);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  return TRUE;
}

// Gathers the inputs the user cannot edit here; the number of dependants is taken from the
// supplier record and not from a field.
DadosIRRF CDlgRetencaoIR::Dados() const
{
  DadosIRRF dados;
  dados.totalPagoMes = m_totalPagoMes;
  dados.servicoAtual = m_valorBruto;
  dados.inssDeduzir = m_inssDeduzir;
  dados.irrfRetidoMes = m_irrfRetidoMes;
  dados.dependentes = NumeroDependentes(m_fornecedor);
  dados.data = DataDoEvento(m_titulo, m_regraIR.evento);
  dados.tabela = m_tabela;
  return dados;
}

void CDlgRetencaoIR::Calcula()
{
  // m_campos goes in with the two deductions and comes out with the computed fields, which is why
  // callers set the deductions first.
  CalculaIRRF(Dados(), m_regraIR, m_campos);
  MostraCampos();
}

void CDlgRetencaoIR::MostraCampos()
{
  // Pairs each edit with its computed field, so amount and formula tooltip are always updated
  // together.
  const std::pair<CQVEditValor*, const CampoCalculado*> campos[] = {
      {&m_totalPago, &m_campos.totalPago},         {&m_servicoAtual, &m_campos.servicoAtual},
      {&m_totalCedente, &m_campos.totalCedente},   {&m_inss, &m_campos.inss},
      {&m_dependentes, &m_campos.dependentes},     {&m_totalDeducoes, &m_campos.totalDeducoes},
      {&m_base, &m_campos.base},                   {&m_totalIRRF, &m_campos.totalIRRF},
      {&m_irrfRetido, &m_campos.irrfRetido},       {&m_valor, &m_campos.valorReter},
  };
  for (const auto& [campo, calculado] : campos) {
    campo->SetValor(calculado->valor);
    m_dicas.UpdateTipText(calculado->dica, campo);
  }
  // The two deductions are plain amounts without a formula, so they are shown apart from the pairs
  // and their tooltips stay empty.
  m_pensao.SetValor(m_campos.pensao);
  m_outrasDeducoes.SetValor(m_campos.outrasDeducoes);
  GetDlgItem(IDC_NUMERO_DEPENDENTES)->SetWindowText(m_campos.numeroDependentes);
}

void CDlgRetencaoIR::OnKillfocusDeducao()
{
  // With restored amounts on screen a recalculation would overwrite them, and merely tabbing
  // through the locked fields would be enough to cause it.
  if (CalculoConfirmado()) return;
  m_campos.pensao = m_pensao.GetValor();
  m_campos.outrasDeducoes = m_outrasDeducoes.GetValor();
  Calcula();
}

void CDlgRetencaoIR::OnTabela()
{
  CDlgTabelaProgressiva tabela(this);
  tabela.MostraTabela(m_sessao);
}

CString CDlgRetencaoIR::GetDica(UINT id)
{
  CString texto;
  m_dicas.GetText(texto, GetDlgItem(static_cast<int>(id)));
  return texto;
}

void CDlgRetencaoIR::OnOK()
{
  m_resultadoBase = m_base.GetValor();
  // The rate returned is that of the bracket in which the displayed base falls; when no bracket
  // matches, it is zero.
  const REG_FAIXA_IRRF* const faixa = BuscaFaixaPorValor(m_tabela, m_resultadoBase);
  m_resultadoAliquota = faixa != nullptr ? faixa->aliquota : CY{};
  m_resultadoValor = m_valor.GetValor();
  // This changes only the dialog's copy of the supplier. The caller compares it with its own
  // record and stores it if the deductions differ.
  SetCampoCY(m_fornecedor, CFRT_PENSAO, m_pensao.GetValor());
  SetCampoCY(m_fornecedor, CFRT_OUTRAS_DEDUCOES, m_outrasDeducoes.GetValor());
  CQVEditValor* const campos[QUANTIDADE_VALORES_IR] = {&m_totalPago, &m_inss,      &m_dependentes, &m_pensao,
                                                       &m_outrasDeducoes, &m_totalIRRF, &m_valor};
  // Once the caller has read these with GetValoresIR and passes them to the next dialog, a nonzero
  // one among them makes that dialog open locked.
  for (int i = 0; i < QUANTIDADE_VALORES_IR; ++i) m_valoresIR[i] = campos[i]->GetValor();
  EndDialog(IDOK);
}

BOOL CDlgRetencaoIR::PreTranslateMessage(MSG* msg)
{
  // Relayed before normal handling so that the tooltip control sees the mouse messages meant for
  // the edits.
  m_dicas.RelayEvent(msg);
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgRetencaoIR::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
