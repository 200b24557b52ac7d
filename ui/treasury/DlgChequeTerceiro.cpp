/*
 * Runs the dialog in which third-party cheques are typed in, consulted or selected, according to
 * m_modo. The caller sets context and lists before opening it; m_cheques is the list behind the
 * grid and m_resultado the one handed back. In inclusion mode the buttons check and collect the
 * entry fields, change m_cheques, then tell the grid by message and correct the running total.
 * OnOK builds m_resultado from the whole list, the marked cheques or the selected rows, while
 * cancelling leaves it as it was.
 */
#include "ui/treasury/DlgChequeTerceiro.h"

#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "data/BlocosServidor.h"
#include "ferulon/InicializaFerulon.h"
#include "framework/CCodigoBarras.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "mfc/PosicaoJanela.h"
#include "pelmora/QVTrataErro.h"
#include "servers/store/TextoCampo.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/treasury/BandaCheque.h"
#include "ui/treasury/DocumentoPessoa.h"
#include "ui/treasury/MensagensCheques.h"
#include "ui/treasury/TextosRegistro.h"
#include "win32/MessageBox.h"

namespace {

constexpr char FONTE[] = "DlgChequeTerceiro";
constexpr char TITULO_PERGUNTA[] = "Sarvo Financeiro";
constexpr char SECAO_PERFIL[] = "DlgChequeTerceiro";
constexpr char VALOR_JANELA[] = "Janela";
constexpr DWORD ERRO_BUSCA_CHEQUES = 278904;
constexpr DWORD SEVERIDADE_BUSCA_CHEQUES = 200;
// Answers of VerificaPendenciaCheque that lead to a question; any other value lets the cheque
// through unasked.
constexpr WORD PENDENCIA_ATUAL = 2;
constexpr WORD PENDENCIA_PASSADA = 1;
constexpr char PERGUNTA_PENDENCIA_ATUAL[] =
    "Há pendências com cheques para este CPF/CNPJ. Deseja realmente incluir o cheque?";
constexpr char PERGUNTA_PENDENCIA_PASSADA[] =
    "Houveram pendências com cheques para este CPF/CNPJ, já substituídos ou pagos. Deseja realmente incluir o cheque?";
constexpr char TEXTO_TOTAL_PAGAR[] = "Total Marcado para Pagamento com Cheques de Terceiros: ";
// Sizes of the three band fields; together they make the 30 digits of a CMC-7 band.
constexpr int PARTES_BANDA[] = {8, 10, 12};
constexpr LONG LARGURA_MINIMA = 730;
constexpr LONG ALTURA_MINIMA = 490;
// These are positions in the person type list, so they must follow the order in which OnInitDialog
// adds its strings.
enum : int { PESSOA_FISICA = 0, PESSOA_JURIDICA = 1 };

// Anchor flags: follow the bottom edge, follow the right edge, stretch.
constexpr DWORD ANCORA_BAIXO = 4;
constexpr DWORD ANCORA_DIREITA = 8;
constexpr DWORD ESTICA = 1 | 2 | 4 | 8;

using Dlg = CDlgChequeTerceiro;
// Used twice by AncoraControles: to anchor these buttons to the bottom right, and to keep them out
// of the general rule for the other controls.
constexpr UINT BOTOES_ANCORADOS[] = {Dlg::IDC_ADICIONAR, Dlg::IDC_ALTERAR, Dlg::IDC_REMOVER, Dlg::IDC_MARCAR, IDOK,
                                     IDCANCEL};
// Entry fields disabled outside inclusion mode.
constexpr UINT CAMPOS_ENTRADA[] = {Dlg::IDC_BANCO,   Dlg::IDC_VENCIMENTO, Dlg::IDC_AGENCIA,       Dlg::IDC_CONTA,
                                   Dlg::IDC_DIGITO,  Dlg::IDC_NUMERO_CHEQUE, Dlg::IDC_VALOR,     Dlg::IDC_TIPO_PESSOA,
                                   Dlg::IDC_CPF_CNPJ, Dlg::IDC_CORRENTISTA, Dlg::IDC_OBSERVACOES, Dlg::IDC_TOTAL,
                                   Dlg::IDC_REMOVER, Dlg::IDC_ALTERAR,   Dlg::IDC_ADICIONAR};
// The texts the fields keep, with the record's field each goes to.
constexpr UINT CAMPOS_TEXTO[] = {Dlg::IDC_AGENCIA,    Dlg::IDC_CONTA,       Dlg::IDC_NUMERO_CHEQUE,
                                 Dlg::IDC_DIGITO,     Dlg::IDC_OBSERVACOES, Dlg::IDC_CORRENTISTA};

// Any mode other than inclusion and consultation gets the selection title.
const char* Titulo(char modo)
{
  if (modo == Dlg::MODO_INCLUSAO) return "Inclusão de Cheques de Terceiros";
  if (modo == Dlg::MODO_CONSULTA) return "Consulta de Cheques de Terceiro";
  return "Seleção de Cheques de Terceiro";
}

void Mostra(CWnd& dialogo, UINT id, bool mostra)
{
  // A control absent from the dialog is passed over, so callers need not check for it.
  if (CWnd* controle = dialogo.GetDlgItem(static_cast<int>(id))) controle->ShowWindow(mostra ? SW_SHOW : SW_HIDE);
}

void Habilita(CWnd& dialogo, UINT id, bool habilita)
{
  if (CWnd* controle = dialogo.GetDlgItem(static_cast<int>(id))) controle->EnableWindow(habilita ? TRUE : FALSE);
}

std::string TextoDe(const CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItemText(static_cast<int>(id), texto);
  return static_cast<const char*>(texto);
}

CY Soma(CY a, CY b)
{
  CY soma{};
  // CY counts ten-thousandths in an integer (12.50 is 125000), so adding the integers loses
  // nothing to rounding.
  soma.int64 = a.int64 + b.int64;
  return soma;
}

CY Negativo(CY valor)
{
  valor.int64 = -valor.int64;
  return valor;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgChequeTerceiro, CDialog)
  ON_BN_CLICKED(IDC_ADICIONAR, OnAdicionar)
  ON_BN_CLICKED(IDC_ALTERAR, OnAlterar)
  ON_BN_CLICKED(IDC_REMOVER, OnRemover)
  ON_BN_CLICKED(IDC_MARCAR, OnMarcar)
  ON_EN_KILLFOCUS(IDC_BANDA + 2, OnKillfocusBandaMag3)
  ON_EN_KILLFOCUS(IDC_CPF_CNPJ, OnKillfocusCnpj)
  ON_CBN_SELCHANGE(IDC_TIPO_PESSOA, OnSelchangeTipoPessoa)
  ON_WM_SHOWWINDOW()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgChequeTerceiro::CDlgChequeTerceiro(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgChequeTerceiro::~CDlgChequeTerceiro() = default;

// Must run before the dialog opens: OnInitDialog passes these values on to the grid and the bank
// field.
void CDlgChequeTerceiro::Inicializa(const CString& empresa, WORD usuario, LONG sessao, int enterPassaAdiante)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_enterPassaAdiante = enterPassaAdiante;
}

void CDlgChequeTerceiro::SetChequesTerceiro(WORD quantidade, const tagREG_CHEQUE_3PS* cheques)
{
  m_cheques.Copia(quantidade, cheques);
}

// The same list serves as input and output: OnInitDialog reads it to mark the grid and work out
// the total, and OnOK replaces it with the final choice.
void CDlgChequeTerceiro::SetChequesMarcados(WORD quantidade, const tagREG_CHEQUE_3PS* cheques)
{
  m_resultado.Copia(quantidade, cheques);
}

void CDlgChequeTerceiro::GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const
{
  m_resultado.Entrega(quantidade, cheques);
}

void CDlgChequeTerceiro::DoDataExchange(CDataExchange* pDX)
{
  // Only controls are bound here. Their contents are read and set directly, so UpdateData carries
  // no field values.
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOTAL, m_total);
  DDX_Control(pDX, IDC_VALOR, m_valor);
  DDX_Control(pDX, IDC_VENCIMENTO, m_vencimento);
  DDX_Control(pDX, IDC_CPF_CNPJ, m_cpfCnpj);
  DDX_Control(pDX, IDC_TIPO_PESSOA, m_tipoPessoa);
  DDX_Control(pDX, IDC_BANCO, m_banco);
}

BOOL CDlgChequeTerceiro::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_grid = std::make_unique<CGridChequeTerceiro>();
  m_grid->Inicializa(m_empresa, m_usuario, m_sessao);
  m_grid->SubclassDlgItem(IDC_GRID, this);
  m_grid->SetDono(this);
  m_grid->Initialize();
  // Done before the saved window position is restored, so that the anchors exist when the controls
  // have to follow the new size.
  AncoraControles();
  m_banco.Inicializa(m_empresa, m_usuario, m_sessao);
  m_tipoPessoa.AddString("Física");
  m_tipoPessoa.AddString("Jurídica");
  m_tipoPessoa.SetCurSel(PESSOA_FISICA);
  MostraDocumentoPessoa(m_cpfCnpj, GetDlgItem(IDC_ROTULO_CPF_CNPJ), false);
  m_banda.SetEditInicial(this, IDC_BANDA, 3, PARTES_BANDA);
  m_banda.SetLeiauteBarras(TIPO_CMC7, FALSE);
  SetWindowText(Titulo(m_modo));
  AjustaModo();

  m_grid->SetChequesMarcados(static_cast<WORD>(m_resultado.Tamanho()), m_resultado.Dados());
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_cheques.Tamanho()));
  // In inclusion mode every cheque counts towards the total, otherwise only those whose code is
  // also in m_resultado. With cheques of 100, 50 and 30 and the second one marked, inclusion shows
  // 180 and the other modes 50.
  CY total{};
  for (std::size_t i = 0; i < m_cheques.Tamanho(); ++i) {
    bool conta = Inclusao();
    for (std::size_t j = 0; !conta && j < m_resultado.Tamanho(); ++j)
      conta = CodigoCheque(m_resultado[j]) == CodigoCheque(m_cheques[i]);
    if (conta) total = Soma(total, m_cheques[i].valor);
  }
  m_total.SetValor(total);
  RestauraPosicaoJanela();
  return TRUE;
}

void CDlgChequeTerceiro::AncoraControles()
{
  m_ancoras.SetJanela(this);
  m_ancoras.AdicionaControle(IDC_GRID, ESTICA);
  for (const UINT id : BOTOES_ANCORADOS) m_ancoras.AdicionaControle(static_cast<int>(id), ANCORA_BAIXO | ANCORA_DIREITA);
  // Walks all child windows and ties whatever is neither the grid nor a listed button to the
  // bottom edge. A control added to the dialog gets this behaviour by default.
  for (CWnd* controle = GetWindow(GW_CHILD); controle != nullptr; controle = controle->GetWindow(GW_HWNDNEXT)) {
    const int id = controle->GetDlgCtrlID();
    bool ancorado = id == IDC_GRID;
    for (const UINT botao : BOTOES_ANCORADOS) ancorado = ancorado || id == static_cast<int>(botao);
    if (!ancorado) m_ancoras.AdicionaJanela(controle, ANCORA_BAIXO);
  }
}

// Starts from the dialog's own state: the modes without entry hide the band and disable the
// fields, and inclusion shows its buttons. It runs once from OnInitDialog and does not undo the
// settings of another mode.
void CDlgChequeTerceiro::AjustaModo()
{
  const bool inclusao = Inclusao();
  if (!inclusao) {
    Mostra(*this, IDC_ROTULO_BANDA, false);
    for (UINT id = IDC_BANDA; id < IDC_BANDA + 3; ++id) Mostra(*this, id, false);
    for (const UINT id : CAMPOS_ENTRADA) Habilita(*this, id, false);
    Mostra(*this, IDC_MARCAR, true);
  }
  if (m_informacao.vencimento > 0) m_vencimento.SetData(m_informacao.vencimento);
  Habilita(*this, IDC_VENCIMENTO, m_informacao.vencimentoLivre == 1);
  if (inclusao) {
    Mostra(*this, IDC_ROTULO_VENCIMENTO, true);
    Mostra(*this, IDC_VENCIMENTO, true);
    Mostra(*this, IDC_ADICIONAR, true);
    Mostra(*this, IDC_ALTERAR, true);
    Mostra(*this, IDC_REMOVER, m_informacao.travaRemocao == 0);
    // Change and remove need a chosen cheque; SetDados enables them once one is loaded and
    // LimpaTela disables them again.
    Habilita(*this, IDC_ALTERAR, false);
    Habilita(*this, IDC_REMOVER, false);
  }
  // The amount to be paid matters only while cheques are being picked for a payment, so the other
  // two modes leave this text alone.
  if (m_modo != MODO_INCLUSAO && m_modo != MODO_CONSULTA)
    SetDlgItemText(IDC_TOTAL_PAGAR, CString(TEXTO_TOTAL_PAGAR) + FormataValor(m_informacao.valorPagar));
}

void CDlgChequeTerceiro::OnShowWindow(BOOL mostra, UINT estado)
{
  CDialog::OnShowWindow(mostra, estado);
  // Entry starts at the first band field, so the focus is moved there when the window appears.
  if (mostra && Inclusao()) GotoDlgCtrl(GetDlgItem(IDC_BANDA));
}

void CDlgChequeTerceiro::OnSize(UINT tipo, int largura, int altura)
{
  CDialog::OnSize(tipo, largura, altura);
  // Size messages can arrive while the window is being created, before OnInitDialog has made the
  // grid and set the anchors.
  if (m_grid) m_ancoras.ReposicionaControles();
}

void CDlgChequeTerceiro::OnGetMinMaxInfo(MINMAXINFO* informacao)
{
  CDialog::OnGetMinMaxInfo(informacao);
  informacao->ptMinTrackSize = POINT{LARGURA_MINIMA, ALTURA_MINIMA};
}

// Turns Enter into Tab when the user's option asks for it, by changing the message before the base
// class handles it. On the default button Enter keeps its meaning, otherwise the keyboard could no
// longer confirm the dialog with it.
BOOL CDlgChequeTerceiro::PreTranslateMessage(MSG* mensagem)
{
  if (m_enterPassaAdiante != 0 && mensagem->message == WM_KEYDOWN && mensagem->wParam == VK_RETURN) {
    const CWnd* foco = GetFocus();
    const bool botaoPadrao = foco != nullptr && static_cast<DWORD>(foco->GetDlgCtrlID()) == LOWORD(GetDefID());
    if (!botaoPadrao) mensagem->wParam = VK_TAB;
  }
  return CDialog::PreTranslateMessage(mensagem);
}

// Leaving the last band field joins the three parts and splits them into the cheque's data. A band
// that cannot be read changes nothing, and a part that came out empty leaves its field as typed.
// The focus then goes to the value, which the band does not supply.
void CDlgChequeTerceiro::OnKillfocusBandaMag3()
{
  std::string digitos;
  for (UINT id = IDC_BANDA; id < IDC_BANDA + 3; ++id) digitos += TextoDe(*this, id);
  const std::optional<PartesBandaCheque> partes = LeBandaCheque(digitos.c_str());
  if (!partes) return;
  if (partes->banco != 0) m_banco.SetBanco(partes->banco);
  if (!partes->agencia.IsEmpty()) SetDlgItemText(IDC_AGENCIA, partes->agencia);
  if (!partes->numeroCheque.IsEmpty()) SetDlgItemText(IDC_NUMERO_CHEQUE, partes->numeroCheque);
  if (!partes->conta.IsEmpty()) SetDlgItemText(IDC_CONTA, partes->conta);
  if (!partes->digito.IsEmpty()) SetDlgItemText(IDC_DIGITO, partes->digito);
  GotoDlgCtrl(&m_valor);
}

// Also called directly by SetDados and LimpaTela, because SetCurSel does not send the selection
// notice to the dialog.
void CDlgChequeTerceiro::OnSelchangeTipoPessoa()
{
  MostraDocumentoPessoa(m_cpfCnpj, GetDlgItem(IDC_ROTULO_CPF_CNPJ), m_tipoPessoa.GetCurSel() == PESSOA_JURIDICA);
}

// Suggests the account holder's name from a cheque already known to the server for the same
// document. It acts only while the name is empty, so a typed name is not overwritten.
void CDlgChequeTerceiro::OnKillfocusCnpj()
{
  const CString digitos = m_cpfCnpj.GetTextoSemMascara();
  if (!Inclusao() || m_tesouraria == nullptr || !TextoDe(*this, IDC_CORRENTISTA).empty() || digitos.IsEmpty()) return;
  REG_FILTRO_CHEQUES filtro{};
  PoeTextoLimitado(filtro.cpfCnpj, static_cast<const char*>(digitos));
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* resposta = nullptr;
  const HRESULT hr = m_tesouraria->BuscaChequeTerceiro(filtro, &resposta);
  const BlocoListaPtr<tagREG_CHEQUE_3PS> bloco(resposta);
  const std::span<tagREG_CHEQUE_3PS> cheques = ItensDoBloco(bloco.get());
  if (FAILED(hr))
    QVTrataErro2(hr, ERRO_BUSCA_CHEQUES, SEVERIDADE_BUSCA_CHEQUES, m_empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
  else if (!cheques.empty())
    SetDlgItemText(IDC_CORRENTISTA, std::string(TextoDoCampo(cheques.front().correntista)).c_str());
  // The notes are separate strings that the block's own release does not cover here, so each is
  // freed while the block still exists. `bloco` goes only at the end of the method.
  for (tagREG_CHEQUE_3PS& cheque : cheques) cheque.observacoes.Libera();
}

// Evaluates all requirements and reports the first one that fails, in table order, with the focus
// put on its field. An empty holder name is accepted, as it is not in the table. The due date has
// to equal the one given by the caller only in inclusion mode and when it is not free.
bool CDlgChequeTerceiro::ConsisteDados()
{
  struct Exigencia {
    bool falta;
    MensagemCheques mensagem;
    UINT foco;
  };
  WORD banco = 0;
  // Bank 0 is what LimpaTela sets, so it counts as no bank chosen.
  const bool semBanco = !m_banco.GetPosicao(banco) || banco == 0;
  const Exigencia exigencias[] = {
      {semBanco, MENSAGEM_SEM_BANCO, IDC_BANCO},
      {TextoDe(*this, IDC_AGENCIA).empty(), MENSAGEM_SEM_AGENCIA, IDC_AGENCIA},
      {TextoDe(*this, IDC_CONTA).empty(), MENSAGEM_SEM_CONTA, IDC_CONTA},
      {TextoDe(*this, IDC_DIGITO).empty(), MENSAGEM_SEM_DIGITO, IDC_DIGITO},
      {TextoDe(*this, IDC_NUMERO_CHEQUE).empty(), MENSAGEM_SEM_NUMERO, IDC_NUMERO_CHEQUE},
      {m_valor.GetValor().int64 <= 0, MENSAGEM_VALOR_ZERADO, IDC_VALOR},
      {!m_cpfCnpj.MascaraValida(), MENSAGEM_CPF_CNPJ_INVALIDO, IDC_CPF_CNPJ},
      {Inclusao() && m_informacao.vencimentoLivre != 1 &&
           m_vencimento.GetDataComoNumero() != m_informacao.vencimento,
       MENSAGEM_VENCIMENTO_DIFERENTE, IDC_VENCIMENTO},
  };
  for (const Exigencia& exigencia : exigencias)
    if (exigencia.falta) {
      MENSAGENS_CHEQUES.Mostra(exigencia.mensagem);
      GotoDlgCtrl(GetDlgItem(static_cast<int>(exigencia.foco)));
      return false;
    }
  // The server is asked last, when the local checks have passed, so the user is not questioned
  // about a cheque that would be refused anyway.
  return !Inclusao() || m_tesouraria == nullptr || ConfirmaPendencias(m_cpfCnpj.GetTextoSemMascara());
}

bool CDlgChequeTerceiro::ConfirmaPendencias(const CString& cpfCnpj)
{
  REG_FILTRO_CHEQUES filtro{};
  PoeTextoLimitado(filtro.cpfCnpj, static_cast<const char*>(cpfCnpj));
  WORD resposta = 0;
  // A failed query is treated like an answer without pending cheques, and entry goes on.
  if (FAILED(m_tesouraria->VerificaPendenciaCheque(filtro, &resposta))) return true;
  const char* const pergunta = resposta == PENDENCIA_ATUAL     ? PERGUNTA_PENDENCIA_ATUAL
                               : resposta == PENDENCIA_PASSADA ? PERGUNTA_PENDENCIA_PASSADA
                                                               : nullptr;
  // "No" is the default button, so a hasty Enter does not include the cheque.
  return pergunta == nullptr ||
         MessageBoxA(m_hWnd, pergunta, TITULO_PERGUNTA, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Builds a cheque from the screen on top of `base`, so that fields the screen does not show
// survive a change. The caller has to release the notes of the result.
tagREG_CHEQUE_3PS CDlgChequeTerceiro::GetDados(const tagREG_CHEQUE_3PS& base)
{
  tagREG_CHEQUE_3PS cheque = base;
  WORD banco = 0;
  m_banco.GetPosicao(banco);
  cheque.banco = banco;
  PoeTextoLimitado(cheque.agencia, TextoDe(*this, IDC_AGENCIA));
  PoeTextoLimitado(cheque.conta, TextoDe(*this, IDC_CONTA));
  PoeTextoLimitado(cheque.digitoConta, TextoDe(*this, IDC_DIGITO));
  PoeTextoLimitado(cheque.numeroCheque, TextoDe(*this, IDC_NUMERO_CHEQUE));
  PoeTextoLimitado(cheque.cpfCnpj, static_cast<const char*>(m_cpfCnpj.GetTextoSemMascara()));
  PoeTextoLimitado(cheque.correntista, TextoDe(*this, IDC_CORRENTISTA));
  // The slot copied from `base` still refers to the notes of the original entry. It is emptied,
  // not released, since freeing it here would take the text away from the entry in m_cheques.
  cheque.observacoes = BstrSlot{};
  cheque.observacoes.Guarda(ConverteParaBSTR(TextoDe(*this, IDC_OBSERVACOES).c_str()));
  cheque.valor = m_valor.GetValor();
  cheque.tipoPessoa = m_tipoPessoa.GetCurSel() == PESSOA_JURIDICA ? 1 : 0;
  // Outside inclusion mode the due date of `base` is kept.
  if (Inclusao()) cheque.vencimento = m_vencimento.GetDataComoNumero();
  return cheque;
}

void CDlgChequeTerceiro::OnAdicionar()
{
  if (!ConsisteDados()) return;
  tagREG_CHEQUE_3PS cheque = GetDados(tagREG_CHEQUE_3PS{});
  m_cheques.Acrescenta(cheque);
  // Relies on the list having made its own copy of the notes; the value stays usable for the total
  // below.
  cheque.observacoes.Libera();
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS | ATUALIZA_POSICIONA, 1);
  SetTotalMarcado(cheque.valor);
  LimpaTela();
}

void CDlgChequeTerceiro::OnAlterar()
{
  if (!ConsisteDados()) return;
  const LONG registro = RegistroSelecionado();
  if (registro >= 0) {
    const std::size_t indice = static_cast<std::size_t>(registro);
    tagREG_CHEQUE_3PS cheque = GetDados(m_cheques[indice]);
    // The old value leaves the total before Substitui overwrites it, and the new one is added
    // afterwards. With a total of 300, changing a cheque from 100 to 120 goes through 200 to 320.
    SetTotalMarcado(Negativo(m_cheques[indice].valor));
    m_cheques.Substitui(indice, cheque);
    cheque.observacoes.Libera();
    m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, static_cast<LPARAM>(m_grid->GetRowFromRecord(registro)));
    SetTotalMarcado(cheque.valor);
  }
  // The fields are cleared even when no valid row was selected and nothing was changed.
  LimpaTela();
}

void CDlgChequeTerceiro::OnRemover()
{
  const LONG registro = RegistroSelecionado();
  if (registro < 0) return;
  const std::size_t indice = static_cast<std::size_t>(registro);
  // The row is looked up, and the value taken off the total, while the record is still in the
  // list; after Remove the same index would mean the following cheque or none.
  const ROWCOL linha = m_grid->GetRowFromRecord(registro);
  SetTotalMarcado(Negativo(m_cheques[indice].valor));
  m_cheques.Remove(indice);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA, static_cast<LPARAM>(linha));
  LimpaTela();
}

// Hands the grid a double click, so button and mouse share the grid's own marking code.
void CDlgChequeTerceiro::OnMarcar() { m_grid->SendMessage(WM_LBUTTONDBLCLK, 0, 0); }

// Gives the index into m_cheques of the selected row, or -1 when there is none. Grid rows count
// from 1, and the upper bound keeps a row without a matching cheque from indexing past the list.
LONG CDlgChequeTerceiro::RegistroSelecionado() const
{
  const int linha = m_grid ? m_grid->GetLinhaSelecionada() : 0;
  if (linha < 1) return -1;
  const LONG registro = m_grid->GetRecordFromRow(static_cast<ROWCOL>(linha));
  return registro >= 0 && static_cast<std::size_t>(registro) < m_cheques.Tamanho() ? registro : -1;
}

void CDlgChequeTerceiro::SetDados(tagREG_CHEQUE_3PS cheque)
{
  m_banco.SetPosicao(cheque.banco);
  SetDlgItemText(IDC_AGENCIA, std::string(TextoDoCampo(cheque.agencia)).c_str());
  SetDlgItemText(IDC_CONTA, std::string(TextoDoCampo(cheque.conta)).c_str());
  SetDlgItemText(IDC_DIGITO, std::string(TextoDoCampo(cheque.digitoConta)).c_str());
  SetDlgItemText(IDC_NUMERO_CHEQUE, std::string(TextoDoCampo(cheque.numeroCheque)).c_str());
  SetDlgItemText(IDC_CORRENTISTA, std::string(TextoDoCampo(cheque.correntista)).c_str());
  SetDlgItemText(IDC_OBSERVACOES, TextoDaAutomacao(cheque.observacoes.Resolve()));
  m_valor.SetValor(cheque.valor);
  m_tipoPessoa.SetCurSel(cheque.tipoPessoa == 1 ? PESSOA_JURIDICA : PESSOA_FISICA);
  // The person type comes before the document, so the field is already set up for a person or a
  // company when the number goes in.
  OnSelchangeTipoPessoa();
  const std::string documento(TextoDoCampo(cheque.cpfCnpj));
  if (!documento.empty()) m_cpfCnpj.SetWindowText(documento.c_str());
  if (Inclusao()) {
    m_vencimento.SetData(cheque.vencimento);
    Habilita(*this, IDC_ALTERAR, true);
    Habilita(*this, IDC_REMOVER, true);
  }
}

// Empties the entry fields after each change but leaves the due date, so a series of cheques can
// share it.
void CDlgChequeTerceiro::LimpaTela()
{
  m_banco.SetPosicao(0);
  m_banda.SetTexto("");
  m_tipoPessoa.SetCurSel(PESSOA_FISICA);
  OnSelchangeTipoPessoa();
  m_valor.SetValor(CY{});
  for (const UINT id : CAMPOS_TEXTO) SetDlgItemText(static_cast<int>(id), "");
  Habilita(*this, IDC_ALTERAR, false);
  Habilita(*this, IDC_REMOVER, false);
}

// Adds to the shown total instead of replacing it; callers pass a negative value to take a cheque
// out.
void CDlgChequeTerceiro::SetTotalMarcado(CY valor) { m_total.SetValor(Soma(m_total.GetValor(), valor)); }

void CDlgChequeTerceiro::OnOK()
{
  UpdateData(TRUE);
  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* marcados = nullptr;
  if (!Inclusao()) m_grid->GetChequesMarcados(quantidade, marcados);
  // The array from the grid is owned here and freed on leaving; the notes inside it need the
  // separate loop further down.
  const std::unique_ptr<tagREG_CHEQUE_3PS[]> posse(marcados);
  if (Inclusao()) {
    m_resultado.Copia(m_cheques.Tamanho(), m_cheques.Dados());
  } else if (Consulta() && quantidade == 0) {
    // In consultation with nothing marked, the selected rows become the answer. Rows that match no
    // cheque in the list are skipped.
    m_resultado.Esvazia();
    CDWordArray linhas;
    m_grid->GetLinhasSelecionadas(linhas);
    for (int i = 0; i < linhas.GetSize(); ++i) {
      const LONG registro = m_grid->GetRecordFromRow(linhas[i]);
      if (registro < 0 || static_cast<std::size_t>(registro) >= m_cheques.Tamanho()) continue;
      // A plain copy whose notes still belong to m_cheques, so it is not released here.
      tagREG_CHEQUE_3PS escolhido = m_cheques[static_cast<std::size_t>(registro)];
      escolhido.cliente = 1;
      m_resultado.Acrescenta(escolhido);
    }
  } else {
    m_resultado.Copia(quantidade, marcados);
  }
  // Comes after the copy into m_resultado, which still reads these notes. In inclusion mode the
  // count is 0 and nothing is touched.
  for (WORD i = 0; i < quantidade; ++i) marcados[i].observacoes.Libera();
  // Saved before the base class ends the dialog. Inclusion mode does not save its position, though
  // it opens at the last one stored by the other modes.
  if (!Inclusao()) GravaPosicaoJanela();
  CDialog::OnOK();
}

void CDlgChequeTerceiro::OnCancel()
{
  if (!Inclusao()) GravaPosicaoJanela();
  CDialog::OnCancel();
}

void CDlgChequeTerceiro::GravaPosicaoJanela()
{
  WINDOWPLACEMENT lugar{};
  if (CWinApp* const aplicacao = AfxGetApp(); aplicacao != nullptr && GetWindowPlacement(&lugar))
    aplicacao->WriteProfileBinary(SECAO_PERFIL, VALOR_JANELA, reinterpret_cast<const BYTE*>(&lugar), sizeof lugar);
}

// Missing data or a value of another size leaves the window where the dialog placed it.
void CDlgChequeTerceiro::RestauraPosicaoJanela()
{
  const CWinApp* const aplicacao = AfxGetApp();
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  if (aplicacao == nullptr || !aplicacao->GetProfileBinary(SECAO_PERFIL, VALOR_JANELA, &dados, &tamanho)) return;
  // GetProfileBinary allocates the buffer and leaves it to the caller to free, also on the early
  // return below.
  const std::unique_ptr<BYTE[]> posse(dados);
  if (tamanho != sizeof(WINDOWPLACEMENT)) return;
  WINDOWPLACEMENT lugar{};
  std::memcpy(&lugar, dados, sizeof lugar);
  SetWindowPlacement(&lugar);
  m_ancoras.ReposicionaControles();
}

BOOL CDlgChequeTerceiro::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

void CDlgChequeTerceiro::PostNcDestroy()
{
  // The grid object is attached to a child window, so it may go only once the windows are
  // destroyed. This is the last call the dialog gets for its window, and the next opening creates
  // a new grid.
  m_grid.reset();
  CDialog::PostNcDestroy();
}
