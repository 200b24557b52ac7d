/*
 * Runs the panel that splits a title or treasury entry into accounting lines. The host calls
 * Inicializa, then one of the SetDados overloads, which clears the screen, stores the document and
 * passes to CarregaLinhasDoDocumento. The lines are requested from the main window by message,
 * kept in m_dados and shown by the m_linhas grid. Fetching can wait until the panel is visible;
 * m_linhasCarregadas records whether the lines are settled, and both OnShowWindow and
 * GetQtdeContas depend on it.
 */
#include "ui/classification/DlgClassificacao.h"

#include <cstring>

#include "framework/CodigoMensal.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"

namespace {

// Positions of the master record the panel reads.
constexpr std::size_t MESTRE_GRADE_RECEBER = 404;
constexpr std::size_t MESTRE_GRADE_PAGAR = 406;
constexpr std::size_t MESTRE_OPCAO_RATEIO = 605;
constexpr std::size_t MESTRE_CARREGA_LINHA_UNICA = 703;
constexpr int TAMANHO_DOCUMENTO = 8;

WORD LeWord(const REG_MESTRE_RECPAGPS& mestre, std::size_t posicao)
{
  WORD valor = 0;
  // The value sits at a byte offset in a raw array, so it is copied instead of read through a WORD
  // pointer, which could be misaligned. The offset must leave two bytes before the end of the
  // record.
  std::memcpy(&valor, mestre.bytes + posicao, sizeof valor);
  return valor;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgClassificacao, CDialog)
  ON_BN_CLICKED(IDC_ADICIONAR, OnCtbBtAdicionar)
  ON_BN_CLICKED(IDC_ALTERAR, OnCtbBtAlterar)
  ON_BN_CLICKED(IDC_REMOVER, OnCtbBtRemover)
  ON_BN_CLICKED(IDC_GERENCIAL, OnCtbBtGerencial)
  ON_BN_CLICKED(IDC_RATEAR_TITULO, OnCtbRdRatearValorTitulo)
  ON_BN_CLICKED(IDC_RATEAR_NOTA, OnCtbRdRatearValorNotaFiscal)
  ON_EN_KILLFOCUS(IDC_GRADE_CONTABIL, OnKillfocusCtbGradeContabil)
  ON_EN_KILLFOCUS(IDC_HISTORICO, OnKillfocusEdHistorico)
  ON_EN_KILLFOCUS(IDC_CONTA, OnKillfocusCtbConta)
  ON_WM_SHOWWINDOW()
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CDlgClassificacao::CDlgClassificacao(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgClassificacao::~CDlgClassificacao()
{
  // Destroying the window here, while the object is still a CDlgClassificacao, lets the virtual
  // PostNcDestroy below run with its members alive. In the base destructor the override would no
  // longer be reached.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CDlgClassificacao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FILIAL, m_filial);
  DDX_Control(pDX, IDC_HISTORICO, m_historico);
  DDX_Control(pDX, IDC_COMPLEMENTO, m_complemento);
  DDX_Control(pDX, IDC_VALOR_INFORMADO, m_valorInformado);
  DDX_Control(pDX, IDC_VALOR_DOCUMENTO, m_valorDocumento);
  DDX_Control(pDX, IDC_VALOR, m_valor);
  DDX_Control(pDX, IDC_GRADE_CONTABIL, m_grade);
  DDX_Control(pDX, IDC_DIFERENCA, m_diferenca);
  DDX_Control(pDX, IDC_DATA, m_data);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Text(pDX, IDC_DOCUMENTO, m_documentoContabil);
  DDV_MaxChars(pDX, m_documentoContabil, TAMANHO_DOCUMENTO);
  // The local carries the flag both ways: it sets the check box when data goes to the screen and
  // brings the box's state back when data is saved.
  int contabiliza = m_contabilizaBaixa;
  DDX_Check(pDX, IDC_CONTABILIZA_BAIXA, contabiliza);
  m_contabilizaBaixa = contabiliza;
}

BOOL CDlgClassificacao::OnInitDialog()
{
  CDialog::OnInitDialog();
  for (CQVEditValor* campo : {&m_valorDocumento, &m_valorInformado, &m_diferenca, &m_valor}) {
    campo->SetInteiros(12);
    campo->SetDecimais(2);
  }
  m_valor.SetExcederDecimais(TRUE);
  m_data.SetFormato(0);
  return TRUE;
}

void CDlgClassificacao::Inicializa(const char* empresa, WORD usuario, LONG sessao, WORD tipo, BOOL enterComoTab,
                                   const REG_MESTRE_RECPAGPS& mestre, BOOL classificaPorData,
                                   WORD inicioClassificacao, BOOL edicaoPermitida, BOOL contabilizaBaixaPermitida,
                                   BOOL linhasSempreDoHospedeiro)
{
  // A null or empty company skips the setup of data, accounts and grid, but the state flags
  // further down are still reset.
  const bool comEmpresa = empresa != nullptr && empresa[0] != '\0';
  m_empresa = comEmpresa ? CString(empresa).Left(23) : CString();
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipo = tipo;
  m_mestre = mestre;
  if (comEmpresa) {
    m_dados.Inicializa(m_empresa, usuario, sessao, mestre.bytes[MESTRE_OPCAO_RATEIO] == 'S' ? 1 : 0,
                       enterComoTab ? 1 : 0, mestre.bytes[MESTRE_CARREGA_LINHA_UNICA] == 'S' ? 1 : 0);
    m_dadosSarvo.Inicializa(m_empresa, usuario, sessao);
    m_grade.Inicializa(m_empresa, usuario, sessao, 4, tipo);
    m_grade.SetStatic(IDC_DESCRICAO_GRADE);
    // The default comes from a different master position for payables and receivables, and other
    // kinds have none. Zero means no default, so the setter is not called.
    const WORD padrao = tipo == TIPO_PAGAR    ? LeWord(mestre, MESTRE_GRADE_PAGAR)
                        : tipo == TIPO_RECEBER ? LeWord(mestre, MESTRE_GRADE_RECEBER)
                                               : 0;
    if (padrao != 0) SetPonteiroGradePadrao(padrao, TRUE);
    m_conta.Inicializa(m_empresa, usuario, sessao, 'C');
    m_conta.SetCaracteristica(tipo == TIPO_RECEBER ? 0x100 : tipo == TIPO_PAGAR ? 0x200 : tipo == TIPO_LANCAMENTO ? 0x400 : 0);
    m_conta.SetTipoConta("AS");
    m_conta.SetStatic(IDC_DESCRICAO_CONTA);
    m_conta.SetExigirContaAnalitica(false);
    m_conta.GetPlano();
    // The grid is attached once, and only when the dialog window exists. The flag stops a second
    // Inicializa from subclassing the same control again; while it is false, AtualizaGrade sends
    // nothing.
    if (!m_gradeCriada && m_hWnd != nullptr) {
      m_linhas.SetModo(tipo);
      m_linhas.SubclassDlgItem(IDC_LINHAS, this);
      m_linhas.SetDono(this);
      m_linhas.Initialize();
      m_linhas.Inicializa(m_empresa, usuario, sessao, tipo);
      m_gradeCriada = true;
    }
  }
  m_linhasSempreDoHospedeiro = linhasSempreDoHospedeiro != FALSE;
  m_base = 1;
  if (m_hWnd != nullptr) {
    const bool bases = comEmpresa && (tipo == TIPO_PAGAR || tipo == TIPO_RECEBER);
    if (bases) {
      CheckRadioButton(IDC_RATEAR_TITULO, IDC_RATEAR_NOTA, IDC_RATEAR_TITULO);
      GetDlgItem(IDC_RATEAR_TITULO)->ShowWindow(SW_SHOW);
      GetDlgItem(IDC_RATEAR_NOTA)->ShowWindow(SW_SHOW);
    } else {
      GetDlgItem(IDC_CONTABILIZA_BAIXA)->ShowWindow(SW_HIDE);
    }
    SetDlgItemText(IDC_QUADRO, tipo == TIPO_RECEBER ? "Rateio Receita " : tipo == TIPO_LANCAMENTO ? "Classificação " : "Rateio Despesa ");
  }
  m_historico.Inicializa(m_empresa, usuario, sessao);
  m_filial.Inicializa(m_empresa, usuario, sessao);
  m_filial.CriaServidor();
  m_filial.SetStatic(IDC_DESCRICAO_FILIAL);
  if (m_complemento.m_hWnd != nullptr) m_complemento.SetComplemento("*", "");
  m_complemento.TestarEnter(enterComoTab);
  m_habilitado = m_inicializado = m_editavel = true;
  m_valorTitulo = m_totalNota = CY{};
  m_documentoCarregado = m_soLinhas = m_previsao = false;
  m_contabilizaBaixaPermitida = contabilizaBaixaPermitida != FALSE;
  m_edicaoPermitida = edicaoPermitida != FALSE;
  m_classificaPorData = classificaPorData != FALSE;
  m_inicioClassificacao = inicioClassificacao;
  m_enterComoTab = enterComoTab != FALSE;
  m_ativaPorGrade = false;
  m_modo = 0;
  OnUpdateControls();
}

void CDlgClassificacao::SetDados(tagREG_RECPAGPS titulo, LONG modo)
{
  // Must come first: it resets the mode, the stored document, the flags and the values that the
  // following lines set.
  LimpaTela(1, 0);
  m_linhasCarregadas = false;
  m_modo = modo;
  m_documento.SetTitulo(titulo);
  m_editavel = m_documento.Editavel();
  m_soLinhas = m_documento.SoLinhas();
  // A document that is not editable still enables the panel when it allows changes to its lines
  // alone, but in both cases the mode must be 1.
  m_habilitado = (m_editavel || m_soLinhas) && modo == 1;
  m_previsao = m_documento.Previsao();
  SetValorTitulo(titulo.valorTitulo);
  SetValorTotalNF(CY{});
  CarregaLinhasDoDocumento();
}

void CDlgClassificacao::SetDados(tagREG_TESOURARIAPS lancamento)
{
  LimpaTela(1, 0);
  m_linhasCarregadas = false;
  // Entries have no mode argument; the fixed 1 sends them through the first branch of
  // CarregaLinhasDoDocumento.
  m_modo = 1;
  m_documento.SetLancamento(lancamento);
  m_editavel = m_documento.Editavel();
  SetValorTesouraria(lancamento.valor);
  m_habilitado = m_editavel;
  m_previsao = m_documento.Previsao();
  CarregaLinhasDoDocumento();
}

// What both loads share once the document is stored in the panel.
void CDlgClassificacao::CarregaLinhasDoDocumento()
{
  const DocumentoClassificacao& doc = m_documento;
  if (m_modo == 1) {
    m_grade.SetGrade(doc.Grade());
    m_data.SetData(doc.DataContabil());
    m_documentoContabil = doc.TextoDocumentoContabil();
    SetDlgItemText(IDC_DOCUMENTO, m_documentoContabil);
    const WORD contabeis = doc.QtdeContabeisArmazenadas();
    const WORD gerenciais = doc.QtdeGerenciaisArmazenadas();
    const WORD mesAno = DataParaMesAno(doc.Emissao());
    m_dataDocumento = doc.DataDocumento();
    // A single line is requested first just to see whether it is worth showing: it needs a
    // complement, a history code or the master option set to 'S'. Otherwise the lines count as
    // loaded without filling the grid. Testing the count first also guards the reads of element 0.
    if (contabeis == 1 && gerenciais <= 1) {
      CContaFin conta;
      PedeContasAoHospedeiro(conta, doc.CodigoMensal());
      const bool carrega = conta.GetQtdeContabeis() == 1 &&
                           (!conta.GetComplemento(0).IsEmpty() || conta.GetContabeis()[0].iHistorico > 0 ||
                            m_mestre.bytes[MESTRE_CARREGA_LINHA_UNICA] == 'S');
      if (carrega)
        BuscaContas(mesAno, doc.Numero());
      else
        m_linhasCarregadas = true;
      MostraValor(IDC_VALOR_INFORMADO, doc.Valor());
    } else if (contabeis > 1 || (contabeis == 1 && gerenciais >= 2) || (contabeis == 0 && gerenciais >= 2)) {
      // With several lines, a hidden panel fetches nothing and leaves m_linhasCarregadas false, so
      // OnShowWindow does it later. For example, 3 accounting lines on a hidden panel wait until
      // it is shown.
      if (IsWindowVisible()) BuscaContas(mesAno, doc.Numero());
    }
  } else if (!doc.EhLancamento()) {
    m_grade.SetGrade(0);
    m_data.SetData(0);
    m_documentoContabil.Empty();
    SetDlgItemText(IDC_DOCUMENTO, "");
  }
  m_filialTitulo = doc.Filial();
  m_dataDocumento = doc.DataDocumento();
  m_documentoCarregado = true;
  // Tests the grade held by the control, so it has to follow the SetGrade calls above.
  m_ativaPorGrade = TestaGrade(MascaraGrade());
  m_gradeAtual = doc.Grade();
  m_transacao = doc.Transacao();
  OnUpdateControls();
}

bool CDlgClassificacao::PedeContasAoHospedeiro(CContaFin& conta, DWORD codigoMensal) const
{
  CWnd* const principal = AfxGetMainWnd();
  if (principal == nullptr) return false;
  // SendMessage returns after the handler has finished, so passing the address of the caller's
  // local object is valid. A true result means that the request was sent, not that lines were
  // found.
  principal->SendMessage(WM_BUSCA_CLASSIFICACAO, reinterpret_cast<WPARAM>(&conta), static_cast<LPARAM>(codigoMensal));
  return true;
}

void CDlgClassificacao::BuscaContas(WORD mesAno, LONG numero)
{
  // Modes above 1 leave the lines and m_linhasCarregadas as they were.
  if (m_modo > 1) return;
  CContaFin conta;
  PedeContasAoHospedeiro(conta, MontaCodigoMensal(mesAno, static_cast<DWORD>(numero)));
  conta.SetData(m_dataDocumento);
  // m_dados must receive the new lines before the grid is refreshed, because the line count sent
  // to the grid is read from it.
  m_dados.SetContaFin(conta);
  m_existeComplemento = m_dados.PossuiComplemento();
  AtualizaGrade(ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, m_dados.GetNumeroContas());
  m_linhasCarregadas = true;
  OnUpdateControls();
}

void CDlgClassificacao::SetContaNotaFiscal(WORD mesAno, LONG numero)
{
  BuscaContas(mesAno, numero);
  // In modes above 1 BuscaContas returns early, and this call still redraws the lines already in
  // m_dados.
  AtualizaGrade(ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, m_dados.GetNumeroContas());
}

void CDlgClassificacao::AtualizaGrade(WPARAM bits, LPARAM n)
{
  if (m_gradeCriada) m_linhas.SendMessage(WM_ATUALIZA_GRID, bits, n);
}

void CDlgClassificacao::LimpaLinhas()
{
  AtualizaGrade(ATUALIZA_LIMPA);
  // An emptied list counts as loaded, so showing the panel does not bring the stored lines back.
  // LimpaTela sets the flag to false instead.
  m_linhasCarregadas = true;
  m_dados.Limpa();
}

// The two arguments work independently: (1, 0) clears everything for a new document, while (0, 1)
// clears only the line entry fields and keeps the document, its header and its lines.
void CDlgClassificacao::LimpaTela(int limpaLinhas, int mantemCabecalho)
{
  if (limpaLinhas != 0) {
    AtualizaGrade(ATUALIZA_LIMPA);
    m_linhasCarregadas = false;
    m_dados.Limpa();
    m_valorTitulo = m_totalNota = CY{};
    m_base = 1;
    if (m_hWnd != nullptr) CheckRadioButton(IDC_RATEAR_TITULO, IDC_RATEAR_NOTA, IDC_RATEAR_TITULO);
  }
  if (mantemCabecalho == 0) {
    m_grade.SetGrade(m_gradePadrao);
    m_documentoContabil.Empty();
    SetDlgItemText(IDC_DOCUMENTO, "");
    m_data.SetData(0);
    for (const UINT id : {IDC_VALOR_DOCUMENTO, IDC_VALOR_INFORMADO, IDC_DIFERENCA}) MostraValor(id, CY{});
    m_gradeAtual = m_transacao = 0;
    m_previsao = m_documentoCarregado = false;
    m_modo = 0;
  }
  m_conta.SetPosicao(0);
  m_valor.SetValor(CY{});
  m_contabilizaBaixa = FALSE;
  if (m_hWnd != nullptr) CheckDlgButton(IDC_CONTABILIZA_BAIXA, 0);
  m_filial.SetPosicaoFilial(0);
  if (m_complemento.m_hWnd != nullptr) m_complemento.SetComplemento("*", "");
  m_historico.SetPosicao(0);
  m_existeComplemento = m_dados.PossuiComplemento();
  m_contaSelecionada.Limpa();
  // The document stays loaded while only the line fields are cleared.
  if (mantemCabecalho == 0) {
    m_habilitado = m_editavel = true;
    m_soLinhas = false;
    m_documento.Limpa();
  }
}

void CDlgClassificacao::SetConta(const CZRContaEmpresarial& conta, const CString& complemento)
{
  // When editing is off the entry fields stay untouched, but the line is still recorded as the
  // selected one below.
  if (m_editavel) {
    const REG_ZR_CONTABIL linha = conta.GetContabil();
    m_conta.SetPosicao(linha.iConta);
    // A line without its own branch shows the branch of the document.
    m_filial.SetPosicaoFilial(linha.iFilial != 0 ? linha.iFilial : m_filialTitulo);
    m_historico.SetPosicao(linha.iHistorico);
    // The name is read after SetPosicao has selected the history. Code 0 uses "*", the same text
    // LimpaTela sets.
    const CString historico = linha.iHistorico != 0 ? m_historico.GetNome() : CString("*");
    m_complemento.SetComplemento(historico, complemento);
    // Treasury entries use vValor whatever the base; for titles, base 1 shows vValor and any other
    // base shows vValorNota.
    m_valor.SetValor(m_tipo == TIPO_LANCAMENTO || m_base == 1 ? CY(linha.vValor) : CY(linha.vValorNota));
    if (m_tipo != TIPO_LANCAMENTO) {
      m_contabilizaBaixa = linha.cContabilizaBaixa == 'S';
      CheckDlgButton(IDC_CONTABILIZA_BAIXA, m_contabilizaBaixa ? 1 : 0);
    }
  }
  m_contaSelecionada = conta;
  OnUpdateControls();
}

void CDlgClassificacao::HabilitaDlg(BOOL habilita)
{
  m_habilitado = habilita != FALSE;
  OnUpdateControls();
}

void CDlgClassificacao::SetNumeroDocumento(const CString& numero)
{
  m_documentoContabil = numero.Left(TAMANHO_DOCUMENTO);
  SetDlgItemText(IDC_DOCUMENTO, m_documentoContabil);
}

int CDlgClassificacao::GetQtdeContas() const
{
  // Once the lines are settled, m_dados gives the count. Before that, the count stored with the
  // document can answer: a title with 3 stored lines on a panel not yet shown gives 3. A title
  // without a number uses its stored count only if the host asked for that in Inicializa.
  if (m_linhasCarregadas) return m_dados.GetNumeroContas();
  if (!m_documento.EhLancamento() && (m_documento.Numero() != 0 || m_linhasSempreDoHospedeiro))
    return m_documento.QtdeContabeisArmazenadas();
  if (m_documento.EhLancamento() && m_tipo == TIPO_LANCAMENTO && m_documento.Numero() != 0)
    return m_documento.QtdeContabeisArmazenadas();
  return m_dados.GetNumeroContas();
}

BOOL CDlgClassificacao::HabilitaContabilizaBaixa()
{
  return !m_previsao && m_contabilizaBaixaPermitida && !TestaGrade(4096) ? TRUE : FALSE;
}

bool CDlgClassificacao::ClassificacaoAtiva() const
{
  // A document dated exactly on the start date is included. The grade can activate classification
  // even when the date rule is off or the document is older.
  return (m_classificaPorData && m_dataDocumento >= m_inicioClassificacao) || m_ativaPorGrade;
}

bool CDlgClassificacao::TestaGrade(DWORD mascara) { return m_grade.m_hWnd != nullptr && m_grade.TestaValorRequerido(mascara); }

DWORD CDlgClassificacao::MascaraGrade() const
{
  // 0x180 combines the payable bit 0x80 and the receivable bit 0x100, for kinds that are neither.
  return m_tipo == TIPO_PAGAR ? 0x80 : m_tipo == TIPO_RECEBER ? 0x100 : 0x180;
}

void CDlgClassificacao::MostraValor(UINT id, CY valor)
{
  // The cast requires an id bound to a CQVEditValor in DoDataExchange; another kind of control
  // would be treated as the wrong type.
  if (CQVEditValor* const campo = static_cast<CQVEditValor*>(GetDlgItem(static_cast<int>(id)))) campo->SetValor(valor);
}

void CDlgClassificacao::OnShowWindow(BOOL mostra, UINT estado)
{
  CDialog::OnShowWindow(mostra, estado);
  if (!mostra) return;
  if (CWnd* const primeiro = GetFirstDlgTabItem()) primeiro->SetFocus();
  // This is the deferred load for documents stored while the panel was hidden. Lines already
  // settled are not fetched again, so changes made to them survive hiding and showing the panel.
  if (m_documentoCarregado && !m_linhasCarregadas && m_linhas.GetLinhaAtual() <= 1) {
    if (!m_documento.EhLancamento() && (m_tipo == TIPO_PAGAR || m_tipo == TIPO_RECEBER)) {
      BuscaContas(DataParaMesAno(m_documento.Emissao()), m_documento.Numero());
    } else if (m_documento.EhLancamento()) {
      // The kind changes for good, not just for this fetch: SetConta, GetQtdeContas and
      // MascaraGrade then follow the treasury entry rules.
      m_tipo = TIPO_LANCAMENTO;
      BuscaContas(DataParaMesAno(m_documento.Emissao()), m_documento.Numero());
    }
  }
}

void CDlgClassificacao::OnOK()
{
  // When Enter moves between fields, the OK command it produces must not reach the host.
  if (m_enterComoTab) return;
  // The command goes to the window two levels up, and the base OnOK is not called, so the panel
  // does not close itself. A missing parent at either level ends the method quietly.
  if (CWnd* const hospedeiro = GetParent() != nullptr ? GetParent()->GetParent() : nullptr)
    hospedeiro->SendMessage(WM_COMMAND, IDOK, 0);
}

void CDlgClassificacao::OnCancel()
{
  // Unlike OnOK, this is forwarded even when Enter works as Tab.
  if (CWnd* const hospedeiro = GetParent() != nullptr ? GetParent()->GetParent() : nullptr)
    hospedeiro->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CDlgClassificacao::PostNcDestroy()
{
  m_dados.Finaliza();
  // The subclassed grid control went away with the window, so the next Inicializa on a new window
  // has to attach it again.
  m_gradeCriada = false;
}

BOOL CDlgClassificacao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
