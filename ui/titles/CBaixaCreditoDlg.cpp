/*
 * Lets the user spread the amount of a settlement over a customer's open credits. The host's
 * setters fill the members before DoModal, OnInitDialog shows them, the grid reports the selected
 * row to OnLinhaSelecionada, and OnMarcar moves money between m_aReceber and m_marcados. The two
 * change together there, so what is left to receive plus the total marked stays constant while the
 * user works. m_marcados runs parallel to the credits in m_creditos by index, not by grid row.
 */
#include "ui/titles/CBaixaCreditoDlg.h"

#include <algorithm>
#include <cstring>

#include "ferulon/InicializaFerulon.h"
#include "framework/CodigoMensal.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "ui/titles/CCreditoGrid.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

// Where GetCreditos writes in each 28-byte record of a credit used.
constexpr std::size_t POSICAO_VALOR = 0;
// The credit id takes bytes 20 to 23, right before the month/year at 24.
constexpr std::size_t POSICAO_CREDITO = 20;
constexpr std::size_t POSICAO_MES_ANO = 24;
// The offsets hold only for this record size; a change to the structure stops the build here.
static_assert(sizeof(tagREG_ADIANTAMENTOSPS) == 28);

// Copies raw bytes to an offset, whatever field the structure declares there; the type of valor
// decides how many bytes are written, hence the explicit LONG in GetCreditos.
template <class Campo>
void Escreve(tagREG_ADIANTAMENTOSPS& registro, std::size_t posicao, Campo valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&registro) + posicao, &valor, sizeof valor);
}

// The fixed-size fields may be full with no terminating zero, so the length is bounded by the
// field's size.
CString Campo(const char* texto, std::size_t tamanho) { return CString(texto, static_cast<int>(strnlen(texto, tamanho))); }

}  // namespace

BEGIN_MESSAGE_MAP(CBaixaCreditoDlg, CDialog)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_UPDATE_COMMAND_UI(IDC_MARCAR, OnUpdateControls)
  ON_BN_CLICKED(IDC_MARCAR, OnMarcar)
END_MESSAGE_MAP()

CBaixaCreditoDlg::CBaixaCreditoDlg(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// Defined here because the header only declares CBaixaCreditoGrid, and unique_ptr needs the full
// type to delete it.
CBaixaCreditoDlg::~CBaixaCreditoDlg() = default;

void CBaixaCreditoDlg::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
}

void CBaixaCreditoDlg::SetCFRT(QVCFRT cliente)
{
  m_cabecalho = Campo(cliente.codigoTexto, sizeof cliente.codigoTexto) + " - " +
                Campo(cliente.nome, sizeof cliente.nome) + " - " + Campo(cliente.documento, sizeof cliente.documento);
}

void CBaixaCreditoDlg::SetDados(CY valorLiquido, CY aReceber)
{
  m_valorLiquidoBaixa = valorLiquido;
  m_aReceber = aReceber;
}

void CBaixaCreditoDlg::SetCreditos(unsigned quantidade, const REG_CREDITO_PS* creditos)
{
  m_creditos.SetCreditos(static_cast<LONG>(quantidade), creditos);
  // Marks are kept by position, so a different list of credits would inherit the marks of the old
  // rows.
  m_marcados.resize(m_creditos.GetCreditos().size(), CY{});
}

CY CBaixaCreditoDlg::GetTotalMarcado() const
{
  CY total{};
  for (const CY& marcado : m_marcados) total.int64 += marcado.int64;
  return total;
}

CY CBaixaCreditoDlg::GetMarcado(std::size_t indice) const
{
  return indice < m_marcados.size() ? m_marcados[indice] : CY{};
}

LONG CBaixaCreditoDlg::GetCreditos(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& creditos) const
{
  const auto marcados = static_cast<WORD>(std::count_if(m_marcados.begin(), m_marcados.end(),
                                                        [](const CY& marcado) { return marcado.int64 > 0; }));
  quantidade = marcados;
  // The parentheses zero the whole array, so bytes that Escreve does not reach are 0.
  creditos = new tagREG_ADIANTAMENTOSPS[marcados]();
  const std::vector<REG_CREDITO_PS>& linhas = m_creditos.GetCreditos();
  std::size_t proximo = 0;
  for (std::size_t i = 0; i < m_marcados.size() && proximo < marcados; ++i) {
    if (m_marcados[i].int64 <= 0) continue;
    tagREG_ADIANTAMENTOSPS& registro = creditos[proximo++];
    Escreve(registro, POSICAO_VALOR, m_marcados[i]);
    Escreve(registro, POSICAO_CREDITO, LONG{linhas[i].chave});
    Escreve(registro, POSICAO_MES_ANO, GetMesAnoCodigoMensal(static_cast<DWORD>(linhas[i].codigoMensal)));
  }
  return 0;
}

void CBaixaCreditoDlg::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VALOR_LIQUIDO, m_valorLiquido);
  DDX_Control(pDX, IDC_VALOR_CREDITO, m_valorCredito);
  DDX_Control(pDX, IDC_TOTAL_RECEBER, m_totalReceber);
  DDX_Control(pDX, IDC_TOTAL_MARCADO, m_totalMarcado);
  DDX_Control(pDX, IDC_SALDO_CREDITO, m_saldoCreditoEdit);
}

BOOL CBaixaCreditoDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_saldoCreditoEdit.SetValor(m_saldoCredito);
  m_valorLiquido.SetValor(m_valorLiquidoBaixa);
  m_totalReceber.SetValor(m_valorLiquido.GetValor());

  // The member is empty at each opening, because PostNcDestroy drops the grid with its window;
  // SetDono comes before Initialize so that the grid already knows its dialog.
  if (m_grid == nullptr) {
    m_grid = std::make_unique<CBaixaCreditoGrid>(m_creditos);
    m_grid->SetDono(this);
    m_grid->SubclassDlgItem(IDC_GRID, this);
    m_grid->Initialize();
  }
  SetDlgItemText(IDC_CLIENTE, m_cabecalho);
  m_grid->SetRowCount(static_cast<ROWCOL>(m_creditos.GetCreditos().size()));
  return TRUE;
}

void CBaixaCreditoDlg::PostNcDestroy()
{
  m_grid.reset();
  CDialog::PostNcDestroy();
}

LRESULT CBaixaCreditoDlg::OnKickIdle(WPARAM, LPARAM)
{
  // FALSE leaves controls without an update handler as they are, instead of disabling them.
  UpdateDialogControls(this, FALSE);
  return 0;
}

void CBaixaCreditoDlg::OnUpdateControls(CCmdUI* cmdUI)
{
  // Selecting a marked row clears the amount, so the caption must count too or the button could
  // not be used to unmark.
  const bool marca = RegistroSelecionado() >= 0 && m_valorCredito.GetValor().int64 > 0;
  cmdUI->Enable(marca || BotaoDesmarca() ? TRUE : FALSE);
}

void CBaixaCreditoDlg::OnLinhaSelecionada(LONG registro)
{
  if (registro < 0 || static_cast<std::size_t>(registro) >= m_marcados.size()) return;
  const auto indice = static_cast<std::size_t>(registro);
  CY saldo{};
  saldo.int64 = m_creditos.GetCreditos()[indice].saldo.int64;
  // Proposes the smaller of the two limits: with 80 to receive, a credit of 50 proposes 50 and one
  // of 120 proposes 80.
  m_valorCredito.SetValor(m_aReceber.int64 < saldo.int64 ? m_aReceber : saldo);
  if (m_marcados[indice].int64 > 0) {
    SetDlgItemText(IDC_MARCAR, TEXTO_DESMARCAR);
    m_valorCredito.SetValor(CY{});
  } else {
    SetDlgItemText(IDC_MARCAR, TEXTO_MARCAR);
  }
}

void CBaixaCreditoDlg::OnMarcar()
{
  const LONG registro = RegistroSelecionado();
  if (registro < 0) return;
  const auto indice = static_cast<std::size_t>(registro);
  CY& marcado = m_marcados[indice];
  const CY valor = m_valorCredito.GetValor();
  // The whole balance is the limit, even on a credit already marked, because the new amount
  // replaces the old mark and is not added to it.
  if (valor.int64 > m_creditos.GetCreditos()[indice].saldo.int64) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_VALOR_EXCEDE, TEXTO_VALOR_EXCEDE);
    return;
  }
  if (BotaoDesmarca()) {
    m_aReceber.int64 += marcado.int64;
    marcado = CY{};
    SetDlgItemText(IDC_MARCAR, TEXTO_MARCAR);
  } else {
    // A credit marked again gives back what it held before taking the new
    // amount; no mark may take more than is still to receive.
    const LONGLONG disponivel = m_aReceber.int64 + marcado.int64;
    if (valor.int64 > disponivel) {
      MENSAGENS_TITULOS.Mostra(MENSAGEM_VALOR_EXCEDE, TEXTO_VALOR_EXCEDE);
      return;
    }
    // With 30 to receive and 50 marked, 80 is available; marking 70 instead leaves 10 to receive.
    m_aReceber.int64 = disponivel - valor.int64;
    marcado = valor;
    m_valorCredito.SetValor(CY{});
  }
  MostraTotais();
  m_grid->Redraw();
}

void CBaixaCreditoDlg::MostraTotais()
{
  m_totalMarcado.SetValor(GetTotalMarcado());
  m_totalReceber.SetValor(m_aReceber);
}

// Row 0 and below hold no credit. The grid translates the row to a record index, which is what
// m_marcados and the credits are indexed by.
LONG CBaixaCreditoDlg::RegistroSelecionado() const
{
  if (m_grid == nullptr) return -1;
  const int linha = m_grid->GetLinhaSelecionada();
  return linha > 0 ? m_grid->GetRecordFromRow(static_cast<ROWCOL>(linha)) : -1;
}

// The button's caption is the only record of whether a click marks or unmarks, so each change of
// it also changes what OnMarcar does.
bool CBaixaCreditoDlg::BotaoDesmarca() const
{
  CString texto;
  GetDlgItemText(IDC_MARCAR, texto);
  return texto == TEXTO_DESMARCAR;
}
