/*
 * Builds the list of accounts that will receive the copies and returns their codes as text.
 * SetDados must come before the window is created, because OnInitDialog hands its values to the
 * account picker and the register reader. OnAdicionar sends a plain account straight to
 * IncluiConta, or expands a grouping one into its subordinates and sends those that qualify. Each
 * row keeps its code as item data, so GetLista needs only the rows themselves, whatever has been
 * removed in between.
 */
#include "ui/titles/DlgDadosSacado.h"

#include <string>

#include "servers/interfaces/QVCFRT.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "pelmora/QVTrataErro.h"
#include "servers/store/TextoCampo.h"
#include "ui/titles/DlgDuplicar.h"

namespace {

constexpr DWORD SEVERIDADE_CONTA = 1;
constexpr DWORD SEVERIDADE_CFRT = 16;
// Accounts of customers (bits of the flags at 164 + i) and of suppliers.
constexpr DWORD CARACTERISTICA_CLIENTES = 68;
// 68 is 4 + 64 and 136 is 8 + 128, so the two masks share no bit.
constexpr DWORD CARACTERISTICA_FORNECEDORES = 136;
constexpr const char* TIPOS_CONTA = "TAS";
// The flags that make a subordinate account a customer's or a supplier's.
constexpr int FLAGS_PESSOA[] = {FLAG_CONTA_CLIENTE, FLAG_CONTA_FORNECEDOR, FLAG_CONTA_CLIENTE_PAR, FLAG_CONTA_FORNECEDOR_PAR};

constexpr int LARGURA_CODIGO = 60;
constexpr int LARGURA_DESCRICAO = 250;

bool ContaDePessoa(const _RegContaPS& conta)
{
  // One flag set to 'S' is enough, whether for a customer or a supplier.
  for (const int flag : FLAGS_PESSOA)
    if (conta.flags[flag] == 'S') return true;
  return false;
}

// Titles carry the register code of the account's customer/supplier, or
// the account's number when it has none.
LONG CodigoDaConta(const _RegContaPS& conta) { return conta.codigoCadastro != 0 ? conta.codigoCadastro : conta.numero; }

bool Agrupadora(const CString& tipo) { return tipo == "T" || tipo == "G"; }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDadosSacado, CDialog)
  ON_BN_CLICKED(IDC_ADICIONAR, OnAdicionar)
  ON_NOTIFY(LVN_KEYDOWN, IDC_LISTA, OnKeydownLista)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CDlgDadosSacado::SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipo = tipo;
}

void CDlgDadosSacado::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Control(pDX, IDC_LISTA, m_lista);
}

BOOL CDlgDadosSacado::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_lista.InsertColumn(0, "Código", LVCFMT_CENTER, LARGURA_CODIGO);
  m_lista.InsertColumn(1, "Descrição", LVCFMT_LEFT, LARGURA_DESCRICAO);
  m_conta.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
  // Any other type gets no characteristic filter and keeps the label of the dialog template.
  if (m_tipo == CDlgDuplicar::TIPO_PAGAR) {
    m_conta.SetCaracteristica(CARACTERISTICA_FORNECEDORES);
    SetDlgItemText(IDC_ROTULO_CONTA, "Cedente");
  } else if (m_tipo == CDlgDuplicar::TIPO_RECEBER) {
    m_conta.SetCaracteristica(CARACTERISTICA_CLIENTES);
    SetDlgItemText(IDC_ROTULO_CONTA, "Sacado");
  }
  m_conta.SetTipoConta(TIPOS_CONTA);
  m_dados.Inicializa(m_empresa, m_usuario, m_sessao);
  // IncluiConta reports a failed read itself through QVTrataErro2.
  m_dados.SetMostraErro(FALSE);
  return TRUE;
}

bool CDlgDadosSacado::IncluiConta(const _RegContaPS& conta)
{
  // Returns true only when a row was added. Totalling accounts and those whose register has
  // situation 'I' are refused without a message; a read that does not give S_OK is reported.
  if (conta.tipo == CONTA_TOTALIZADORA) return false;
  QVCFRT pessoa{};
  const HRESULT resultado = m_dados.LeCFRT(static_cast<DWORD>(conta.numero), &pessoa);
  if (resultado != S_OK) {
    QVTrataErro2(resultado, ERRO_LEITURA_CFRT, SEVERIDADE_CFRT, m_empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
    return false;
  }
  if (pessoa.situacao == 'I') return false;
  // Each row goes in at the top, so the list, and GetLista with it, runs from the last account
  // added to the first. The std::string supplies the terminated text that the control needs.
  const int linha = m_lista.InsertItem(0, std::string(TextoDoCampo(conta.chave)).c_str());
  m_lista.SetItemText(linha, 1, std::string(TextoDoCampo(conta.nome)).c_str());
  // The register was read by account number, but the row carries the code from CodigoDaConta,
  // which may differ.
  m_lista.SetItemData(linha, static_cast<DWORD>(CodigoDaConta(conta)));
  return true;
}

void CDlgDadosSacado::OnAdicionar()
{
  if (m_conta.GetIndcon() == 0) return;
  // A local copy, because SetPosicao(0) changes the picker while the loop still compares against
  // the chosen number.
  const _RegContaPS escolhida = m_conta.GetConta();
  if (escolhida.numero == 0) {
    QVTrataErro2(E_FAIL, ERRO_LEITURA_CONTA, SEVERIDADE_CONTA, m_empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
    return;
  }
  // A directly chosen account is not tested with ContaDePessoa; that test is for subordinates,
  // which the user did not pick one by one.
  if (!Agrupadora(m_conta.GetTipo())) {
    if (IncluiConta(escolhida)) m_conta.SetPosicao(0);
    return;
  }
  for (const _RegContaPS& subordinada : m_conta.GetArraySubordinadas()) {
    if (subordinada.tipo == CONTA_TOTALIZADORA || !ContaDePessoa(subordinada)) continue;
    if (subordinada.numero == escolhida.numero) continue;
    // The picker is reset once something has been added; if no account was accepted, it keeps the
    // choice.
    if (IncluiConta(subordinada)) m_conta.SetPosicao(0);
  }
}

void CDlgDadosSacado::GetLista(CString& lista) const
{
  lista.Empty();
  for (int linha = 0; linha < m_lista.GetItemCount(); ++linha) {
    CString codigo;
    // Every code is followed by a bar, the last one included: rows with 15 and 8 give "15|8|", and
    // an empty list gives empty text.
    codigo.Format("%lu|", static_cast<unsigned long>(m_lista.GetItemData(linha)));
    lista += codigo;
  }
}

void CDlgDadosSacado::RemoveSelecionada()
{
  const int linha = m_lista.GetNextItem(-1, LVNI_SELECTED);
  if (linha < 0) return;
  m_lista.DeleteItem(linha);
  const int quantas = m_lista.GetItemCount();
  if (quantas == 0) return;
  // Selects the row that moved into the gap, or the new last one, so Delete can be pressed
  // repeatedly. Removing row 1 of four selects the new row 1; removing row 3 leaves three rows and
  // selects row 2.
  const int proxima = linha < quantas ? linha : quantas - 1;
  m_lista.SetItemState(proxima, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CDlgDadosSacado::OnKeydownLista(NMHDR* aviso, LRESULT* resultado)
{
  if (reinterpret_cast<const NMLVKEYDOWN*>(aviso)->wVKey == VK_DELETE) RemoveSelecionada();
  *resultado = 0;
}

void CDlgDadosSacado::OnOK()
{
  // Enter on this page confirms the whole dialog through its owner, instead of ending the page
  // alone.
  if (m_dono != nullptr) m_dono->SendMessage(WM_COMMAND, IDOK);
}

void CDlgDadosSacado::OnCancel()
{
  if (m_dono != nullptr) m_dono->SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CDlgDadosSacado::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
