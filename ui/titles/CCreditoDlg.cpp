/*
 * Shows a customer's credits in a period, with their totals, and prints them. Leaving the customer
 * field posts a message whose handler calls Carrega; this checks dates, customer and server in
 * turn, reads the credits into m_creditos and refreshes the grid and totals from there. Inicializa
 * must run before DoModal, because OnInitDialog passes the stored session on to the customer
 * field.
 */
#include "ui/titles/CCreditoDlg.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "ferulon/ImpressaoGrade.h"
#include "ferulon/InicializaFerulon.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/DataHoraAtual.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "mfc/AfxMensagem.h"
#include "mfc/CDataExchange.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "ui/titles/CCreditoGrid.h"

BEGIN_MESSAGE_MAP(CCreditoDlg, CDialog)
  ON_EN_KILLFOCUS(IDC_CLIENTE, OnKillFocusEdCliente)
  ON_MESSAGE(WM_CARREGA_CREDITOS, OnCarregaCreditos)
  ON_BN_CLICKED(IDC_IMPRIMIR, OnBtnImprimir)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CCreditoDlg::CCreditoDlg(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CCreditoDlg::~CCreditoDlg() = default;

// The session is stored before the server is created, so the dialog can still open when creation
// fails; m_recPag then stays null, which Carrega tests. The first failing result is returned.
HRESULT CCreditoDlg::Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_razaoSocial = razaoSocial;
  if (const HRESULT criado = m_recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
      FAILED(criado))
    return criado;
  const BstrPtr bstrEmpresa(ConverteParaBSTR(m_empresa));
  return m_recPag->Inicializa(bstrEmpresa.get(), m_usuario, m_sessao);
}

void CCreditoDlg::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CLIENTE, m_cliente);
  DDX_Control(pDX, IDC_DATA_FINAL, m_dataFinal);
  DDX_Control(pDX, IDC_DATA_INICIAL, m_dataInicial);
}

BOOL CCreditoDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  // PostNcDestroy drops the grid with its window, so a new opening builds and subclasses a fresh
  // one.
  if (m_grid == nullptr) {
    m_grid = std::make_unique<CCreditoGrid>(m_creditos);
    m_grid->SubclassDlgItem(IDC_GRID, this);
    m_grid->Initialize();
  }
  m_cliente.Inicializa(m_empresa, m_usuario, m_sessao, PLANO_CONTABIL);
  m_cliente.SetCaracteristica(CARACTERISTICA_CLIENTE);
  m_cliente.SetStatic(IDC_NOME_CLIENTE);
  // Today as the system sees it: the machine-wide date shift counts.
  m_dataFinal.SetData(GetDataAtualComoNumero(FALSE));
  // Fills the total fields from m_creditos before any customer has been chosen.
  MostraTotais();
  return TRUE;
}

void CCreditoDlg::PostNcDestroy()
{
  m_grid.reset();
  CDialog::PostNcDestroy();
}

// Posted, not called directly: Carrega may show message boxes and move the focus, which must not
// happen while Windows is still changing it.
void CCreditoDlg::OnKillFocusEdCliente() { PostMessage(WM_CARREGA_CREDITOS); }

LRESULT CCreditoDlg::OnCarregaCreditos(WPARAM, LPARAM)
{
  Carrega();
  return 0;
}

// A blank date passes; text that does not convert to a date, which reads as 0, is refused. The
// start date is tested first and only the first bad field is reported, with the focus put back on
// it.
bool CCreditoDlg::DatasValidas()
{
  const struct {
    CQVEditData& campo;
    const char* aviso;
  } datas[] = {{m_dataInicial, TEXTO_DATA_INICIAL_INVALIDA}, {m_dataFinal, TEXTO_DATA_FINAL_INVALIDA}};
  for (const auto& data : datas) {
    CString texto;
    data.campo.GetWindowText(texto);
    texto.TrimLeft();
    texto.TrimRight();
    if (texto.IsEmpty() || data.campo.GetDataComoNumero() != 0) continue;
    AfxMessageBox(data.aviso, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(&data.campo);
    return false;
  }
  return true;
}

void CCreditoDlg::Carrega()
{
  if (!DatasValidas()) return;
  const WORD inicial = m_dataInicial.GetDataComoNumero();
  const WORD final = m_dataFinal.GetDataComoNumero();
  // Equal dates pass, giving a period of one day.
  if (final < inicial) {
    AfxMessageBox(TEXTO_PERIODO_INVERTIDO, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(&m_dataFinal);
    return;
  }
  LONG cliente = 0;
  // Without a customer nothing is read, and the rows and totals already shown stay.
  if (!m_cliente.GetPosicao(cliente)) return;
  if (m_recPag == nullptr) {
    AfxMessageBox(TEXTO_SEM_SERVIDOR, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<REG_CREDITO_PS> linhas = LeCreditos(cliente, inicial, final);
  // The credits are replaced before the grid is touched, since the grid was built over m_creditos;
  // the row count must match the new list before the redraw.
  m_creditos.SetCreditos(static_cast<LONG>(linhas.size()), linhas.data());
  m_grid->ResetOrdem();
  m_grid->SetRowCount(static_cast<ROWCOL>(linhas.size()));
  m_grid->Redraw();
  MostraTotais();
}

void CCreditoDlg::MostraTotais()
{
  // The totals come from m_creditos, so this must run after SetCreditos to match the rows shown.
  SetDlgItemText(IDC_CREDITO_TOTAL, FormataValor(m_creditos.GetCreditoTotal()));
  SetDlgItemText(IDC_CREDITO_UTILIZADO, FormataValor(m_creditos.GetCreditoUtilizado()));
  SetDlgItemText(IDC_SALDO, FormataValor(m_creditos.GetSaldo()));
}

void CCreditoDlg::OnBtnImprimir()
{
  LONG cliente = 0;
  if (!m_cliente.GetPosicao(cliente)) return;
  const _RegContaPS conta = m_cliente.GetConta();
  CMapStringToString cabecalhos(10);
  // The name field may be full with no terminating zero, so strnlen stops at its size.
  cabecalhos.SetAt(CABECALHO_TITULO, CString(TITULO_IMPRESSAO) +
                                         CString(conta.nome, static_cast<int>(strnlen(conta.nome, sizeof conta.nome))));
  cabecalhos.SetAt(CABECALHO_RAZAO_SOCIAL, m_razaoSocial);
  m_grid->Imprimir(cabecalhos);
}

BOOL CCreditoDlg::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  // TRUE tells Windows that the help request has been handled.
  return TRUE;
}

// The dialog opens even when the server could not be created; the user then gets the warning from
// Carrega on the first load. Returns what DoModal returned, the button that closed the dialog.
extern "C" int ZRConsultaCreditoDlg(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial)
{
  CCreditoDlg dlg;
  dlg.Inicializa(empresa, usuario, sessao, razaoSocial);
  return static_cast<int>(dlg.DoModal());
}
