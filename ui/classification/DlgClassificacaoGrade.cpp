/*
 * Shows the accounting lines of an owner object in a grid and sends the user's actions back to it.
 * The grid keeps no lines: row count, cell texts and the selected line are asked from m_dono at
 * each use, and without an owner it is empty. Selecting a row hands the line to the owner, while
 * Delete and Tab act on the parent window's controls. The mode decides the columns and has to be
 * set before OnInitialUpdate.
 */
#include "ui/classification/DlgClassificacaoGrade.h"

#include <cstring>
#include <iterator>

#include "framework/Formatacao.h"
#include "mfc/Teclado.h"

namespace {

// Must equal IDC_DATA of the panel, the control that Shift+Tab goes back to.
constexpr UINT ID_DATA_CONTABIL = 2005;

struct ColunaClassificacao {
  const char* titulo;
  int alinhamento;
  int largura;
  BYTE byte4;
  bool soTitulos;  // shown for the titles' kinds only
};

// The position in this table is the logical column number that TextoCelula switches on, so a
// column moved or inserted here needs the same change there.
constexpr ColunaClassificacao COLUNAS[] = {
    {"Conta", 0, 50, 3, false},     {"Classificação", 0, 90, 3, true}, {"Nome", 0, 170, 3, false},
    {"Valor", 2, 70, 2, false},     {"Filial", 2, 80, 1, false},       {"Historico", 0, 70, 0, false},
    {"Cont.", 1, 30, 3, true},
};
// A treasury entry has neither history nor settlement column.
constexpr int COLUNAS_LANCAMENTO = 5;

bool ModoDeTitulos(WORD modo) { return modo == 2 || modo == 4; }

CString Texto(const char* campo, std::size_t tamanho)
{
  return CString(campo, static_cast<int>(strnlen(campo, tamanho)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGradeClassificacao, CQVGridWnd)
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGradeClassificacao)
END_MESSAGE_MAP()

void CGradeClassificacao::OnInitialUpdate()
{
  SetGridID("GridRateio");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeOrdenar(true);
  SetPodeConfigurar(true);
  SetSelecionaAoArrastar(false);
  SetIDComando(DonoGradeClassificacao::ID_GERENCIAL);
  // Mode 1 takes the first five columns. Since "Classificação" is for titles and stays hidden, an
  // entry shows four: account, name, amount and branch.
  SetNumeroColunas(m_modo == 1 ? COLUNAS_LANCAMENTO : static_cast<int>(std::size(COLUNAS)));
  CQVGridWnd::OnInitialUpdate();
}

void CGradeClassificacao::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  // Columns outside the table keep just the two defaults set above.
  if (coluna < 0 || static_cast<std::size_t>(coluna) >= std::size(COLUNAS)) return;
  const ColunaClassificacao& descricao = COLUNAS[coluna];
  info.m_strTitulo = descricao.titulo;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  // The conditional applies to the whole || expression: a column is shown if it is not limited to
  // titles, or if the mode is 2 or 4.
  info.m_bMostrada = !descricao.soTitulos || ModoDeTitulos(m_modo) ? 1 : 0;
  info.m_byte4 = descricao.byte4;
}

int CGradeClassificacao::GetLinhaAtual() const
{
  const int linha = GetLinhaSelecionada();
  // Rows count from 1, so 0 means that no line is selected; negative results are folded into it.
  return linha > 0 ? linha : 0;
}

LONG CGradeClassificacao::GetQuantidadeRegistros() { return m_dono != nullptr ? m_dono->GetNumeroLinhas() : 0; }

std::optional<CString> CGradeClassificacao::TextoCelula(ROWCOL linha, int logica)
{
  if (m_dono == nullptr || linha < 1 || static_cast<int>(linha) > m_dono->GetNumeroLinhas()) return std::nullopt;
  const REG_ZR_CONTABIL contabil = m_dono->GetLinha(static_cast<int>(linha) - 1).GetContabil();
  _RegContaPS conta{};
  // The account is read for the first three columns alone, which spares the lookup when the other
  // cells are drawn.
  const bool temConta = logica <= 2 && contabil.iConta != 0 && m_dono->LeConta(contabil.iConta, conta);
  switch (logica) {
    case 0: return temConta ? Texto(conta.chave, sizeof conta.chave) : CString();
    case 1: return temConta ? Texto(conta.classificacao, sizeof conta.classificacao) : CString();
    case 2: return temConta ? Texto(conta.nome, sizeof conta.nome) : CString();
    case 3: {
      // The amount follows the owner's basis: the share of the title's value or that of the
      // invoice.
      const CY valor = m_dono->BaseValorTitulo() ? CY(contabil.vValor) : CY(contabil.vValorNota);
      return FormataValorDecimais(valor, 2);
    }
    case 4: return contabil.iFilial != 0 ? m_dono->NomeFilial(contabil.iFilial) : CString();
    case 5: return contabil.iHistorico != 0 ? m_dono->TextoHistorico(contabil.iHistorico) : CString();
    case 6: return CString(contabil.cContabilizaBaixa == 'S' ? "Sim" : "");
    default: return std::nullopt;
  }
}

void CGradeClassificacao::OnLinhaSelecionada(int linha)
{
  if (m_dono == nullptr || linha < 1 || linha > m_dono->GetNumeroLinhas()) return;
  const CZRContaEmpresarial& conta = m_dono->GetLinha(linha - 1);
  m_dono->SetConta(conta, conta.GetComplemento());
  // The focus comes back to the grid after the owner has taken the line, so that Delete and Tab
  // still reach ProcessKeys.
  SetFocus();
}

BOOL CGradeClassificacao::ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags)
{
  CWnd* const dono = GetParent();
  if (mensagem == WM_KEYDOWN && dono != nullptr && tecla == VK_DELETE) {
    // Removal goes through the parent's command, so the key follows the same path as the remove
    // button.
    dono->SendMessage(WM_COMMAND, MAKEWPARAM(DonoGradeClassificacao::ID_REMOVER, 0), 0);
    return TRUE;
  }
  if (mensagem == WM_KEYDOWN && dono != nullptr && tecla == VK_TAB) {
    const bool anterior = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Tab leaves the grid instead of moving between cells: forward to the account field, back to
    // the accounting date. The key is consumed even if the target control does not exist.
    if (CWnd* const destino = dono->GetDlgItem(static_cast<int>(anterior ? ID_DATA_CONTABIL : DonoGradeClassificacao::ID_CONTA)))
      destino->SetFocus();
    return TRUE;
  }
  return CQVGridWnd::ProcessKeys(origem, mensagem, tecla, repeticoes, flags);
}

LRESULT CGradeClassificacao::OnAtualizaGradeClassificacao(WPARAM bits, LPARAM n)
{
  // The base handler runs first, because the row count tested below must already reflect the
  // removal.
  const LRESULT resultado = OnAtualizaGrid(bits, n);
  if ((bits & ATUALIZA_LINHA_REMOVIDA) != 0 && GetRowCount() == 0 && m_dono != nullptr) {
    // When the last line has gone, the fields would still show the removed one. The arguments
    // leave the lines alone and keep the document's header, and the focus moves to the account for
    // a new line.
    m_dono->LimpaTela(0, 1);
    if (CWnd* const conta = GetParent()->GetDlgItem(static_cast<int>(DonoGradeClassificacao::ID_CONTA))) conta->SetFocus();
  }
  return resultado;
}
