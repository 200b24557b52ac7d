// The line editing of the classification panel: the two apportionment
// bases, the document value and its rescaling, adding, altering and
// removing lines, and the field rules.
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "mfc/CWinThread.h"
#include "mfc/Teclado.h"
#include "pelmora/QVTrataErro.h"
#include "ui/classification/DlgClassificacao.h"
#include "ui/classification/DlgClassificacaoMensagens.h"
#include "ui/classification/DlgClassificacaoRateio.h"
#include "win32/MessageBox.h"

namespace {

constexpr char PERGUNTA_RECLASSIFICA[] = "Deseja que o valor das classificações seja automaticamente alterado?";
constexpr char TITULO_CAIXA[] = "Sarvo Financeiro";
// Handed to TestaGrade by ConsisteDados to learn whether the template demands a history code or a
// complement.
constexpr DWORD MASCARA_HISTORICO_OBRIGATORIO = 8192;

// A complement of a single line break counts as none.
CString ComplementoEfetivo(const CString& complemento)
{
  return complemento == "\n" || complemento == "\r" ? CString() : complemento;
}

}  // namespace

// Needs the :: because this member hides the free function of the same name. The sums come from
// the lines held at the moment of the call. With a document value of 100.00 and an invoice total
// of 200.00, lines typed as 33.33, 33.33 and 33.34 on the document value get 66.66, 66.66 and, as
// the last one closes the 100.00, the rest of 66.68.
void CDlgClassificacao::CalculaValorRateio(REG_ZR_CONTABIL& linha) const
{
  ::CalculaValorRateio(linha, TotaisRateio{m_valorTitulo, m_totalNota, m_dados.GetTotal(true), m_dados.GetTotal(false)});
}

// The typed amount belongs to the basis being left, so the account and amount fields are emptied.
// m_base has to change before the grid is filled and OnUpdateControls runs, since both the cells
// and TotalInformado depend on the current basis.
void CDlgClassificacao::TrocaBase(BYTE base, CY valorDocumento)
{
  m_conta.SetPosicao(0);
  m_valor.SetValor(CY{});
  MostraValor(IDC_VALOR_DOCUMENTO, valorDocumento);
  m_base = base;
  if (m_dados.GetNumeroContas() > 0) AtualizaGrade(ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, m_dados.GetNumeroContas());
  OnUpdateControls();
}

void CDlgClassificacao::OnCtbRdRatearValorTitulo() { TrocaBase(1, m_valorTitulo); }
void CDlgClassificacao::OnCtbRdRatearValorNotaFiscal() { TrocaBase(0, m_totalNota); }

// The total is stored even before the window exists; the field is touched only when a window is
// there, the invoice basis is checked and the amount differs. The lines keep their amounts.
void CDlgClassificacao::SetValorTotalNF(CY valor)
{
  m_totalNota = valor;
  if (m_hWnd != nullptr && IsDlgButtonChecked(IDC_RATEAR_NOTA) != 0 && m_valorDocumento.GetValor() != valor)
    MostraValor(IDC_VALOR_DOCUMENTO, valor);
}

// A single line, or none, needs m_habilitado; from two lines on that flag is not required. The
// remaining conditions apply in both cases, and exigeDocumento adds that a document has been
// loaded.
bool CDlgClassificacao::PodeReclassificar(bool exigeDocumento) const
{
  const bool variasOuHabilitado = m_habilitado || m_dados.GetNumeroContas() > 1;
  return variasOuHabilitado && m_edicaoPermitida && m_inicializado && (!exigeDocumento || m_documentoCarregado) &&
         !m_documento.Travado() && ClassificacaoAtiva();
}

// Asks whether the lines follow the new document value; on Yes the data
// object spreads it over them.
void CDlgClassificacao::PerguntaReclassificacao(CY valor, bool mantemNota)
{
  if (MessageBoxA(m_hWnd, PERGUNTA_RECLASSIFICA, TITULO_CAIXA, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The same holder goes through both calls, so ClassificaValor has to run before
  // BuscaRateioGerencial, and the grid is filled again only after both.
  CContaFin conta;
  m_dados.ClassificaValor(valor, conta, mantemNota, 0);
  m_dados.BuscaRateioGerencial(conta, false);
  AtualizaGrade(ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, m_dados.GetNumeroContas());
}

void CDlgClassificacao::SetValorTitulo(CY valor)
{
  // Stops a repeated call with the same value from asking the user again.
  if (valor == m_valorTitulo) return;
  const CY anterior = m_valorTitulo;
  m_valorTitulo = valor;
  if (m_hWnd != nullptr && IsDlgButtonChecked(IDC_RATEAR_TITULO) != 0) MostraValor(IDC_VALOR_DOCUMENTO, valor);
  // The accounts are looked up before the line count is tested below, so that any lines this
  // brings in are taken into account there.
  if (m_documentoCarregado && !m_linhasCarregadas && m_linhas.GetLinhaAtual() <= 1)
    BuscaContas(DataParaMesAno(m_documento.Emissao()), m_documento.Numero());
  // Rescaling needs a value to start from and one to go to: a change from 100.00 to 150.00 may
  // ask, one from 0 to 150.00 or from 100.00 to 0 does not.
  if (anterior == 0.0 || valor == 0.0 || m_dados.GetNumeroContas() == 0) return;
  if (PodeReclassificar(false)) PerguntaReclassificacao(valor, false);
}

void CDlgClassificacao::SetValorTesouraria(CY valor)
{
  // A lone line takes the whole new amount directly, before any question. The record is copied,
  // changed and set back, so its other fields stay as they were.
  if (valor > 0.0 && m_dados.GetNumeroContas() == 1 && m_dados.GetContabil(0).vValor != valor) {
    REG_ZR_CONTABIL linha = m_dados.GetContabil(0);
    linha.vValor = valor;
    CZRContaEmpresarial& conta = m_dados.GetConta(0);
    conta.SetContabil(linha);
  }
  // Tests the amount still shown in the document field, that is the previous one. This is why
  // MostraValor with the new value comes at the end.
  if (valor > 0.0 && m_valorDocumento.GetValor() > 0.0 && PodeReclassificar(true)) {
    if (!m_linhasCarregadas && m_linhas.GetLinhaAtual() <= 1)
      BuscaContas(DataParaMesAno(m_documento.Emissao()), m_documento.Numero());
    PerguntaReclassificacao(valor, true);
  }
  m_valorTitulo = valor;
  MostraValor(IDC_VALOR_DOCUMENTO, valor);
}

// Only the history control has rules; any other id passes. If the template demands a history,
// either a code or a real complement satisfies it. The complement's own state is checked only when
// a code was given.
BOOL CDlgClassificacao::ConsisteDados(UINT idControle)
{
  if (idControle != IDC_HISTORICO) return TRUE;
  CString historico, complemento;
  m_complemento.GetComplemento(historico, complemento);
  const bool semComplemento = ComplementoEfetivo(complemento).IsEmpty();
  const LONG codigo = m_historico.GetIndhis();
  if (TestaGrade(MASCARA_HISTORICO_OBRIGATORIO) && codigo == 0 && semComplemento) {
    MENSAGENS_CLASSIFICACAO.Mostra(MENSAGEM_HISTORICO_OBRIGATORIO);
    return FALSE;
  }
  if (codigo != 0 && !m_complemento.EstadoOk()) {
    MENSAGENS_CLASSIFICACAO.Mostra(MENSAGEM_COMPLEMENTO_INVALIDO);
    m_complemento.SetFocus();
    return FALSE;
  }
  return TRUE;
}

// The line the fields describe; false when the account field holds none.
bool CDlgClassificacao::LinhaDosCampos(REG_ZR_CONTABIL& linha, CString& complemento, bool valorNaBase)
{
  LONG conta = 0;
  if (!m_conta.GetPosicao(conta)) return false;
  // Runs the data exchange so that members bound to controls are current before they are read
  // below.
  UpdateData(TRUE);
  linha = {};
  linha.iConta = static_cast<WORD>(conta);
  WORD filial = 0;
  m_filial.GetPosicaoFilial(filial);
  // A branch left at 0 falls back to the title's branch, which is why PodeGravarLinha refuses to
  // store while m_filialTitulo is 0.
  linha.iFilial = filial != 0 ? filial : m_filialTitulo;
  linha.iHistorico = static_cast<WORD>(m_historico.GetIndhis());
  linha.cTipo = static_cast<BYTE>(m_tipo);
  CString historico;
  m_complemento.GetComplemento(historico, complemento);
  complemento = ComplementoEfetivo(complemento);
  const CY valor = m_valor.GetValor();
  const bool titulos = m_tipo == TIPO_PAGAR || m_tipo == TIPO_RECEBER;
  // Chooses which of the two amounts the user typed. Payables and receivables on basis 0 fill
  // vValorNota; a treasury entry fills vValor on either basis; other kinds fill vValorNota on
  // basis 0 only if the caller passes valorNaBase. The other amount stays 0, which is what lets
  // CalculaValorRateio derive it.
  if ((titulos || valorNaBase) && m_base == 0 && m_tipo != TIPO_LANCAMENTO)
    linha.vValorNota = valor;
  else
    linha.vValor = valor;
  if (titulos) {
    linha.cContabilizaBaixa = m_contabilizaBaixa ? 'S' : 'N';
    CalculaValorRateio(linha);
  }
  return true;
}

// Reports the result of a line operation; true when it succeeded.
bool CDlgClassificacao::TrataResultadoLinha(HRESULT resultado)
{
  if (resultado == S_OK) return true;
  if (resultado < 0) QVTrataErro2(resultado, 0, 0, m_empresa, "DlgClassificacao.cpp", __LINE__, __DATE__ " " __TIME__);
  // The low word of the result is the message number, for failures as well as for positive
  // results. A result of 0x80040824 has the low word 2084, MENSAGEM_SILENCIOSA, so it is reported
  // as an error above but shows no message here.
  const WORD mensagem = LOWORD(static_cast<DWORD>(resultado));
  if (mensagem != MENSAGEM_SILENCIOSA) MENSAGENS_CLASSIFICACAO.Mostra(mensagem);
  return false;
}

void CDlgClassificacao::DepoisDeGravarLinha()
{
  // Keeps the lines and the header and empties the line's fields. The controls are updated last
  // because their enabling depends on those emptied fields.
  LimpaTela(0, 1);
  AtualizaGrade(ATUALIZA_TUDO);
  m_conta.SetFocus();
  OnUpdateControls();
}

bool CDlgClassificacao::PodeGravarLinha()
{
  if (m_filialTitulo == 0) {
    MENSAGENS_CLASSIFICACAO.Mostra(MENSAGEM_SEM_FILIAL_TITULO);
    return false;
  }
  return ConsisteDados(IDC_HISTORICO) != FALSE;
}

void CDlgClassificacao::OnCtbBtAdicionar()
{
  REG_ZR_CONTABIL linha{};
  CString complemento;
  // The order decides what the user sees: without an account the command ends quietly, and the
  // checks that show messages run only once there is one.
  if (!LinhaDosCampos(linha, complemento, false) || !PodeGravarLinha()) return;
  if (!TrataResultadoLinha(m_dados.AdicionaConta(linha, m_dataDocumento, true, complemento, m_base == 1))) return;
  // The row is included only after the data object has accepted the line, because the grid reads
  // its cells from there.
  AtualizaGrade(ATUALIZA_INCLUI_LINHAS, 1);
  DepoisDeGravarLinha();
}

void CDlgClassificacao::OnCtbBtAlterar()
{
  const int indice = m_linhas.GetLinhaAtual() - 1;
  REG_ZR_CONTABIL linha{};
  CString complemento;
  if (!LinhaDosCampos(linha, complemento, true) || !PodeGravarLinha()) return;
  if (!TrataResultadoLinha(m_dados.AlteraConta(indice, linha, m_dataDocumento, true, complemento, m_base == 1))) return;
  // An index of -1 means the grid had no row for this line, so one row is included; otherwise row
  // indice + 1 is redrawn.
  AtualizaGrade(indice >= 0 ? ATUALIZA_LINHA : ATUALIZA_INCLUI_LINHAS, indice >= 0 ? indice + 1 : 1);
  DepoisDeGravarLinha();
}

void CDlgClassificacao::OnCtbBtRemover()
{
  const int selecionada = m_linhas.GetLinhaAtual();
  // Refuses both "no row" (0) and a row beyond the lines held, so the index passed to RemoveConta
  // is within range.
  if (selecionada <= 0 || selecionada > m_dados.GetNumeroContas()) return;
  m_dados.RemoveConta(selecionada - 1);
  AtualizaGrade(ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, selecionada);
  OnUpdateControls();
}

void CDlgClassificacao::OnCtbBtGerencial()
{
  const int indice = m_linhas.GetLinhaAtual() - 1;
  REG_ZR_CONTABIL linha{};
  CString complemento;
  HRESULT resultado = S_OK;
  // While the panel is editable and an account is filled in, the fields are stored through
  // AlteraConta; in every other case the selected account is only consulted. LinhaDosCampos stands
  // last so that the fields are not read when editing is ruled out.
  if (m_editavel && !m_documento.Travado() && LinhaDosCampos(linha, complemento, true))
    resultado = m_dados.AlteraConta(indice, linha, m_dataDocumento, true, complemento, m_base == 1);
  else
    resultado = m_contaSelecionada.ConsultaGerencial(m_base == 1);
  if (resultado < 0) QVTrataErro2(resultado, 0, 0, m_empresa, "DlgClassificacao.cpp", __LINE__, __DATE__ " " __TIME__);
}

void CDlgClassificacao::OnKillfocusCtbConta()
{
  LONG conta = 0;
  WORD filial = 0;
  // An account without a branch gets the title's branch, an account with one keeps it, and without
  // an account the branch is cleared.
  const bool temConta = m_conta.GetPosicao(conta) && conta != 0;
  m_filial.GetPosicaoFilial(filial);
  if (temConta && filial == 0)
    m_filial.SetPosicaoFilial(m_filialTitulo);
  else if (!temConta)
    m_filial.SetPosicaoFilial(0);
}

void CDlgClassificacao::OnKillfocusEdHistorico()
{
  const LONG codigo = m_historico.GetIndhis();
  const CString texto = codigo == 0 ? CString("*") : m_historico.GetNome();
  m_complemento.SetComplemento(texto, "");
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  CWnd* const foco = GetFocus();
  // A history text without '*' moves the focus on past the complement. With Shift held the user is
  // walking backwards, and moving forward would undo that. Code 0 sets the text to "*", so the
  // complement then keeps the focus.
  if (texto.Find('*') < 0 && !shift && foco != nullptr && foco->m_hWnd == m_complemento.m_hWnd) NextDlgCtrl();
}

void CDlgClassificacao::OnKillfocusCtbGradeContabil()
{
  WORD codigo = 0;
  m_grade.GetGrade(codigo);
  if (codigo != m_gradeAtual) {
    RefazTesteGrade();
    m_limpaDocumento = m_limpaData = true;
    if (CWnd* const principal = AfxGetMainWnd()) principal->PostMessage(WM_GRADE_ALTERADA, codigo, 0);
  }
  // Going from one template to another, say 5 to 7, keeps the document number; only a change from
  // or to 0 leaves the request for OnUpdateControls. m_gradeAtual is updated last because both
  // tests need the previous code.
  if (m_gradeAtual != 0 && codigo != 0) m_limpaDocumento = false;
  m_gradeAtual = codigo;
}

// The template's required-value test again; when classification is no
// longer active the lines go.
void CDlgClassificacao::RefazTesteGrade()
{
  m_ativaPorGrade = TestaGrade(MascaraGrade());
  // Classification can stay active without the template: the date rule holds it when
  // m_classificaPorData is set and the document is dated on or after m_inicioClassificacao.
  if (!m_ativaPorGrade && !(m_classificaPorData && m_dataDocumento >= m_inicioClassificacao)) LimpaLinhas();
}

void CDlgClassificacao::SetGradeContabil(WORD grade)
{
  if (m_empresa.IsEmpty()) return;
  m_grade.SetGrade(grade);
  // Recording the code here makes the next loss of focus see no change, so WM_GRADE_ALTERADA is
  // not posted for a template set by the program.
  m_gradeAtual = grade;
  RefazTesteGrade();
}

// Renews m_ativaPorGrade but, unlike RefazTesteGrade, does not remove lines when the test fails.
void CDlgClassificacao::SetPonteiroGradePadrao(WORD grade, BOOL aplica)
{
  m_gradePadrao = grade;
  if (aplica) m_grade.SetGrade(grade);
  m_ativaPorGrade = TestaGrade(MascaraGrade());
}

// A forecast shows template 0; ending it brings back the default kept by SetPonteiroGradePadrao.
void CDlgClassificacao::SetPrevisao(BOOL previsao)
{
  m_previsao = previsao != FALSE;
  m_grade.SetGrade(m_previsao ? 0 : m_gradePadrao);
}

// Treasury entries sum vValor on either basis, matching where LinhaDosCampos puts their amount.
CY CDlgClassificacao::TotalInformado() const { return m_dados.GetTotal(m_base == 1 || m_tipo == TIPO_LANCAMENTO); }
