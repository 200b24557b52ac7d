#include "ui/controls/CGridCompensacao.h"

#include "data/QVCFRT.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/titles/DlgCompensacao.h"

namespace {

struct DescricaoColuna {
  const char* titulo;  // null: the grid's own first title
  int alinhamento;
  int largura;
};

constexpr DescricaoColuna COLUNAS[CGridCompensacao::NUMERO_COLUNAS] = {
    {nullptr, 0, 180},          {"CPF/CNPJ", 0, 100},     {"No. Título", 0, 80},
    {"Emissão", 1, 70},         {"Vcto.", 1, 70},         {"Vlr. Título", 2, 80},
    {"Valor Baixado", 2, 80},   {"Total Compensado", 2, 100},
};

// Refreshes while the parameter object's lock is cleared.
class SemTrava {
public:
  explicit SemTrava(CGXGridParam* parametro) : m_parametro(parametro) { m_parametro->SetLockReadOnly(FALSE); }
  ~SemTrava() { m_parametro->SetLockReadOnly(TRUE); }
  SemTrava(const SemTrava&) = delete;
  SemTrava& operator=(const SemTrava&) = delete;

private:
  CGXGridParam* m_parametro;
};

}  // namespace

BEGIN_MESSAGE_MAP(CGridCompensacao, CQVGridWnd)
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGrid)
END_MESSAGE_MAP()

void CGridCompensacao::OnInitialUpdate()
{
  SetGridID(ID_GRID);
  SetTipoSelecao(SelecaoLinhasCompensacao);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeOrdenar(true);
  SetPodeConfigurar(true);
  SetNumeroColunas(NUMERO_COLUNAS);
  CQVGridWnd::OnInitialUpdate();
}

void CGridCompensacao::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  info.m_byte3 = 0;
  if (coluna < 0 || coluna >= NUMERO_COLUNAS) return;
  const DescricaoColuna& descricao = COLUNAS[coluna];
  info.m_strTitulo = descricao.titulo != nullptr ? descricao.titulo : m_tituloPrimeiraColuna;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  info.m_bMostrada = 1;
  info.m_byte4 = 3;
}

void CGridCompensacao::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  CQVGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
  if (linha == 0 || coluna == 0 || IsColHidden(coluna)) return;
  const SemTrava semTrava(GetParam());
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  estilo->SetValue(TextoCelula(linha, logica)).SetValueType(GX_VT_STRING);
}

CString CGridCompensacao::TextoCelula(ROWCOL linha, int logica) const
{
  if (m_dono == nullptr || logica < 0 || logica >= NUMERO_COLUNAS) return CString();
  const auto indice = static_cast<unsigned short>(linha - 1);
  const tagREG_RECPAGPS titulo = m_dono->GetTitulo(indice, m_tipo);
  const tagREG_BAIXAPS baixa = m_dono->GetBaixa(indice, m_tipo);
  QVCFRT pessoa;
  m_dono->GetDadosCFRT(baixa.clienteFornecedor, pessoa);
  return MontaCamposCompensacao(titulo, baixa, pessoa, m_tipo)[static_cast<std::size_t>(logica)];
}

LRESULT CGridCompensacao::OnAtualizaGrid(WPARAM bits, LPARAM n)
{
  const SemTrava semTrava(GetParam());
  if ((bits & ATUALIZA_LIMPA) != 0) {
    if (GetRowCount() > 0) RemoveRows(1, GetRowCount());
    ResetGrid(false);
  }
  if ((bits & ATUALIZA_TUDO) != 0) {
    RedrawRowCol(CGXRange(0, 0, GetRowCount(), GetColCount()));
    ResetGrid(false);
    Invalidate();
  }
  if ((bits & ATUALIZA_LINHA) != 0 && n >= 1 && static_cast<ROWCOL>(n) <= GetRowCount()) {
    const auto linha = static_cast<ROWCOL>(n);
    if ((bits & ATUALIZA_POSICIONA) != 0) SetCurrentCell(linha, 1);
    RedrawRowCol(CGXRange(linha, 0, linha, GetColCount()));
  }
  if ((bits & ATUALIZA_INCLUI_LINHAS) != 0 && n >= 1) {
    InsertRows(GetRowCount() + 1, static_cast<ROWCOL>(n));
    if ((bits & ATUALIZA_POSICIONA) != 0) SetCurrentCell(GetRowCount(), 1);
  }
  return 0;
}
