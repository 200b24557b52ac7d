/*
 * Runs a query window over one person's advances. Leaving the account field posts a message whose
 * handler calls Consulta, which gathers rows in m_linhas, drops those of advances outside the
 * period, and then fills the totals and the grid. The reading methods append to m_linhas, and the
 * grid and the report take their rows from it. Inicializa must come before the window opens;
 * OnInitDialog then prepares the fields, the grid and the anchors before restoring the window
 * placement that OnCancel saved in the profile.
 */
#include "ui/titles/DlgConsultaAdiantamento.h"

#include <cstring>
#include <memory>

#include "ferulon/InicializaFerulon.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "mfc/PosicaoJanela.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/CGridConsultaAdiantamento.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// The account flags of each kind of person, for the account field.
constexpr DWORD CARACTERISTICAS[] = {4, 8, 32};
// Anchors: stretch both ways, follow the bottom and right edges, follow the right edge.
constexpr DWORD ANCORA_GRADE = 15;
constexpr DWORD ANCORA_CANTO = 12;
constexpr DWORD ANCORA_DIREITA = 8;
constexpr UINT TOTAIS[] = {2512, 2513, 2514, 2515, 2516, 2517, 2518, 2519, 2520};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgConsultaAdiantamento, CDialog)
  ON_BN_CLICKED(IDC_CLIENTE, OnCliente)
  ON_BN_CLICKED(IDC_FORNECEDOR, OnFornecedor)
  ON_BN_CLICKED(IDC_REPRESENTANTE, OnRepresentante)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_EN_KILLFOCUS(IDC_CONTA, OnKillfocusConsulta)
  ON_MESSAGE(WM_CONSULTA_ADIANTAMENTOS, OnConsulta)
  ON_BN_CLICKED(IDC_IMPRIMIR, OnImprimir)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

// The icon comes from the library's own resources, whichever module is the
// host's current one.
CDlgConsultaAdiantamento::CDlgConsultaAdiantamento(CWnd* pai)
    : CDialog(IDD, pai), m_icone(LoadIcon(ModuloDeRecursos("Calvimo.dll"), IDI_CONSULTA_ADIANTAMENTO))
{
  InicializaFerulon();
}

CDlgConsultaAdiantamento::~CDlgConsultaAdiantamento() = default;

void CDlgConsultaAdiantamento::Inicializa(CString empresa, WORD usuario, LONG sessao, int opcao)
{
  // Kept as members because OnInitDialog hands them to the account field later, and the error
  // reports and the print use them too.
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_opcao = opcao;
  m_holder.Inicializa(m_empresa, m_usuario, m_sessao);
  m_holder.SetPonteiroRecPag(nullptr);
  m_holder.SetPonteiroTesouraria(nullptr);
  m_dados.Inicializa(m_empresa, m_usuario, m_sessao);
}

void CDlgConsultaAdiantamento::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Control(pDX, IDC_DATA_INICIAL, m_dataInicial);
  DDX_Control(pDX, IDC_DATA_FINAL, m_dataFinal);
}

BOOL CDlgConsultaAdiantamento::OnInitDialog()
{
  CDialog::OnInitDialog();
  SetIcon(m_icone, FALSE);
  // PostNcDestroy drops the grid with its window, so a second DoModal on the same object builds
  // and subclasses a new one here.
  if (m_grid == nullptr) {
    m_grid = std::make_unique<CGridConsultaAdiantamento>();
    m_grid->SubclassDlgItem(IDC_GRID, this);
    m_grid->m_pDlg = this;
    m_grid->Initialize();
    m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA, 0);
  }
  m_conta.Inicializa(m_empresa, m_usuario, m_sessao, PLANO_CONTABIL);
  m_conta.SetTipoConta("AS");
  m_conta.SetStatic(IDC_NOME_CONTA);
  m_dataInicial.SetFormato(0);
  m_dataFinal.SetFormato(0);
  CheckRadioButton(IDC_CLIENTE, IDC_REPRESENTANTE, IDC_CLIENTE);
  // CheckRadioButton only sets the marks and sends no click, so the handler is called directly. It
  // moves m_tipoPessoa from its initial -1 to the customer's kind and sets the account field to
  // match.
  OnCliente();
  GetDlgItem(IDC_IMPRIMIR)->EnableWindow(FALSE);

  m_ancoras.SetJanela(this);
  m_ancoras.AdicionaControle(IDC_GRID, ANCORA_GRADE);
  m_ancoras.AdicionaControle(IDCANCEL, ANCORA_CANTO);
  m_ancoras.AdicionaControle(IDC_IMPRIMIR, ANCORA_CANTO);
  for (const UINT id : TOTAIS) m_ancoras.AdicionaControle(static_cast<int>(id), ANCORA_DIREITA);
  // Comes after the anchors are registered, because restoring the placement can resize the window
  // and then repositions the anchored controls.
  LeRegistry();
  return TRUE;
}

void CDlgConsultaAdiantamento::OnCliente() { MudaTipoPessoa(PESSOA_CLIENTE); }
void CDlgConsultaAdiantamento::OnFornecedor() { MudaTipoPessoa(PESSOA_FORNECEDOR); }
void CDlgConsultaAdiantamento::OnRepresentante() { MudaTipoPessoa(PESSOA_REPRESENTANTE); }

void CDlgConsultaAdiantamento::MudaTipoPessoa(TipoPessoa tipo)
{
  m_tipoPessoa = tipo;
  // The account chosen for the former kind of person is dropped before the field takes the new
  // kind's flag: 4 for a customer, 8 for a supplier, 32 for a representative.
  m_conta.SetPosicao(0);
  m_conta.SetCaracteristica(CARACTERISTICAS[tipo]);
}

void CDlgConsultaAdiantamento::OnSize(UINT tipo, int largura, int altura)
{
  CDialog::OnSize(tipo, largura, altura);
  m_ancoras.ReposicionaControles();
}

void CDlgConsultaAdiantamento::OnGetMinMaxInfo(MINMAXINFO* limites)
{
  // The limits are for the whole window, borders and caption included, not for its client area.
  limites->ptMinTrackSize = POINT{LARGURA_MINIMA, ALTURA_MINIMA};
  CDialog::OnGetMinMaxInfo(limites);
}

// The date fields have no such handler: a changed period takes effect the next time the account
// field is left.
void CDlgConsultaAdiantamento::OnKillfocusConsulta() { PostMessage(WM_CONSULTA_ADIANTAMENTOS); }

LRESULT CDlgConsultaAdiantamento::OnConsulta(WPARAM, LPARAM)
{
  Consulta();
  return 0;
}

void CDlgConsultaAdiantamento::Consulta()
{
  // The display is emptied and printing disabled before anything is read, so the early returns
  // below leave no results of an earlier query on screen.
  for (const UINT id : {IDC_TOTAL_LANCADOS, IDC_TOTAL_BAIXADOS, IDC_TOTAL_ESTORNADOS, IDC_SALDO})
    SetDlgItemText(static_cast<int>(id), "");
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA, 0);
  GetDlgItem(IDC_IMPRIMIR)->EnableWindow(FALSE);
  LONG posicao = 0;
  if (!m_conta.GetPosicao(posicao) || posicao == 0) return;

  m_linhas.clear();
  const WORD inicial = m_dataInicial.GetDataComoNumero();
  const WORD final = m_dataFinal.GetDataComoNumero();
  Totais totais;
  const std::vector<tagREG_TESOURARIAPS> lancamentos = LeLancamentos(posicao);
  // Each advance has its row and an empty one at least: the list is made
  // once in place, not grown and copied row by row.
  m_linhas.reserve(2 * lancamentos.size());
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos) {
    // Marks where this advance's rows begin, since its period test is complete only after its
    // settlements are read. With 6 rows listed and an advance that adds 3 but falls outside the
    // period, rows 6 to 8 are erased and its totals are not added.
    const std::size_t antes = m_linhas.size();
    const Adiantamento adiantamento = LeAdiantamento(lancamento, inicial, final);
    if (!adiantamento.noPeriodo) {
      m_linhas.erase(m_linhas.begin() + static_cast<std::ptrdiff_t>(antes), m_linhas.end());
      continue;
    }
    m_linhas.emplace_back();
    totais.lancados.int64 += adiantamento.totais.lancados.int64;
    totais.baixados.int64 += adiantamento.totais.baixados.int64;
    totais.estornados.int64 += adiantamento.totais.estornados.int64;
  }
  if (m_linhas.empty()) return;
  MostraTotais(totais);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, GetQuantidadeLinhas());
  GetDlgItem(IDC_IMPRIMIR)->EnableWindow(TRUE);
}

void CDlgConsultaAdiantamento::MostraTotais(const Totais& totais)
{
  // CY holds ten-thousandths in an integer, so the subtraction is exact. Launched 1000.00, settled
  // 300.00 and reversed 200.00 give 10000000 - 3000000 - 2000000 = 5000000, a balance of 500.00.
  const CY saldo = CyDe(totais.lancados.int64 - totais.baixados.int64 - totais.estornados.int64);
  SetDlgItemText(IDC_TOTAL_LANCADOS, FormataValorDecimais(totais.lancados, 2));
  SetDlgItemText(IDC_TOTAL_BAIXADOS, FormataValorDecimais(totais.baixados, 2));
  SetDlgItemText(IDC_TOTAL_ESTORNADOS, FormataValorDecimais(totais.estornados, 2));
  SetDlgItemText(IDC_SALDO, FormataValorDecimais(saldo, 2));
}

// The line number comes from the caller, so that the report points at the failed read and not at
// this helper.
void CDlgConsultaAdiantamento::Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const
{
  QVTrataErro2(resultado, erro, severidade, m_empresa, FONTE, linha, __DATE__ " " __TIME__);
}

BOOL CDlgConsultaAdiantamento::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

void CDlgConsultaAdiantamento::GravaRegistry()
{
  WINDOWPLACEMENT lugar{};
  // GetWindowPlacement requires the length to be filled in beforehand.
  lugar.length = sizeof lugar;
  if (!GetWindowPlacement(&lugar)) return;
  AfxGetApp()->WriteProfileBinary(SECAO_PERFIL, VALOR_JANELA, reinterpret_cast<const BYTE*>(&lugar), sizeof lugar);
}

void CDlgConsultaAdiantamento::LeRegistry()
{
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  if (!AfxGetApp()->GetProfileBinary(SECAO_PERFIL, VALOR_JANELA, &dados, &tamanho)) return;
  // Takes ownership of the buffer, which GetProfileBinary allocated with new[], so that the size
  // test below can return without leaking it.
  const std::unique_ptr<BYTE[]> posse(dados);
  // A value of another size is no placement.
  if (tamanho != sizeof(WINDOWPLACEMENT)) return;
  WINDOWPLACEMENT lugar{};
  std::memcpy(&lugar, dados, sizeof lugar);
  SetWindowPlacement(&lugar);
  m_ancoras.ReposicionaControles();
}

void CDlgConsultaAdiantamento::OnCancel()
{
  // The placement is read while the window still exists, before the base class ends the dialog.
  GravaRegistry();
  CDialog::OnCancel();
}

void CDlgConsultaAdiantamento::PostNcDestroy()
{
  // The grid object is subclassed onto a control of this window, so it is released only once the
  // window is gone.
  m_grid.reset();
  CDialog::PostNcDestroy();
}
