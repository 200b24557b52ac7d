/*
 * Keeps entries, advance records, history texts and marked amounts in parallel lists, where one
 * index means the same advance. The entries must be set first, because the marks take their size
 * from them and setting them empties the histories. While the dialog runs, a newly selected grid
 * row proposes an amount, and the button moves that amount between the advance's mark and
 * m_aPagar, the rest still to pay. The marks outlive the window, so the choice is read from them
 * after the modal loop ends.
 */
#include "ui/titles/DlgAdiantamentos.h"

#include <algorithm>

#include "ferulon/InicializaFerulon.h"
#include "framework/Datas.h"
#include "framework/Mensagens.h"
#include "framework/Produtos.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/CGridAdiantamentos.h"
#include "win32/MessageBox.h"

namespace {

// CY counts ten-thousandths in an integer, so sums are exact: 1.50 + 0.25 is 15000 + 2500 = 17500.
CY Soma(CY a, CY b) { return CyDe(a.int64 + b.int64); }
CY Diferenca(CY a, CY b) { return CyDe(a.int64 - b.int64); }

// A fixed text field of a register record (it may fill its field).
CString TextoDoCampo(const char* campo, std::size_t tamanho)
{
  return CString(campo, static_cast<int>(std::find(campo, campo + tamanho, '\0') - campo));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgAdiantamentos, CDialog)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_UPDATE_COMMAND_UI(IDC_MARCAR, OnUpdateMarcar)
  ON_BN_CLICKED(IDC_MARCAR, OnMarcar)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgAdiantamentos::CDlgAdiantamentos(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// Defined here because the header only declares CGridAdiantamentos, and unique_ptr needs the
// complete class to delete it.
CDlgAdiantamentos::~CDlgAdiantamentos() = default;

LONG CDlgAdiantamentos::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  return 0;
}

// Call it before AdicionaHistorico and SetDadosAdiantamentos: it drops the earlier histories but
// does not resize the marks.
void CDlgAdiantamentos::SetAdiantamentos(LONG quantidade, const tagREG_TESOURARIAPS* lancamentos)
{
  m_lancamentos.clear();
  m_historicos.clear();
  if (quantidade < 1 || lancamentos == nullptr) return;
  m_lancamentos.assign(lancamentos, lancamentos + quantidade);
}

void CDlgAdiantamentos::SetDados(CY valorLiquido, CY demais, CY aPagar)
{
  m_valorLiquidoBaixa = valorLiquido;
  m_valorDemais = demais;
  m_aPagar = aPagar;
}

void CDlgAdiantamentos::SetDadosAdiantamentos(LONG quantidade, const tagREG_ADIANTAMENTOSPS* adiantamentos)
{
  // A negative count becomes 0 here; the cast alone would turn -1 into 65535.
  SetDadosAdiantamentos(static_cast<WORD>(std::max<LONG>(quantidade, 0)), adiantamentos, 0, nullptr);
}

// Clears all marks, then looks each advance up in the earlier choice by number and month/year
// together. If the earlier choice holds the same advance twice, the later amount stands. Records
// beyond the number of entries are kept but get no mark. m_aPagar is not touched, so it stays as
// SetDados gave it.
void CDlgAdiantamentos::SetDadosAdiantamentos(WORD quantidade, const tagREG_ADIANTAMENTOSPS* adiantamentos,
                                              WORD quantidadeAnterior, const tagREG_ADIANTAMENTOSPS* anteriores)
{
  m_marcados.assign(m_lancamentos.size(), CY{});
  m_adiantamentos.clear();
  if (adiantamentos == nullptr) quantidade = 0;
  if (anteriores == nullptr) quantidadeAnterior = 0;
  for (WORD i = 0; i < quantidade; ++i) {
    const tagREG_ADIANTAMENTOSPS& adiantamento = adiantamentos[i];
    for (WORD j = 0; j < quantidadeAnterior && i < m_marcados.size(); ++j) {
      if (anteriores[j].numero == adiantamento.numero && anteriores[j].mesAno == adiantamento.mesAno)
        m_marcados[i] = CyDe(anteriores[j].valor.int64);
    }
    m_adiantamentos.push_back(adiantamento);
  }
}

void CDlgAdiantamentos::SetCFRT(const QVCFRT& cfrt)
{
  m_cfrt = TextoDoCampo(cfrt.codigoTexto, sizeof cfrt.codigoTexto) + " - " + TextoDoCampo(cfrt.nome, sizeof cfrt.nome) +
           " - " + TextoDoCampo(cfrt.documento, sizeof cfrt.documento);
}

// A mark of zero or less means "not chosen". The month/year comes from the entry's date, not from
// the advance record, and the remaining fields stay zero.
std::vector<tagREG_ADIANTAMENTOSPS> CDlgAdiantamentos::GetAdiantamentos() const
{
  std::vector<tagREG_ADIANTAMENTOSPS> escolhidos;
  for (std::size_t i = 0; i < m_marcados.size() && i < m_lancamentos.size(); ++i) {
    if (m_marcados[i].int64 <= 0) continue;
    tagREG_ADIANTAMENTOSPS escolhido{};
    escolhido.valor.int64 = m_marcados[i].int64;
    escolhido.numero = m_lancamentos[i].numero;
    escolhido.mesAno = DataParaMesAno(m_lancamentos[i].dataLancamento);
    escolhidos.push_back(escolhido);
  }
  return escolhidos;
}

CY CDlgAdiantamentos::GetTotalMarcado() const
{
  CY total{};
  for (const CY& marcado : m_marcados) total = Soma(total, marcado);
  return total;
}

// The index getters answer an index out of range with an empty value. The sign is tested first,
// since a negative index would turn into a huge one in the unsigned comparison.
tagREG_TESOURARIAPS CDlgAdiantamentos::GetLancamento(LONG indice) const
{
  return indice >= 0 && static_cast<std::size_t>(indice) < m_lancamentos.size() ? m_lancamentos[indice]
                                                                                 : tagREG_TESOURARIAPS{};
}

tagREG_ADIANTAMENTOSPS CDlgAdiantamentos::GetAdiantamento(LONG indice) const
{
  return indice >= 0 && static_cast<std::size_t>(indice) < m_adiantamentos.size() ? m_adiantamentos[indice]
                                                                                   : tagREG_ADIANTAMENTOSPS{};
}

CY CDlgAdiantamentos::GetMarcado(LONG indice) const
{
  return indice >= 0 && static_cast<std::size_t>(indice) < m_marcados.size() ? m_marcados[indice] : CY{};
}

CString CDlgAdiantamentos::GetHistorico(LONG indice) const
{
  return indice >= 0 && static_cast<std::size_t>(indice) < m_historicos.size() ? m_historicos[indice] : CString();
}

void CDlgAdiantamentos::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DEMAIS, m_demais);
  DDX_Control(pDX, IDC_SALDO_ADIANTAMENTOS, m_saldo);
  DDX_Control(pDX, IDC_TOTAL_MARCADO, m_totalMarcado);
  DDX_Control(pDX, IDC_TOTAL_A_PAGAR, m_totalAPagar);
  DDX_Control(pDX, IDC_VALOR_ADIANTAMENTO, m_valorAdiantamento);
  DDX_Control(pDX, IDC_VALOR_LIQUIDO, m_valorLiquido);
}

BOOL CDlgAdiantamentos::OnInitDialog()
{
  CDialog::OnInitDialog();
  // Records given without their entries' advance records count as unmarked.
  m_adiantamentos.resize(m_lancamentos.size());
  m_marcados.resize(m_lancamentos.size());
  GetDlgItem(IDC_CFRT)->SetWindowText(m_cfrt);
  m_saldo.SetValor(m_saldoAdiantamentos);
  m_valorLiquido.SetValor(m_valorLiquidoBaixa);
  m_demais.SetValor(m_valorDemais);
  m_totalAPagar.SetValor(Soma(m_valorLiquidoBaixa, m_valorDemais));
  // Pre-marked advances count from the start.
  m_totalMarcado.SetValor(GetTotalMarcado());

  // The control exists only after the base OnInitDialog. The grid gets its dialog before the rows
  // are added, because it reads their contents back through the index getters.
  m_grid = std::make_unique<CGridAdiantamentos>();
  m_grid->SubclassDlgItem(IDC_GRID, this);
  m_grid->m_pDlg = this;
  m_grid->Initialize();
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA, 0);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, GetQuantidadeAdiantamentos());
  return TRUE;
}

// Proposes the smaller of the rest to pay and the open balance: with 300.00 to pay and 120.00 open
// it offers 120.00. A row already marked shows zero instead, as its button only takes the mark
// back.
void CDlgAdiantamentos::OnLinhaSelecionada(const tagREG_ADIANTAMENTOSPS& adiantamento, CY marcado)
{
  const LONGLONG saldo = adiantamento.saldo.int64;
  m_valorAdiantamento.SetValor(CyDe(std::min(m_aPagar.int64, saldo)));
  if (marcado.int64 > 0) {
    GetDlgItem(IDC_MARCAR)->SetWindowText(TEXTO_DESMARCAR);
    m_valorAdiantamento.SetValor(CY{});
  } else {
    GetDlgItem(IDC_MARCAR)->SetWindowText(TEXTO_MARCAR);
  }
}

// The button's caption is the only record of whether a click marks or unmarks, so whoever changes
// the caption changes what OnMarcar does.
bool CDlgAdiantamentos::BotaoDesmarca() const
{
  CString texto;
  GetDlgItem(IDC_MARCAR)->GetWindowText(texto);
  return texto == TEXTO_DESMARCAR;
}

// Goes from the grid row to the row's ID, which indexes the lists; row 0 and below count as no
// selection.
LONG CDlgAdiantamentos::IndiceSelecionado() const
{
  if (m_grid == nullptr) return -1;
  const int linha = m_grid->GetLinhaSelecionada();
  return linha > 0 ? m_grid->GetIDLinha(linha) : -1;
}

// The caption is tested as well as the amount because a marked row shows zero, and the amount
// alone would leave its button disabled.
void CDlgAdiantamentos::OnUpdateMarcar(CCmdUI* estado)
{
  const bool habilita = m_somenteConsulta == 0 &&
                        ((IndiceSelecionado() >= 0 && m_valorAdiantamento.GetValor().int64 > 0) || BotaoDesmarca());
  estado->Enable(habilita ? TRUE : FALSE);
}

// Marking 120.00 with 500.00 to pay leaves m_aPagar at 380.00; unmarking adds the stored mark, not
// the amount in the field, and returns it to 500.00. The bounds test on m_marcados covers
// m_adiantamentos too, since OnInitDialog gives both the size of the entries.
void CDlgAdiantamentos::OnMarcar()
{
  const LONG indice = IndiceSelecionado();
  if (m_somenteConsulta != 0 || indice < 0 || static_cast<std::size_t>(indice) >= m_marcados.size()) return;
  const CY valor = m_valorAdiantamento.GetValor();
  if (valor.int64 > m_adiantamentos[indice].saldo.int64) {
    CQVMensagem::MostraMensagem(MENSAGEM_ACIMA_DO_SALDO, LINHA_PRODUTO_FINANCEIRO, 0, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CY& marcado = m_marcados[indice];
  if (BotaoDesmarca()) {
    m_aPagar = Soma(m_aPagar, marcado);
    marcado = CY{};
    GetDlgItem(IDC_MARCAR)->SetWindowText(TEXTO_MARCAR);
  } else {
    if (valor.int64 <= 0) return;
    m_aPagar = Diferenca(m_aPagar, valor);
    marcado = valor;
    m_valorAdiantamento.SetValor(CY{});
  }
  // The totals and the grid are refreshed after the mark has changed, as both take their figures
  // from m_marcados.
  MostraTotais();
  const int linha = m_grid->GetLinhaSelecionada();
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, linha);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO, 0);
}

void CDlgAdiantamentos::MostraTotais()
{
  m_totalAPagar.SetValor(m_aPagar);
  m_totalMarcado.SetValor(GetTotalMarcado());
}

// MFC's modal loop sends WM_KICKIDLE when it runs idle, and this call is what makes OnUpdateMarcar
// run. FALSE leaves controls without an update handler as they are.
LRESULT CDlgAdiantamentos::OnKickIdle(WPARAM, LPARAM)
{
  UpdateDialogControls(this, FALSE);
  return 0;
}

BOOL CDlgAdiantamentos::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

// By now the grid's window is gone, so its object can be freed; the next OnInitDialog creates a
// new one.
void CDlgAdiantamentos::PostNcDestroy()
{
  m_grid.reset();
  CDialog::PostNcDestroy();
}
