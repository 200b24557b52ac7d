/*
 * Draws the panel's classification lines straight from its owner: LinhaDaRow fetches the line of a
 * row, TextoCelula turns it into text and ComposeStyleRowCol into the check box. Account, branch
 * and history codes are resolved through connections that Inicializa opens, with caches in front
 * of them. SetModo must come before the window is made, since OnInitialUpdate fixes the column
 * count. After changing its lines the owner must send WM_ATUALIZA_GRID, which also drops the line
 * held for drawing.
 */
#include "ui/controls/CGridRateio.h"

#include <cstring>

#include "framework/Formatacao.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/ColunasGrade.h"

namespace {

constexpr int COLUNA_CLASSIFICACAO = 1;
constexpr int COLUNA_HISTORICO = 5;
constexpr int COLUNA_CONTABILIZA = 6;

// The position in this table is the logical column number that the cell methods switch on, so the
// three constants above must move with it. Mode 1 uses the first five entries.
constexpr ColunaGrade COLUNAS[] = {
    {"Conta", 0, 50, 3},  {"Classificação", 0, 90, 3}, {"Nome", 0, 170, 3},     {"Valor", 2, 70, 2},
    {"Filial", 2, 80, 1}, {"Historico", 0, 70, 0},     {"Cont.", 1, 30, 3},
};

// A text field of a server record, read no further than its size.
template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

// On a miss, leitura must fill the same registro object that was passed in, because that object is
// what gets stored. When leitura returns false nothing is stored, and the next call for the key
// reads again.
template <class Registro, class Chave, class Leitura>
bool LeComCache(std::unordered_map<Chave, Registro>& cache, Chave chave, Registro& registro, Leitura&& leitura)
{
  const auto achado = cache.find(chave);
  if (achado != cache.end()) {
    registro = achado->second;
    return true;
  }
  if (!leitura()) return false;
  cache.emplace(chave, registro);
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridRateio, CQVGridWnd)
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGridRateio)
  ON_WM_ENABLE()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CGridRateio::~CGridRateio()
{
  Finaliza();
}

void CGridRateio::Finaliza()
{
  m_plano.Finaliza();
  m_filiais.Finaliza();
  m_historicos.Finaliza();
  m_contas.clear();
  m_filiaisLidas.clear();
  m_historicosLidos.clear();
}

void CGridRateio::Inicializa(const CString& empresa, WORD usuario, LONG sessao, WORD)
{
  // The name cut to 23 characters, not the argument, is what the connections and the error reports
  // receive.
  m_empresa = empresa.Left(23);
  m_usuario = usuario;
  m_sessao = sessao;
  // The caches are keyed by code alone, so records of the former company would be shown for the
  // new one if they were not emptied before the connections reopen.
  Finaliza();
  m_plano.Inicializa(m_empresa, usuario, sessao, 'C', '0', '0');
  m_filiais.Inicializa(m_empresa, usuario, sessao);
  m_historicos.Inicializa(m_empresa, usuario, sessao);
  // Without a window there is no grid to empty, so Inicializa may also run before the control is
  // attached.
  if (m_hWnd != nullptr) SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
}

LONG CGridRateio::GetLinhaAtual() const
{
  const int linha = GetLinhaSelecionada();
  return linha > 0 ? linha : 0;
}

void CGridRateio::OnInitialUpdate()
{
  SetGridID("GridRateio");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeOrdenar(true);
  SetPodeConfigurar(true);
  SetSelecionaAoArrastar(false);
  // Mode 1 leaves out the history and check box columns; other modes have all seven.
  SetNumeroColunas(m_modo == 1 ? 5 : 7);
  CQVGridWnd::OnInitialUpdate();
  // These strings must match the ones ComposeStyleRowCol sets as the cell's value, or the box
  // would not recognise its state.
  StandardStyle()
      .SetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED, "TRUE")
      .SetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED, "FALSE");
}

void CGridRateio::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  const int alinhamentoAntes = info.m_nAlinhamento;
  DescreveColuna(COLUNAS, coluna, info);
  // The history column keeps the alignment that info had on entry, whatever DescreveColuna put
  // there.
  if (coluna == COLUNA_HISTORICO) info.m_nAlinhamento = alinhamentoAntes;
  if (coluna == COLUNA_CLASSIFICACAO || coluna == COLUNA_CONTABILIZA) info.m_bMostrada = m_modo == 2 || m_modo == 4 ? 1 : 0;
}

LONG CGridRateio::GetQuantidadeRegistros()
{
  return m_dono != nullptr ? m_dono->GetDadosClassificacao().GetNumeroContas() : 0;
}

// The pointer returned refers to m_linha, so it holds good until another row is fetched. The cells
// of one row share a single fetch; m_linhaComposta names the row held, and its -1 matches no row.
const REG_ZR_CONTABIL* CGridRateio::LinhaDaRow(ROWCOL linha)
{
  if (m_dono == nullptr || linha < 1 || linha > static_cast<ROWCOL>(GetQuantidadeRegistros())) return nullptr;
  if (static_cast<LONG>(linha) != m_linhaComposta) {
    m_linha = m_dono->GetDadosClassificacao().GetContabil(static_cast<int>(linha) - 1);
    m_linhaComposta = static_cast<LONG>(linha);
  }
  return &m_linha;
}

std::optional<CString> CGridRateio::TextoCelula(ROWCOL linha, int logica)
{
  const REG_ZR_CONTABIL* const contabil = LinhaDaRow(linha);
  if (contabil == nullptr) return CString();
  switch (logica) {
    case 0:
    case 1:
    case 2: {
      _RegContaPS conta{};
      if (!LeConta(contabil->iConta, conta)) return CString();
      return logica == 0 ? Texto(conta.chave) : logica == 1 ? Texto(conta.classificacao) : Texto(conta.nome);
    }
    case 3: {
      CY valor{};
      // The owner decides which of the line's two amounts is shown: its share of the title's value
      // or of the invoice's.
      valor.int64 = m_dono->GetRateioPeloValorTitulo() ? contabil->vValor.int64 : contabil->vValorNota.int64;
      return FormataValorDecimais(valor, 2);
    }
    case 4: {
      REG_FILIAL filial{};
      return LeFilial(contabil->iFilial, filial) ? Texto(filial.nome) : CString();
    }
    case COLUNA_HISTORICO: {
      REG_HISTORICO historico{};
      return LeHistorico(contabil->iHistorico, historico) ? Texto(historico.textoCurto) : CString();
    }
    default: return std::nullopt;
  }
}

void CGridRateio::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  // The base composes first, so that the control and value set below are not overwritten by it.
  CQVGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
  if (linha == 0 || coluna == 0) return;
  // Columns can be moved, so the check box column is recognised by its header value in row 0 and
  // not by its position.
  if (GetIndiceColuna(GetValueRowCol(0, coluna)) != COLUNA_CONTABILIZA) return;
  const REG_ZR_CONTABIL* const contabil = LinhaDaRow(linha);
  const TravaLiberada semTrava(GetParam());
  estilo->SetControl(GX_IDS_CTRL_CHECKBOX)
      .SetReadOnly(TRUE)
      .SetValue(contabil != nullptr && contabil->cContabilizaBaixa == 'S' ? "TRUE" : "FALSE");
}

bool CGridRateio::LeConta(WORD numero, _RegContaPS& conta)
{
  conta = _RegContaPS{};
  if (numero == 0) return false;
  return LeComCache(m_contas, static_cast<LONG>(numero), conta, [&] {
    const HRESULT resultado = m_plano.Le(numero, &conta);
    if (FAILED(resultado)) Relata(resultado, ERRO_CONTA, 1, __LINE__);
    // S_OK is 0 and failures are negative, so both are cached and a failure is reported once, not
    // at each redraw. S_FALSE is 1: it leaves the cell blank and the account is asked for again
    // next time.
    return resultado <= 0;
  });
}

bool CGridRateio::LeFilial(WORD codigo, REG_FILIAL& filial)
{
  filial = REG_FILIAL{};
  if (codigo == 0) return false;
  return LeComCache(m_filiaisLidas, codigo, filial, [&] {
    const HRESULT resultado = m_filiais.Le(codigo, &filial);
    if (FAILED(resultado)) Relata(resultado, ERRO_FILIAL, 8, __LINE__);
    // Returning true caches the record even after a failure, so a branch that cannot be read
    // raises its error once until Inicializa empties the cache.
    return true;
  });
}

bool CGridRateio::LeHistorico(WORD codigo, REG_HISTORICO& historico)
{
  historico = REG_HISTORICO{};
  if (codigo == 0) return false;
  return LeComCache(m_historicosLidos, static_cast<LONG>(codigo), historico, [&] {
    const HRESULT resultado = m_historicos.Le(codigo, &historico);
    if (FAILED(resultado)) Relata(resultado, ERRO_HISTORICO, 2, __LINE__);
    // As with branches, a failed read is cached, which keeps redraws from repeating the report.
    return true;
  });
}

// The line number comes from the caller, since __LINE__ in here would name this method for every
// error.
void CGridRateio::Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const
{
  QVTrataErro2(resultado, erro, severidade, m_empresa, FONTE, linha, __DATE__ " " __TIME__);
}

LRESULT CGridRateio::OnAtualizaGridRateio(WPARAM bits, LPARAM n)
{
  // The owner may have changed any line: cells read them afresh.
  m_linhaComposta = -1;
  const LRESULT resultado = OnAtualizaGrid(bits, n);
  // The row count is tested after the base handler has run. Once the last line is removed, the
  // owner's fields are cleared and the focus moves to the account field.
  if ((bits & ATUALIZA_LINHA_REMOVIDA) != 0 && GetRowCount() == 0 && m_dono != nullptr) {
    m_dono->LimpaTela(0, 1);
    if (CWnd* const painel = GetParent())
      if (CWnd* const conta = painel->GetDlgItem(ID_CONTA)) conta->SetFocus();
  }
  return resultado;
}

void CGridRateio::OnEnable(BOOL habilitada)
{
  CQVGridWnd::OnEnable(habilitada);
  // Disabling empties the grid but not the owner's data. Enabling does not bring the rows back;
  // the owner has to send the refresh message with the line count.
  if (!habilitada) SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
}

void CGridRateio::OnLButtonDblClk(UINT, CPoint)
{
  if (CWnd* const painel = GetParent()) painel->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_GERENCIAL), 0), 0);
  Default();
}

void CGridRateio::OnLinhaSelecionada(int linha)
{
  if (linha < 1 || m_dono == nullptr || linha > GetQuantidadeRegistros()) return;
  const CDadosClassificacao& dados = m_dono->GetDadosClassificacao();
  const CZRContaEmpresarial conta = dados.GetConta(linha - 1);
  m_dono->SetConta(conta, dados.GetDescricaoItem(linha - 1));
  // The focus is set after SetConta, so the keyboard ends on the grid control even if the owner
  // moved it while filling its fields.
  if (CWnd* const painel = GetParent())
    if (CWnd* const grade = painel->GetDlgItem(ID_GRADE)) grade->SetFocus();
}

BOOL CGridRateio::ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags)
{
  if (mensagem == WM_KEYDOWN && tecla == VK_DELETE) {
    // Delete becomes a click on the owner's remove button, and the key is consumed even when there
    // is no parent.
    if (CWnd* const painel = GetParent()) painel->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_REMOVER), 0), 0);
    return TRUE;
  }
  // Keys taken by TeclasDoDono do not reach the base grid.
  return TeclasDoDono(mensagem, tecla) || CQVGridWnd::ProcessKeys(origem, mensagem, tecla, repeticoes, flags);
}
