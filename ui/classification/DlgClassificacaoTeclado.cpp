// The classification panel's keys and tab walk (F5, F9, F12, Enter as Tab,
// Tab across the host's pages) and the enabling of its controls.
#include <iterator>

#include "ferulon/CQVTabCtrl.h"
#include "framework/CurrencyOperadores.h"
#include "mfc/CWinThread.h"
#include "mfc/Teclado.h"
#include "ui/classification/DlgClassificacao.h"

namespace {

// The host's commands of F9 and F12 by kind of document (index: kind).
constexpr UINT COMANDO_F9[] = {0, 0x8017, 0x8014, 0x800C, 0x8014, 0x800C};
constexpr UINT COMANDO_F12[] = {0, 0x8014, 0x8065, 0x806F, 0x806C, 0x8066};
constexpr UINT PRIMEIRO_DA_VOLTA = CDlgClassificacao::IDC_GRADE_CONTABIL;
constexpr UINT ULTIMO_DA_VOLTA = CDlgClassificacao::IDC_GERENCIAL;

// Returns 0, taken by the caller as "no command", for kind 0 and for kinds beyond the table. Kind
// 2 with F9 gives 0x8014.
UINT ComandoDoTipo(const UINT (&comandos)[6], WORD tipo) { return tipo < std::size(comandos) ? comandos[tipo] : 0; }

bool Utilizavel(const CWnd* controle)
{
  return controle != nullptr && controle->IsWindowEnabled() && controle->IsWindowVisible();
}

// The control itself when usable, else the next (or previous) usable one in
// tab order, stopping when the walk comes back to it.
CWnd* UtilizavelAPartirDe(const CDialog& painel, UINT id, BOOL anterior)
{
  CWnd* const inicio = painel.GetDlgItem(static_cast<int>(id));
  if (inicio == nullptr || Utilizavel(inicio)) return inicio;
  for (CWnd* atual = painel.GetNextDlgTabItem(inicio, anterior); atual != nullptr && atual != inicio;
       atual = painel.GetNextDlgTabItem(atual, anterior))
    if (Utilizavel(atual)) return atual;
  // Null when nothing in the walk is usable, so callers must test the result.
  return nullptr;
}

}  // namespace

// Both ends are worked out on each call because OnUpdateControls changes which controls are
// enabled. If IDC_GERENCIAL is disabled, the nearest usable control before it becomes the last
// one.
CWnd* CDlgClassificacao::GetFirstDlgTabItem() const { return UtilizavelAPartirDe(*this, PRIMEIRO_DA_VOLTA, FALSE); }
CWnd* CDlgClassificacao::GetLastDlgTabItem() const { return UtilizavelAPartirDe(*this, ULTIMO_DA_VOLTA, TRUE); }

// Only key presses get special treatment. F5, F9 and F12 are sent to the main window and then
// still go to the base class.
BOOL CDlgClassificacao::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  CWnd* const principal = AfxGetMainWnd();
  const UINT tecla = static_cast<UINT>(msg->wParam);
  if (principal != nullptr && tecla == VK_F5) principal->SendMessage(WM_TECLA_F5, 0, 0);
  if (principal != nullptr && (tecla == VK_F9 || tecla == VK_F12)) {
    const UINT comando = ComandoDoTipo(tecla == VK_F9 ? COMANDO_F9 : COMANDO_F12, m_tipo);
    if (comando != 0) principal->SendMessage(WM_COMMAND, comando, 0);
  }
  bool tab = tecla == VK_TAB;
  if (tecla == VK_RETURN && m_enterComoTab) {
    CWnd* const foco = GetFocus();
    const UINT padrao = LOWORD(GetDefID());
    // Enter on the default button stays Enter so that it still presses the button. Anywhere else
    // the message itself is rewritten, so the base class moves the focus as for a real Tab.
    if (foco == nullptr || static_cast<UINT>(foco->GetDlgCtrlID()) != padrao) {
      msg->wParam = VK_TAB;
      tab = true;
    }
  }
  if (!tab) return CDialog::PreTranslateMessage(msg);
  const bool anterior = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // The focus is noted before the base class handles the key, since that call moves it and
  // DepoisDoTab decides by the control that was left.
  CWnd* const focoAntes = GetFocus();
  const HWND antes = focoAntes != nullptr ? focoAntes->m_hWnd : nullptr;
  const BOOL tratada = CDialog::PreTranslateMessage(msg);
  DepoisDoTab(anterior, antes);
  return tratada;
}

// Acts after the focus has moved. Leaving the first control backwards or the last one forwards
// goes to another page or to the host's OK button; two other steps lead into the grid.
void CDlgClassificacao::DepoisDoTab(bool anterior, HWND focoAntes)
{
  const CWnd* const primeiro = GetFirstDlgTabItem();
  const CWnd* const ultimo = GetLastDlgTabItem();
  // Null when the panel's parent is not a tab control; no page is changed then.
  auto* const abas = dynamic_cast<CQVTabCtrl*>(GetParent());
  if (anterior && primeiro != nullptr && focoAntes == primeiro->m_hWnd) {
    if (abas != nullptr) abas->SelecionaPastaSequencia(0);
    return;
  }
  if (!anterior && ultimo != nullptr && focoAntes == ultimo->m_hWnd) {
    // A panel outside a tab control counts as being on the last page, which also guarantees that
    // abas is not null where the page is advanced. With three pages, selected index 2 gives 2 + 1
    // >= 3, the last page.
    const bool ultimaPagina = abas == nullptr || abas->PegaPastaSelecionada() + 1 >= abas->GetItemCount();
    // Treasury entries whose transaction is neither 2 nor 3 do not advance to a further page; the
    // focus goes to OK instead.
    const bool transacaoSemPaginas = m_tipo == TIPO_LANCAMENTO && m_transacao != 2 && m_transacao != 3;
    if (!ultimaPagina && !transacaoSemPaginas) {
      abas->SelecionaPastaSequencia(1);
    } else if (CWnd* const hospedeiro = abas != nullptr ? abas->GetParent() : nullptr) {
      if (CWnd* const ok = hospedeiro->GetDlgItem(IDOK)) ok->SetFocus();
    }
    return;
  }
  // Tab from the date and Shift+Tab from the account both go to the grid, with a row selected.
  const CWnd* const data = GetDlgItem(IDC_DATA);
  const CWnd* const conta = GetDlgItem(IDC_CONTA);
  if ((!anterior && data != nullptr && focoAntes == data->m_hWnd) || (anterior && conta != nullptr && focoAntes == conta->m_hWnd))
    SelecionaLinhaDaGrade();
}

void CDlgClassificacao::SelecionaLinhaDaGrade()
{
  const int linhas = static_cast<int>(m_linhas.GetRowCount());
  if (linhas == 0) return;
  const int atual = m_linhas.GetLinhaAtual();
  // Keeps the current row if it still exists, otherwise takes the first: row 5 in a grid of three
  // rows becomes row 1.
  m_linhas.SelecionaLinha(atual >= 1 && atual <= linhas ? atual : 1, 1);
  m_linhas.SetFocus();
}

LRESULT CDlgClassificacao::OnKickIdle(WPARAM, LPARAM)
{
  // Runs in idle time, so OnUpdateControls is repeated often and has to be cheap when nothing
  // changed. Answering 0 asks for no further idle call.
  OnUpdateControls();
  return 0;
}

// Gathers everything the enabling depends on into one snapshot, so that CalculaHabilitacao can
// decide from values alone. m_gradeCriada is tested first so that the row queries are made only
// once the grid exists.
EstadoClassificacao CDlgClassificacao::Estado()
{
  EstadoClassificacao e;
  e.tipo = m_tipo;
  e.habilitado = m_habilitado;
  e.edicaoPermitida = m_edicaoPermitida;
  e.inicializado = m_inicializado;
  e.ativa = ClassificacaoAtiva();
  e.travado = m_documento.Travado();
  e.contaComValor = !m_conta.GetText().IsEmpty() && m_valor.GetValor() > 0.0;
  e.linhaSelecionada = m_gradeCriada && m_linhas.GetLinhaAtual() > 0;
  e.previsao = m_previsao;
  e.editavel = m_editavel;
  e.soLinhas = m_soLinhas;
  e.transacaoLancamento = m_documento.Transacao();
  e.transacao = m_transacao;
  e.modo = m_modo;
  e.gradeBloqueada = m_documento.GradeBloqueada();
  e.umaFilialAtiva = m_filial.GetSoTemUmaFilialAtiva();
  e.contaComGerenciais = m_contaSelecionada.PossuiGerencial();
  e.gradeComLinhas = m_gradeCriada && m_linhas.GetRowCount() > 0;
  e.contabilizaBaixa = HabilitaContabilizaBaixa() != FALSE;
  return e;
}

void CDlgClassificacao::OnUpdateControls()
{
  if (m_hWnd == nullptr) return;
  const HabilitacaoClassificacao h = CalculaHabilitacao(Estado());
  const struct {
    UINT id;
    bool habilita;
  } controles[] = {
      {IDC_GRADE_CONTABIL, h.grade}, {IDC_DOCUMENTO, h.cabecalho},  {IDC_DATA, h.cabecalho},
      {IDC_CONTA, h.campos},         {IDC_VALOR, h.campos},         {IDC_HISTORICO, h.campos},
      {IDC_COMPLEMENTO, h.campos},   {IDC_FILIAL, h.filial},        {IDC_ADICIONAR, h.adicionar},
      {IDC_ALTERAR, h.alterar},      {IDC_REMOVER, h.alterar},      {IDC_GERENCIAL, h.gerencial},
      {IDC_LINHAS, h.linhas},        {IDC_RATEAR_TITULO, h.bases},  {IDC_RATEAR_NOTA, h.bases},
      {IDC_CONTABILIZA_BAIXA, h.contabilizaBaixa},
  };
  // Windows are touched only when their state really changes, which avoids needless repainting on
  // each idle pass; ids without a window are passed over. "Remover" follows the same rule as
  // "Alterar".
  for (const auto& controle : controles)
    if (CWnd* const janela = GetDlgItem(static_cast<int>(controle.id)))
      if ((janela->IsWindowEnabled() != FALSE) != controle.habilita) janela->EnableWindow(controle.habilita);
  if (LOWORD(GetDefID()) != h.botaoPadrao) SetDefID(h.botaoPadrao);

  // Done once per request, as the flag is lowered afterwards. The document number is emptied if
  // the template field is blank or yields no code; otherwise it is written back.
  if (m_limpaDocumento) {
    UpdateData(TRUE);
    WORD grade = 0;
    if (!m_grade.GetGrade(grade) || m_grade.GetText().IsEmpty()) m_documentoContabil.Empty();
    SetDlgItemText(IDC_DOCUMENTO, m_documentoContabil);
    m_limpaDocumento = false;
  }
  if (m_limpaData) {
    if (m_grade.GetText().IsEmpty()) m_data.SetData(0);
    m_limpaData = false;
  }
  const CY documento = m_valorDocumento.GetValor();
  CY informado = TotalInformado();
  // With nothing classified and the panel not enabled, the document value itself counts as
  // informed, so the difference shows 0.
  if (informado <= 0.0 && !m_habilitado) informado = documento;
  if (m_valorInformado.GetValor() != informado) m_valorInformado.SetValor(informado);
  const CY diferenca = documento - informado;
  if (m_diferenca.GetValor() != diferenca) m_diferenca.SetValor(diferenca);
  // With no line chosen, "Valor" proposes what is left to classify, unless
  // the user typed something else there.
  const CY valor = m_valor.GetValor();
  // An amount equal to the last proposal counts as untouched and may be replaced. With a document
  // of 100.00 and lines of 60.00 the proposal is 40.00; if the user types 25.00 instead, it stays.
  // A field that has the focus is left alone, and an excess of lines proposes 0 rather than a
  // negative amount.
  const bool proposta = valor == 0.0 || valor == m_valorProposto;
  if (CY(m_contaSelecionada.GetContabil().vValor) == 0.0 && proposta && h.campos && GetFocus() != &m_valor) {
    m_valorProposto = diferenca > 0.0 ? diferenca : CY{};
    if (valor != m_valorProposto) m_valor.SetValor(m_valorProposto);
  }
}
