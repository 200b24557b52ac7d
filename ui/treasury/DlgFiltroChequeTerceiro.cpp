/*
 * Fills the filter's controls, proposes the last stored filter and turns the controls into a
 * filter record on OK. OnInitDialog goes from stored state to screen through CamposDoEstado and
 * MostraCampos; OnOK goes back through LeCampos and MontaFiltroCheques, then stores the new state.
 * Inicializa has to run before the dialog is shown, because OnInitDialog hands its company, user
 * and session to the bank and account fields. GetFiltro and GetOrdenacao read members that OnOK
 * alone fills, so after a cancel they still give the earlier values, at first zero.
 */
#include "ui/treasury/DlgFiltroChequeTerceiro.h"

#include <string>

#include "framework/CCodigoBarras.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "ui/treasury/BandaCheque.h"
#include "ui/treasury/DocumentoPessoa.h"

namespace {

// LeCampos passes on the position in this list, not the text: "(Todas)" is 0 and "Pago" is 9. An
// entry put in the middle would change the meaning of those after it.
constexpr const char* SITUACOES[] = {
    "(Todas)", "C. Disponível", "C. Indisponível", "1ª Apresentação", "2ª Apresentação", "Contra-Ordem",
    "Devolvido", "Em Cobrança", "Substituído", "Pago", "Pagto. Fornecedor", "Compensado",
};
constexpr const char* AGRUPAMENTOS[] = {"Banco", "CPF/CNPJ", "Cliente", "Fornecedor", "Valor", "Situação"};
constexpr const char* TIPOS_DATA[] = {"Emissão", "Vencimento"};
constexpr const char* TIPOS_PESSOA[] = {"(Todos)", "Física", "Jurídica"};
// These values are positions in TIPOS_PESSOA and must follow its order.
enum : int { TODAS_PESSOAS = 0, PESSOA_FISICA = 1, PESSOA_JURIDICA = 2 };

// One entry for each of the three band edits from IDC_BANDA on. The count 3 is repeated in
// OnInitDialog and OnKillfocusBandaMag3, and the message map uses IDC_BANDA + 2, so all of them
// change together.
constexpr int PARTES_BANDA[] = {8, 10, 12};
// Accounts of customers and of suppliers.
constexpr DWORD CARACTERISTICA_CLIENTES = 68;
constexpr DWORD CARACTERISTICA_FORNECEDORES = 136;

constexpr char TITULO_ACOMPANHAMENTO[] = "Relatórios - Tesouraria - Acompanhamento de Cheques de Terceiros";
constexpr UINT CONTROLES_AGRUPAMENTO[] = {CDlgFiltroChequeTerceiro::IDC_AGRUPAMENTO,
                                          CDlgFiltroChequeTerceiro::IDC_ROTULO_PRIMEIRO,
                                          CDlgFiltroChequeTerceiro::IDC_PRIMEIRO,
                                          CDlgFiltroChequeTerceiro::IDC_ROTULO_SEGUNDO,
                                          CDlgFiltroChequeTerceiro::IDC_SEGUNDO};

// N comes from the array itself, so a longer list needs no change here. The reset first keeps a
// second call from doubling the entries.
template <std::size_t N>
void Preenche(CComboBox& combo, const char* const (&textos)[N])
{
  combo.ResetContent();
  for (const char* texto : textos) combo.AddString(texto);
}

// GetCurSel gives -1 with nothing selected, which a plain cast to BYTE would turn into 255; the
// first entry, 0, is taken instead.
BYTE Indice(const CComboBox& combo)
{
  const int indice = combo.GetCurSel();
  return indice < 0 ? 0 : static_cast<BYTE>(indice);
}

}  // namespace

// Only the third band edit reports the loss of focus, since the band is complete once the user
// leaves it.
BEGIN_MESSAGE_MAP(CDlgFiltroChequeTerceiro, CDialog)
  ON_CBN_SELCHANGE(IDC_TIPO_PESSOA, OnSelchangeTipoPessoa)
  ON_EN_KILLFOCUS(IDC_BANDA + 2, OnKillfocusBandaMag3)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgFiltroChequeTerceiro::~CDlgFiltroChequeTerceiro() = default;

void CDlgFiltroChequeTerceiro::Inicializa(const CString& empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_dados.Inicializa(m_empresa, usuario, sessao);
  LONG segundo = 0;
  LONG resposta = 0;
  // When the user's parameters can't be read, Enter keeps its usual meaning and confirms the
  // dialog.
  if (FAILED(m_dados.LeParametrosUsuario(0, &m_enterPassaAdiante, &segundo, &resposta))) m_enterPassaAdiante = 0;
}

void CDlgFiltroChequeTerceiro::GetOrdenacao(BYTE& primeiro, BYTE& segundo) const
{
  primeiro = m_primeiroAgrupamento;
  segundo = m_segundoAgrupamento;
}

void CDlgFiltroChequeTerceiro::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SEGUNDO, m_segundo);
  DDX_Control(pDX, IDC_PRIMEIRO, m_primeiro);
  DDX_Control(pDX, IDC_FORNECEDOR, m_fornecedor);
  DDX_Control(pDX, IDC_CLIENTE, m_cliente);
  DDX_Control(pDX, IDC_TIPO_DATA, m_tipoData);
  DDX_Control(pDX, IDC_SITUACAO, m_situacao);
  DDX_Control(pDX, IDC_VALOR_FINAL, m_valorFinal);
  DDX_Control(pDX, IDC_VALOR_INICIAL, m_valorInicial);
  DDX_Control(pDX, IDC_DATA_FINAL, m_dataFinal);
  DDX_Control(pDX, IDC_DATA_INICIAL, m_dataInicial);
  DDX_Control(pDX, IDC_TIPO_PESSOA, m_tipoPessoa);
  DDX_Control(pDX, IDC_CPF_CNPJ, m_cpfCnpj);
  DDX_Control(pDX, IDC_BANCO, m_banco);
}

void CDlgFiltroChequeTerceiro::PreencheListas()
{
  Preenche(m_tipoData, TIPOS_DATA);
  Preenche(m_situacao, SITUACOES);
  Preenche(m_tipoPessoa, TIPOS_PESSOA);
  Preenche(m_primeiro, AGRUPAMENTOS);
  Preenche(m_segundo, AGRUPAMENTOS);
}

BOOL CDlgFiltroChequeTerceiro::OnInitDialog()
{
  // The base call runs DoDataExchange, which ties the members to their controls; the set-up below
  // needs those windows.
  CDialog::OnInitDialog();
  m_banco.Inicializa(m_empresa, m_usuario, m_sessao);
  m_banco.SetStatic(IDC_NOME_BANCO);
  m_cliente.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
  m_cliente.SetCaracteristica(CARACTERISTICA_CLIENTES);
  m_cliente.SetStatic(IDC_NOME_CLIENTE);
  m_fornecedor.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
  m_fornecedor.SetCaracteristica(CARACTERISTICA_FORNECEDORES);
  m_fornecedor.SetStatic(IDC_NOME_FORNECEDOR);

  // The lists come before any SetCurSel, because selecting in an empty combo has no effect.
  PreencheListas();
  m_tipoPessoa.SetCurSel(TODAS_PESSOAS);
  OnSelchangeTipoPessoa();
  m_tipoData.SetCurSel(DATA_EMISSAO);
  m_situacao.SetCurSel(0);

  m_banda = std::make_unique<CCtrlCodigoBarras>();
  m_banda->SetEditInicial(this, IDC_BANDA, 3, PARTES_BANDA);
  m_banda->SetLeiauteBarras(TIPO_CMC7, FALSE);

  m_primeiro.SetCurSel(0);
  m_segundo.SetCurSel(0);
  // Without ExibirOrdenacao these controls stay as the template has them, but OnOK still reads
  // both combos.
  if (m_exibirOrdenacao) {
    for (const UINT id : CONTROLES_AGRUPAMENTO)
      if (CWnd* controle = GetDlgItem(id)) controle->ShowWindow(SW_SHOW);
    SetWindowText(TITULO_ACOMPANHAMENTO);
  }

  // Comes last so that a stored filter replaces the defaults above; with none stored, the defaults
  // stand. The grouping levels aren't part of CamposFiltroCheques and are set apart.
  if (const std::optional<REG_ESTADO_FILTRO_CHEQUES> estado = LeEstadoFiltroCheques()) {
    MostraCampos(CamposDoEstado(*estado));
    m_primeiro.SetCurSel(estado->primeiroAgrupamento);
    m_segundo.SetCurSel(estado->segundoAgrupamento);
  }
  return TRUE;
}

void CDlgFiltroChequeTerceiro::MostraCampos(const CamposFiltroCheques& campos)
{
  m_tipoData.SetCurSel(campos.tipoData);
  m_dataInicial.SetData(campos.dataInicial);
  m_dataFinal.SetData(campos.dataFinal);
  m_valorInicial.SetValor(campos.valorInicial);
  m_valorFinal.SetValor(campos.valorFinal);
  m_banco.SetPosicao(campos.banco);
  SetDlgItemText(IDC_AGENCIA, campos.agencia.c_str());
  SetDlgItemText(IDC_NUMERO_CHEQUE, campos.numeroCheque.c_str());
  m_tipoPessoa.SetCurSel(campos.tipoPessoa);
  // Has to come between the type and the number: it prepares the document field for the person
  // type, or clears it, and would otherwise act on the text already restored.
  OnSelchangeTipoPessoa();
  if (campos.tipoPessoa != TODAS_PESSOAS) m_cpfCnpj.SetWindowText(campos.cpfCnpj.c_str());
  m_situacao.SetCurSel(campos.situacao);
  m_cliente.SetPosicao(campos.cliente);
  m_fornecedor.SetPosicao(campos.fornecedor);
}

CamposFiltroCheques CDlgFiltroChequeTerceiro::LeCampos()
{
  CamposFiltroCheques campos;
  campos.tipoData = Indice(m_tipoData);
  campos.dataInicial = m_dataInicial.GetDataComoNumero();
  campos.dataFinal = m_dataFinal.GetDataComoNumero();
  campos.valorInicial = m_valorInicial.GetValor();
  campos.valorFinal = m_valorFinal.GetValor();
  // A field with no position counts as 0, as do the customer and supplier below.
  if (!m_banco.GetPosicao(campos.banco)) campos.banco = 0;
  CString texto;
  GetDlgItemText(IDC_AGENCIA, texto);
  campos.agencia = static_cast<const char*>(texto);
  GetDlgItemText(IDC_NUMERO_CHEQUE, texto);
  campos.numeroCheque = static_cast<const char*>(texto);
  campos.tipoPessoa = Indice(m_tipoPessoa);
  if (campos.tipoPessoa != TODAS_PESSOAS) campos.cpfCnpj = static_cast<const char*>(m_cpfCnpj.GetTextoSemMascara());
  campos.situacao = Indice(m_situacao);
  if (!m_cliente.GetPosicao(campos.cliente)) campos.cliente = 0;
  if (!m_fornecedor.GetPosicao(campos.fornecedor)) campos.fornecedor = 0;
  return campos;
}

void CDlgFiltroChequeTerceiro::OnSelchangeTipoPessoa()
{
  const int tipo = m_tipoPessoa.GetCurSel();
  CWnd* const rotulo = GetDlgItem(IDC_ROTULO_CPF_CNPJ);
  const int mostra = tipo == PESSOA_FISICA || tipo == PESSOA_JURIDICA ? SW_SHOW : SW_HIDE;
  // Hiding also clears the text, so a number typed for one person type doesn't wait unseen in the
  // field.
  if (mostra == SW_SHOW) MostraDocumentoPessoa(m_cpfCnpj, rotulo, tipo == PESSOA_JURIDICA);
  else m_cpfCnpj.SetWindowText("");
  m_cpfCnpj.ShowWindow(mostra);
  if (rotulo != nullptr) rotulo->ShowWindow(mostra);
}

void CDlgFiltroChequeTerceiro::OnKillfocusBandaMag3()
{
  // The three edits are joined in order into one string, since LeBandaCheque takes the band whole.
  // If it gives no result, the fields stay untouched.
  CString digitos;
  for (UINT id = IDC_BANDA; id < IDC_BANDA + 3; ++id) {
    CString parte;
    GetDlgItemText(static_cast<int>(id), parte);
    digitos += parte;
  }
  const std::optional<PartesBandaCheque> partes = LeBandaCheque(digitos);
  if (!partes) return;
  // Only the parts found in the band are written, so a zero bank or an empty branch or number
  // doesn't erase what was typed.
  if (partes->banco != 0) m_banco.SetBanco(partes->banco);
  if (!partes->agencia.IsEmpty()) SetDlgItemText(IDC_AGENCIA, partes->agencia);
  if (!partes->numeroCheque.IsEmpty()) SetDlgItemText(IDC_NUMERO_CHEQUE, partes->numeroCheque);
}

bool CDlgFiltroChequeTerceiro::EnterPassaAdiante()
{
  // The high bit of GetKeyState tells that Enter is down now, which separates the key from a mouse
  // click on OK.
  if (m_enterPassaAdiante == 0 || (GetKeyState(VK_RETURN) & 0x8000) == 0) return false;
  CWnd* const foco = GetFocus();
  // Enter on OK or Cancel is left to the button, or the dialog could never be confirmed from the
  // keyboard in this mode.
  if (foco == nullptr || foco == GetDlgItem(IDOK) || foco == GetDlgItem(IDCANCEL)) return false;
  // The second grouping combo leads straight to OK; from other fields the focus follows the tab
  // order.
  if (foco == &m_segundo) GotoDlgCtrl(GetDlgItem(IDOK));
  else NextDlgCtrl();
  return true;
}

void CDlgFiltroChequeTerceiro::OnOK()
{
  // Enter arrives here as the default command, so it must be tested before anything is read or
  // stored.
  if (EnterPassaAdiante()) return;
  const CamposFiltroCheques campos = LeCampos();
  m_filtro = MontaFiltroCheques(campos);
  m_primeiroAgrupamento = Indice(m_primeiro);
  m_segundoAgrupamento = Indice(m_segundo);
  GravaEstadoFiltroCheques(
      MontaEstadoFiltroCheques(m_filtro, m_primeiroAgrupamento, m_segundoAgrupamento, campos.tipoPessoa));
  // The band control works on this dialog's edits, so it is released before the dialog closes;
  // OnCancel does the same.
  m_banda.reset();
  CDialog::OnOK();
}

void CDlgFiltroChequeTerceiro::OnCancel()
{
  m_banda.reset();
  CDialog::OnCancel();
}

BOOL CDlgFiltroChequeTerceiro::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
