/*
 * Edits how a charge is spread over a title's accounting lines, using two lists that run in
 * parallel: entry i of m_encargo is the amount set against entry i of m_titulo. Inicializa and
 * SetDados fill the members before the dialog opens, and OnInitDialog then shows them in the grid,
 * which reads both lists back through the owner interface. Adding or removing changes the lists
 * first, then messages the grid and refreshes the total. GetDados filters the result afterwards.
 * Any change must keep both lists the same length, because a single selected row number indexes
 * both.
 */
#include "ui/classification/DlgEncargoBaixaEdit.h"

#include <algorithm>

#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "ui/controls/AtualizaGrid.h"

namespace {

// An account can carry charges of several kinds, so the account alone does not identify a line;
// lines of another kind are left out of this dialog.
bool MesmaContaETipo(const REG_ZR_CONTABIL& linha, WORD conta, WORD tipo)
{
  return linha.iConta == conta && linha.cAuxiliar == tipo;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgEncargoBaixaEdit, CDialog)
  ON_UPDATE_COMMAND_UI(IDC_ADICIONAR, OnUpdateAdicionar)
  ON_UPDATE_COMMAND_UI(IDC_REMOVER, OnUpdateRemover)
  ON_UPDATE_COMMAND_UI(IDC_VALOR, OnUpdateValor)
  ON_BN_CLICKED(IDC_ADICIONAR, OnAdicionar)
  ON_BN_CLICKED(IDC_REMOVER, OnRemover)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgEncargoBaixaEdit::CDlgEncargoBaixaEdit(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgEncargoBaixaEdit::~CDlgEncargoBaixaEdit() = default;

void CDlgEncargoBaixaEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao, BYTE trava)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_trava = trava;
}

void CDlgEncargoBaixaEdit::SetDados(WORD tipo, const CContaFin& classificacao, const CContaFin& rateio)
{
  m_tipo = tipo;
  m_titulo.clear();
  m_encargo.clear();
  const REG_ZR_CONTABIL* const contabeis = classificacao.GetContabeis();
  const REG_ZR_CONTABIL* const rateados = rateio.GetContabeis();
  // Marks charge lines already placed, so that a second title line on the same account does not
  // count them again.
  std::vector<bool> usado(rateio.GetQtdeContabeis(), false);
  // Each line of the apportionment goes to the first title line of its
  // account; two of them on one account add up there.
  for (WORD i = 0; i < classificacao.GetQtdeContabeis(); ++i) {
    const REG_ZR_CONTABIL& linha = contabeis[i];
    m_titulo.push_back(linha);
    // A title line without a match keeps this zeroed record, which holds its place in the parallel
    // list and is dropped later by GetDados.
    REG_ZR_CONTABIL encargo{};
    bool achou = false;
    for (WORD j = 0; j < rateio.GetQtdeContabeis(); ++j) {
      if (usado[j] || !MesmaContaETipo(rateados[j], linha.iConta, tipo)) continue;
      usado[j] = true;
      // The first match is copied whole; later ones add only their amount. CY is an integer in
      // ten-thousandths, so the sum is exact.
      if (!achou) encargo = rateados[j];
      else encargo.vValor.int64 += rateados[j].vValor.int64;
      achou = true;
    }
    m_encargo.push_back(encargo);
  }
  // Amounts on accounts the title does not use keep rows of their own.
  for (WORD j = 0; j < rateio.GetQtdeContabeis(); ++j) {
    if (usado[j] || rateados[j].cAuxiliar != tipo) continue;
    // The title side gets the account and kind but no value, so that the lists still match row by
    // row.
    REG_ZR_CONTABIL titulo{};
    titulo.iConta = rateados[j].iConta;
    titulo.cAuxiliar = static_cast<BYTE>(tipo);
    m_titulo.push_back(titulo);
    m_encargo.push_back(rateados[j]);
  }
}

void CDlgEncargoBaixaEdit::GetDados(WORD& quantidade, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const
{
  std::vector<REG_ZR_CONTABIL> comValor;
  std::copy_if(m_encargo.begin(), m_encargo.end(), std::back_inserter(comValor),
               [](const REG_ZR_CONTABIL& linha) { return linha.vValor.int64 != 0; });
  quantidade = static_cast<WORD>(comValor.size());
  // Any array the caller passed in is released even when there is nothing to return, so a zero
  // count always comes with a null pointer.
  linhas.reset();
  if (quantidade == 0) return;
  linhas = std::make_unique<REG_ZR_CONTABIL[]>(quantidade);
  std::copy(comValor.begin(), comValor.end(), linhas.get());
}

void CDlgEncargoBaixaEdit::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Control(pDX, IDC_VALOR, m_valor);
  DDX_Control(pDX, IDC_TOTAL, m_total);
}

BOOL CDlgEncargoBaixaEdit::OnInitDialog()
{
  CDialog::OnInitDialog();
  // Taken before the user can change anything; OnCancel puts these copies back.
  m_tituloAoAbrir = m_titulo;
  m_encargoAoAbrir = m_encargo;
  m_grade = std::make_unique<CGridEncargoBaixa>();
  m_grade->SubclassDlgItem(IDC_GRADE, this);
  // The grid gets its owner before it is told to add rows, since the row contents come from the
  // owner's lists.
  m_grade->SetDono(this);
  m_grade->Initialize();
  m_grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  m_grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_titulo.size()));

  m_valor.SetInteiros(14);
  m_valor.SetDecimais(2);
  m_valor.SetExcederDecimais(TRUE);
  m_valor.SetPodeNegativo(FALSE);
  m_total.SetInteiros(14);
  m_total.SetDecimais(2);
  m_conta.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
  m_conta.SetCaracteristica(0x300);
  m_conta.SetTipoConta("AS");
  m_conta.SetStatic(IDC_NOME_CONTA);
  // With the lock the account cannot be typed; it arrives through MostraLinha.
  m_conta.EnableWindow(m_trava == 0);
  MostraTotal();
  SetWindowText(m_tipo == DEVOLUCAO ? "Rateio de Devolução" : m_tipo == ABATIMENTO ? "Rateio de Abatimento" : "Rateio de ");
  return TRUE;
}

void CDlgEncargoBaixaEdit::OnCancel()
{
  // GetLinhasDoTitulo and GetDados can still be called after the dialog closes, so the lists must
  // be restored here and not just abandoned.
  m_titulo = m_tituloAoAbrir;
  m_encargo = m_encargoAoAbrir;
  CDialog::OnCancel();
}

void CDlgEncargoBaixaEdit::PostNcDestroy()
{
  // The window is already gone at this point. The next opening creates a new grid, and until then
  // LinhaSelecionada finds null and answers 0.
  m_grade.reset();
  CDialog::PostNcDestroy();
}

void CDlgEncargoBaixaEdit::MostraLinha(LONG conta, CY valor)
{
  m_conta.SetPosicao(conta);
  m_conta.SetStaticText();
  m_valor.SetValor(valor);
}

int CDlgEncargoBaixaEdit::LinhaSelecionada() const
{
  // Row numbers start at 1, so callers subtract 1 to index the lists. Anything outside 1 to the
  // list size becomes 0, which callers treat as no selection.
  if (m_grade == nullptr) return 0;
  const int linha = m_grade->GetLinhaSelecionada();
  return linha >= 1 && static_cast<std::size_t>(linha) <= m_titulo.size() ? linha : 0;
}

bool CDlgEncargoBaixaEdit::ContaDigitada() const
{
  CString texto = m_conta.GetText();
  // Leading blanks are dropped, so a field holding only spaces counts as empty.
  texto.TrimLeft();
  return !texto.IsEmpty();
}

void CDlgEncargoBaixaEdit::MostraTotal()
{
  CY total{};
  for (const REG_ZR_CONTABIL& linha : m_encargo) total.int64 += linha.vValor.int64;
  m_total.SetValor(total);
}

void CDlgEncargoBaixaEdit::OnUpdateAdicionar(CCmdUI* controle)
{
  const CY valor = m_valor.GetValor();
  bool pode = ContaDigitada() && valor.int64 > 0;
  if (m_trava != 0) {
    const int linha = LinhaSelecionada();
    // The test for a selected row must come first, because the index would otherwise be -1. With a
    // line of 500.00, an amount of 500.00 is accepted and 500.01 is not.
    pode = pode && linha > 0 && valor.int64 <= m_titulo[static_cast<std::size_t>(linha - 1)].vValor.int64 &&
           m_titulo[static_cast<std::size_t>(linha - 1)].cTipo == CGridEncargoBaixa::LINHA_PAGAR;
  }
  controle->Enable(pode ? TRUE : FALSE);
}

void CDlgEncargoBaixaEdit::OnUpdateRemover(CCmdUI* controle) { controle->Enable(LinhaSelecionada() > 0 ? TRUE : FALSE); }

void CDlgEncargoBaixaEdit::OnUpdateValor(CCmdUI*) {}

LRESULT CDlgEncargoBaixaEdit::OnKickIdle(WPARAM, LPARAM)
{
  // A modal dialog has no automatic command updating, so the update handlers run from this idle
  // message. FALSE leaves controls without a handler as they are.
  UpdateDialogControls(this, FALSE);
  return 0;
}

void CDlgEncargoBaixaEdit::OnAdicionar()
{
  LONG conta = 0;
  // iConta is a WORD, so larger numbers must stop here: 70000 would be stored as 4464.
  if (!m_conta.GetPosicao(conta) || conta <= 0 || conta > 0xFFFF) {
    // The field told the user when it was left; back to it.
    m_conta.SetFocus();
    return;
  }
  REG_ZR_CONTABIL linha{};
  linha.vValor = m_valor.GetValor();
  linha.iConta = static_cast<WORD>(conta);
  linha.cAuxiliar = static_cast<BYTE>(m_tipo);
  linha.cTipo = CGridEncargoBaixa::LINHA_DO_ENCARGO;
  const int selecionada = LinhaSelecionada();
  if (selecionada > 0) {
    // The new record replaces the old amount and is not added to it.
    m_encargo[static_cast<std::size_t>(selecionada - 1)] = linha;
    m_grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, selecionada);
  } else {
    // Both lists grow before the grid is told, so it never sees a row with only one half.
    m_encargo.push_back(linha);
    REG_ZR_CONTABIL titulo{};
    titulo.iConta = linha.iConta;
    titulo.cAuxiliar = linha.cAuxiliar;
    m_titulo.push_back(titulo);
    m_grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, 1);
  }
  MostraTotal();
}

void CDlgEncargoBaixaEdit::OnRemover()
{
  const int selecionada = LinhaSelecionada();
  if (selecionada <= 0) return;
  // Only the amount is cleared. The row stays in both lists, so the numbers of the rows below do
  // not shift, and GetDados skips it.
  m_encargo[static_cast<std::size_t>(selecionada - 1)].vValor = CY{};
  m_grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, selecionada);
  MostraTotal();
}

BOOL CDlgEncargoBaixaEdit::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
