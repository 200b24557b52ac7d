/*
 * Runs the editing of one invoice's charges and withholdings as a single modal call. SetDados
 * copies the caller's records into members, opens the dialog and writes the members back only
 * after IDOK. In between, OnInitDialog spreads the members over the fields and the two grids, and
 * OnOK gathers them again and computes the total withheld. Inicializa must come before SetDados,
 * because the process kind and the session data steer both the loading and the window. Enabling is
 * refreshed from the idle message and before each message is translated.
 */
#include "ui/classification/DlgEncargos.h"

#include <algorithm>
#include <cstring>

#include "ferulon/InicializaFerulon.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/TotalRetido.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

constexpr WORD MENSAGEM_SEM_FLAG_RETENCAO = 2260;
constexpr WORD MENSAGEM_TITULO_SEM_VALOR = 2026;
constexpr char TEXTO_SEM_FLAG_RETENCAO[] = "O fornecedor não tem a indicação de retenção de impostos preenchida.";
constexpr char TEXTO_TITULO_SEM_VALOR[] = "O título não tem valor: a dispensa das contribuições não pôde ser avaliada.";

// A null pointer gives an empty list whatever the count says, so callers may pass null for absent
// rows.
template <class Registro>
std::vector<Registro> CopiaDe(const Registro* registros, WORD quantidade)
{
  if (registros == nullptr) return {};
  return std::vector<Registro>(registros, registros + quantidade);
}

// An empty list gives null and not an array of length zero, which matches the count of 0 stored
// beside it.
template <class Registro>
std::unique_ptr<Registro[]> NovoArray(const std::vector<Registro>& linhas)
{
  if (linhas.empty()) return nullptr;
  auto copia = std::make_unique<Registro[]>(linhas.size());
  std::copy(linhas.begin(), linhas.end(), copia.get());
  return copia;
}

// 12 integer digits and 2 decimals, more accepted while typing.
void FormatoDeValor(CQVEditValor& campo)
{
  campo.SetInteiros(12);
  campo.SetDecimais(2);
  campo.SetExcederDecimais(TRUE);
}

void ColocaRotulo(CWnd& dialogo, UINT id, const char (&rotulo)[12])
{
  // The label may fill all 12 characters with no terminator, so the length is bounded by the
  // array. An empty label leaves the template's text in place.
  const CString texto(rotulo, static_cast<int>(strnlen(rotulo, sizeof rotulo)));
  if (!texto.IsEmpty()) dialogo.GetDlgItem(static_cast<int>(id))->SetWindowText(texto + ":");
}

}  // namespace

// The ranges with equal ends are deliberate: ON_CONTROL_RANGE passes the control's id to the
// handler and ON_EN_KILLFOCUS does not, so one handler can serve all nine amounts of the block.
// The update ranges depend on the numeric order of the ids in the header; renumbering a control
// can move it in or out of a range.
BEGIN_MESSAGE_MAP(CDlgEncargos, CDialog)
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_CBN_KILLFOCUS(IDC_TIPO_RETENCAO, OnKillfocusTipoRetencao)
  ON_EN_KILLFOCUS(IDC_BASE, OnKillfocusBaseOuPercentual)
  ON_EN_KILLFOCUS(IDC_PERCENTUAL, OnKillfocusBaseOuPercentual)
  ON_EN_KILLFOCUS(IDC_CODIGO, OnKillfocusCodigo)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_INSS, IDC_INSS, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ISS, IDC_ISS, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IRPJ, IDC_IRPJ, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_FUNRURAL, IDC_FUNRURAL, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ICMS, IDC_ICMS, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IPI, IDC_IPI, OnKillfocusValorBloco)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_CAUCAO, IDC_OUTROS2, OnKillfocusValorBloco)
  ON_BN_CLICKED(IDC_ADICIONAR_RETENCAO, OnBtAdicionarRetencao)
  ON_BN_CLICKED(IDC_ALTERAR_RETENCAO, OnBtAlterarRetencao)
  ON_BN_CLICKED(IDC_REMOVER_RETENCAO, OnBtRemoverRetencao)
  ON_BN_CLICKED(IDC_ADICIONAR_ENCARGO, OnBtAdicionarEncargo)
  ON_BN_CLICKED(IDC_ALTERAR_ENCARGO, OnBtAlterarEncargo)
  ON_BN_CLICKED(IDC_REMOVER_ENCARGO, OnBtRemoverEncargo)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_IRPJ, IDC_INSS, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_ISS, IDC_FUNRURAL, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_ICMS, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_VALOR_ENCARGO, IDC_REMOVER_ENCARGO, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_IPI, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_MARCA_INSS, IDC_MARCA_ISS, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_MARCA_IRPJ, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_MARCA_FUNRURAL, IDC_MARCA_IPI, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_CONTABILIZA_ENCARGO, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_CAUCAO, IDC_MARCA_OUTROS2, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_GRID_RETENCOES, OnUpdateControls)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_CONTABILIZA_RETENCAO, IDC_DEPENDENTES, OnUpdateControls)
END_MESSAGE_MAP()

CDlgEncargos::CDlgEncargos(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgEncargos::~CDlgEncargos() = default;

void CDlgEncargos::Inicializa(const char* empresa, WORD usuario, LONG sessao, WORD processo, BOOL enterComoTab,
                              BOOL editavel)
{
  // A null company becomes an empty string, and OnInitDialog then leaves the account field without
  // its setup.
  m_empresa = empresa != nullptr ? empresa : "";
  m_usuario = usuario;
  m_sessao = sessao;
  m_processo = processo;
  m_enterComoTab = enterComoTab != FALSE;
  m_editavel = editavel != FALSE;
  m_dados.Inicializa(m_empresa, usuario, sessao);
  m_dados.SetMostraErro(TRUE);
  m_contabilizaEncargoPadrao = ContabilizaEncargoPadrao(processo);
}

// The records behind valores and contexto are read at once and must exist; the rules and the
// progressive table may be null. The work is done on copies, so leaving early needs no undo.
bool CDlgEncargos::SetDados(REG_ZR_VALORES_NOTA* valores, WORD quantidadeRegras,
                            const tagREG_LANCAMENTO_AUTOMATICOPS* regras, WORD quantidadeFaixas,
                            const tagREG_TABELA_PROGRESSIVAPS* faixas, REG_ZR_DADOS_ENCARGOS* contexto)
{
  m_encargoAtual = {};
  m_contexto = *contexto;
  // Both flags are worked out again from the title, replacing whatever the caller put there.
  m_contexto.bValorTitulo = TituloTemValor(m_contexto.regTitulo) ? 1 : 0;
  m_contexto.bDesbloqueado = TituloDesbloqueado(m_contexto.regTitulo, m_processo) ? 1 : 0;

  std::copy(std::begin(valores->valoresIR), std::end(valores->valoresIR), m_valoresIR);
  m_bloco = valores->regEncargos;
  m_retencoes = CopiaDe(valores->retencoes.get(), valores->nQuantidadeRetencoes);
  m_descontos = CopiaDe(valores->descontos.get(), valores->nQuantidadeDescontos);
  m_regras.clear();
  for (const auto& regra : CopiaDe(regras, quantidadeRegras)) m_regras.push_back(RegraRetencao(regra));
  // Entry 0 of the block is the INSS. An amount already present is kept, so reopening an invoice
  // does not calculate it again.
  if (PessoaFisicaNoProcesso2() && m_bloco.cyValor[0].int64 == 0) CalculaINSSPessoaFisica();
  m_tabela.clear();
  for (const auto& faixa : CopiaDe(faixas, quantidadeFaixas)) m_tabela.push_back(FaixaIRRF(faixa));

  // Everything below changes the caller's records, so it must stay after this test.
  if (DoModal() != IDOK) return false;

  std::copy(std::begin(m_valoresIR), std::end(m_valoresIR), valores->valoresIR);
  valores->regEncargos = m_bloco;
  valores->nQuantidadeDescontos = static_cast<WORD>(m_descontos.size());
  valores->nQuantidadeRetencoes = static_cast<WORD>(m_retencoes.size());
  // Counts and arrays are replaced together; the lists may have grown or shrunk in the dialog.
  valores->descontos = NovoArray(m_descontos);
  valores->retencoes = NovoArray(m_retencoes);
  // Of the context only regCFRT goes back; the flags set above stay in the local copy.
  contexto->regCFRT = m_contexto.regCFRT;
  return true;
}

void CDlgEncargos::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TIPO_RETENCAO, m_tipoRetencao);
  DDX_Control(pDX, IDC_CODIGO, m_codigo);
  DDX_Control(pDX, IDC_DEPENDENTES, m_dependentes);
  DDX_Control(pDX, IDC_BASE, m_base);
  DDX_Control(pDX, IDC_PERCENTUAL, m_percentual);
  DDX_Control(pDX, IDC_VALOR_RETENCAO, m_valorRetencao);
  // Index i ties together the edit control, its entry in CAMPOS_BLOCO and the amount in the block,
  // so the three orders must agree.
  for (int i = 0; i < QUANTIDADE_VALORES_BLOCO; ++i)
    DDX_Control(pDX, static_cast<int>(CAMPOS_BLOCO[i].valor), m_valoresBloco[i]);
  DDX_Control(pDX, IDC_DESTAQUE, m_destaque);
  DDX_Control(pDX, IDC_VALOR_ENCARGO, m_valorEncargo);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Control(pDX, IDC_NATUREZA, m_natureza);
}

// The grids are created anew at each opening and attached to the template's controls. Each gets
// its owner before Initialize, since it asks the owner for names and the process kind.
void CDlgEncargos::CriaGrades()
{
  m_gridEncargos = std::make_unique<CGridEncargos>();
  m_gridEncargos->SubclassDlgItem(IDC_GRID_ENCARGOS, this);
  m_gridEncargos->SetDono(this);
  m_gridEncargos->Initialize();
  m_gridRetencoes = std::make_unique<CGridRetencoes>();
  m_gridRetencoes->SubclassDlgItem(IDC_GRID_RETENCOES, this);
  m_gridRetencoes->SetDono(this);
  m_gridRetencoes->Initialize();
}

BOOL CDlgEncargos::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches the control members; using them before it
  // would act on controls with no window.
  CDialog::OnInitDialog();
  CriaGrades();
  ColocaRotulo(*this, IDC_ROTULO_OUTROS1, m_contexto.szOutros1);
  ColocaRotulo(*this, IDC_ROTULO_OUTROS2, m_contexto.szOutros2);

  FormatoDeValor(m_valorRetencao);
  FormatoDeValor(m_valorEncargo);
  for (CQVEditValor& campo : m_valoresBloco) FormatoDeValor(campo);
  // Items are added in enum order, so the list index equals the enum value. The SetCurSel below
  // relies on this.
  for (int item = 0; item < QUANTIDADE_ITENS_TIPO; ++item)
    m_tipoRetencao.AddString(TextoDoItem(static_cast<ItemTipoRetencao>(item)));
  m_codigo.SetLimitText(5);

  if (EhPessoaFisica(m_contexto.regCFRT)) {
    m_tipoRetencao.SetCurSel(static_cast<int>(ItemTipoRetencao::IrrfPF));
    // SetCurSel sends no notification, so the handler is called by hand to apply what leaving the
    // field would apply.
    OnKillfocusTipoRetencao();
  }
  // The number of dependents is asked for only in process kind 2.
  if (m_processo != 2) {
    GetDlgItem(IDC_DEPENDENTES)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_ROTULO_DEPENDENTES)->ShowWindow(SW_HIDE);
  }
  if (!m_empresa.IsEmpty()) {
    m_conta.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
    m_conta.SetStatic(IDC_NOME_CONTA);
    m_conta.SetExigirContaAnalitica(false);
  }
  m_destaque.Inicializa(m_empresa, m_usuario, m_sessao);
  m_natureza.AddString("D");
  m_natureza.AddString("C");
  LimpaEncargo(false);

  MostraBloco();
  if (!m_descontos.empty())
    m_gridEncargos->SetDescontos(static_cast<WORD>(m_descontos.size()), m_descontos.data());
  if (!m_retencoes.empty())
    m_gridRetencoes->SetRetencoes(static_cast<WORD>(m_retencoes.size()), m_retencoes.data());

  m_dicas.Create(this);
  // Only these six check boxes get the tip; the last three amounts of the block have none.
  for (UINT id : {IDC_MARCA_INSS, IDC_MARCA_ISS, IDC_MARCA_IRPJ, IDC_MARCA_FUNRURAL, IDC_MARCA_ICMS, IDC_MARCA_IPI})
    m_dicas.AddTool(GetDlgItem(static_cast<int>(id)), "Contabilizar na Baixa");
  m_dicas.Activate(TRUE);

  // Sets the enabled state before the window is first used, without waiting for the first idle
  // message.
  UpdateDialogControls(this, FALSE);
  if (!m_editavel) {
    // FALSE tells Windows that the focus has been set here; with TRUE it would move to the first
    // control in tab order.
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    return FALSE;
  }
  return TRUE;
}

void CDlgEncargos::OnOK()
{
  // The block must be collected before the total is computed, because the input below points at
  // m_bloco.
  RecolheBloco();
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  std::unique_ptr<REG_ZR_RETENCAO[]> retencoes;
  WORD quantidadeDescontos = 0;
  WORD quantidadeRetencoes = 0;
  m_gridEncargos->GetDescontos(quantidadeDescontos, descontos);
  m_gridRetencoes->GetRetencoes(quantidadeRetencoes, retencoes);
  // The rows are copied into the members because SetDados reads them after the window and its
  // grids are closed.
  m_descontos = CopiaDe(descontos.get(), quantidadeDescontos);
  m_retencoes = CopiaDe(retencoes.get(), quantidadeRetencoes);

  const EntradaTotalRetido entrada{m_descontos,
                                   m_retencoes,
                                   &m_bloco,
                                   m_regras,
                                   m_processo,
                                   m_contexto.bEmpresaPublica != 0,
                                   FlagRetencao(m_contexto.regCFRT),
                                   m_contexto.regTitulo.valorTitulo};
  const TotalRetido total = CalculaTotalRetido(entrada);
  // The two warnings only inform: the dialog closes with IDOK whether or not they appear.
  if (total.avisaFlagRetencao) MENSAGENS_TITULOS.Mostra(MENSAGEM_SEM_FLAG_RETENCAO, TEXTO_SEM_FLAG_RETENCAO);
  if (total.avisaTituloSemValor) MENSAGENS_TITULOS.Mostra(MENSAGEM_TITULO_SEM_VALOR, TEXTO_TITULO_SEM_VALOR);
  m_valorTotal = total.total;
  // Ends the dialog directly, without the base OnOK and its extra data exchange.
  EndDialog(IDOK);
}

void CDlgEncargos::OnDestroy()
{
  // Both lists serve one run only and SetDados fills them again. OnOK has already used the rules
  // by the time the window is destroyed.
  m_regras.clear();
  m_tabela.clear();
  CDialog::OnDestroy();
}

LRESULT CDlgEncargos::OnKickIdle(WPARAM, LPARAM)
{
  UpdateDialogControls(this, FALSE);
  return 0;
}

BOOL CDlgEncargos::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

// Handles what the standard dialog navigation does not: Enter acting as Tab, tips, and moving in
// and out of the charges grid.
BOOL CDlgEncargos::PreTranslateMessage(MSG* msg)
{
  UpdateDialogControls(this, FALSE);
  // The message itself is rewritten, so all the code below, and the base class, sees a Tab and
  // Enter does not press the default button.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_enterComoTab) msg->wParam = VK_TAB;
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) {
    // The tip control sees mouse movement only if messages are relayed to it.
    m_dicas.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
  }
  // A negative key state means that Shift is down, so the Tab goes backwards.
  const bool voltando = GetKeyState(VK_SHIFT) < 0;
  const CWnd* const foco = GetFocus();
  // The focus must be read before the base call, which moves it. Without a focused window the id
  // is 0 and matches none of the controls tested.
  const UINT idFoco = foco != nullptr ? static_cast<UINT>(foco->GetDlgCtrlID()) : 0;
  if (idFoco == IDC_GRID_ENCARGOS) {
    // Leaves the grid explicitly, back to the IPI field or on to the "destaque" combo, and stops
    // the Tab from being handled further.
    GotoDlgCtrl(GetDlgItem(voltando ? IDC_IPI : IDC_DESTAQUE));
    return TRUE;
  }
  const BOOL tratada = CDialog::PreTranslateMessage(msg);
  // These are the two ways into the grid: forward from IPI and backward from the combo. The row is
  // selected after the base call, once the focus has moved.
  if ((idFoco == IDC_IPI && !voltando) || (idFoco == IDC_DESTAQUE && voltando)) SelecionaLinhaEncargos();
  return tratada;
}

CString CDlgEncargos::GetDescricaoDestaque(LONG destaque) const
{
  CString descricao;
  m_destaque.GetDescricao(static_cast<WORD>(destaque), descricao);
  return descricao;
}

// A failed read gives an empty name, so the grid can still show the row. The name may fill its
// whole array, hence the bounded length.
CString CDlgEncargos::GetNomeConta(LONG conta) const
{
  _RegContaPS registro{};
  if (FAILED(m_dados.LeContaContabil(conta, &registro))) return CString();
  return CString(registro.nome, static_cast<int>(strnlen(registro.nome, sizeof registro.nome)));
}

// Carries pointers into m_contexto, so it is meant to be used at once and must not outlive the
// dialog object.
ContextoRegras CDlgEncargos::Contexto()
{
  return {m_processo, &m_contexto.regCFRT, &m_contexto.regTitulo, m_contexto.cyValorBruto, m_regras, m_tabela};
}

REG_INICIALIZA_PS CDlgEncargos::Sessao() const
{
  REG_INICIALIZA_PS sessao{};
  // Copies at most one character less than the field holds; the record starts zeroed, so the text
  // always ends in a terminator, and a longer name is cut.
  std::strncpy(sessao.empresa, m_empresa, sizeof sessao.empresa - 1);
  sessao.usuario = m_usuario;
  sessao.sessao = m_sessao;
  return sessao;
}
