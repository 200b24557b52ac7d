/*
 * Draws a list of advances whose data stays in the owning dialog. The base class asks for the row
 * count, the column descriptions and then the text of each cell, which TextoDaColuna composes from
 * the dialog's records at that moment. A cell's field is chosen by the title of its column, so the
 * titles in COLUNAS and the strings compared in TextoDaColuna must stay identical. m_pDlg has to
 * be set before OnInitialUpdate, the one place where m_RecPagTes receives the company, user and
 * session.
 */
#include "ui/controls/CGridAdiantamentos.h"

#include <cstring>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/titles/DlgAdiantamentos.h"

namespace {

struct DescricaoColuna {
  const char* titulo;
  int alinhamento;  // 0 left, 1 centred, 2 right
  int largura;
  BYTE byte3;
  BYTE byte4;
};

constexpr DescricaoColuna COLUNAS[CGridAdiantamentos::NUMERO_COLUNAS] = {
    {"Adiantamento", 0, 80, 1, 3}, {"Data", 2, 60, 0, 4},          {"Valor", 2, 70, 0, 3},
    {"Título", 1, 60, 0, 3},       {"Vlr Destinado", 2, 75, 0, 3}, {"Adto Baixado", 2, 75, 0, 2},
    {"Saldo", 2, 70, 0, 3},        {"Marcado", 2, 70, 0, 3},       {"Histórico", 0, 140, 0, 3},
};

CString CodigoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  return FormataCodigoMensal(
      MontaCodigoMensal(DataParaMesAno(lancamento.dataLancamento), static_cast<DWORD>(lancamento.numero)));
}

bool Igual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

void CGridAdiantamentos::OnInitialUpdate()
{
  SetGridID(ID_GRID);
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeConfigurar(true);
  SetNumeroColunas(NUMERO_COLUNAS);
  if (m_pDlg != nullptr) m_RecPagTes.Inicializa(m_pDlg->GetEmpresa(), m_pDlg->GetUsuario(), m_pDlg->GetSessao());
  CQVBrowserWnd::OnInitialUpdate();
}

LONG CGridAdiantamentos::OnGetRecordCount() { return m_pDlg == nullptr ? 0 : m_pDlg->GetQuantidadeAdiantamentos(); }

void CGridAdiantamentos::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  info.m_bMostrada = 1;
  // An index outside the table still gets the three settings above, while title, alignment and
  // width stay as the caller had them.
  if (coluna < 0 || coluna >= NUMERO_COLUNAS) return;
  const DescricaoColuna& descricao = COLUNAS[coluna];
  info.m_strTitulo = descricao.titulo;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  info.m_byte3 = descricao.byte3;
  info.m_byte4 = descricao.byte4;
}

void CGridAdiantamentos::OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente)
{
  CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valorExistente);
  if (linha == 0 || coluna == 0 || IsColHidden(coluna) || m_pDlg == nullptr) return;
  const TravaLiberada semTrava(GetParam());
  const LONG registro = GetRecordFromRow(linha);
  if (registro < 0 || registro >= m_pDlg->GetQuantidadeAdiantamentos()) return;
  // The title is read from row 0 of the same column, so the right field is found even after the
  // user has moved columns.
  estilo.SetValue(TextoDaColuna(GetValueRowCol(0, coluna), registro));
}

// Expects a dialog and an index already checked against its count, as OnLoadCellStyle does. A
// title that matches none of the strings gives an empty cell.
CString CGridAdiantamentos::TextoDaColuna(const char* titulo, LONG registro)
{
  const tagREG_TESOURARIAPS lancamento = m_pDlg->GetLancamento(registro);
  const tagREG_ADIANTAMENTOSPS adiantamento = m_pDlg->GetAdiantamento(registro);
  if (Igual(titulo, "Adiantamento")) return CodigoDoLancamento(lancamento);
  if (Igual(titulo, "Data")) return DataCurta(lancamento.dataLancamento);
  if (Igual(titulo, "Valor")) return FormataValor(ValorDoAdiantamento(lancamento));
  if (Igual(titulo, "Título")) {
    switch (adiantamento.estado) {
    case 0: return "Nenhum";
    case 1: {
      // GetBaixa takes no record index: rows in state 1 show the code of the dialog's one
      // settlement, not something stored with the advance.
      const tagREG_BAIXAPS baixa = m_pDlg->GetBaixa();
      return FormataCodigoMensal(MontaCodigoMensal(baixa.mesAno, static_cast<DWORD>(baixa.numeroTitulo)));
    }
    case 2:
    case 3: return "Diversos";
    default: return CString();
    }
  }
  if (Igual(titulo, "Vlr Destinado")) return FormataValor(CyDe(adiantamento.valor.int64));
  if (Igual(titulo, "Adto Baixado")) {
    // The settled part is not stored but derived as amount less balance. CY counts
    // ten-thousandths, so an advance of 100.00 with 30.00 left is 1000000 - 300000 = 700000, that
    // is 70.00.
    CY baixado = ValorDoAdiantamento(lancamento);
    baixado.int64 -= adiantamento.saldo.int64;
    return FormataValor(baixado);
  }
  if (Igual(titulo, "Saldo")) return FormataValor(CyDe(adiantamento.saldo.int64));
  if (Igual(titulo, "Marcado")) return FormataValor(m_pDlg->GetMarcado(registro));
  if (Igual(titulo, "Histórico")) return m_pDlg->GetHistorico(registro);
  return CString();
}

// Uses m_RecPagTes as a work area: one entry goes in, its values are read at index 0, and it is
// emptied again before the next cell needs it. A result of 0 counts as no amount, and the entry's
// own value is taken.
CY CGridAdiantamentos::ValorDoAdiantamento(const tagREG_TESOURARIAPS& lancamento)
{
  m_RecPagTes.SetLancamento(lancamento);
  const CY valor = m_RecPagTes.GetValoresLancamento(0).valorAdiantamento;
  m_RecPagTes.RemoveLancamentos();
  return valor.int64 != 0 ? valor : CyDe(lancamento.valor.int64);
}

void CGridAdiantamentos::OnLinhaSelecionada(int registro)
{
  if (registro < 0 || m_pDlg == nullptr || registro >= m_pDlg->GetQuantidadeAdiantamentos()) return;
  m_pDlg->OnLinhaSelecionada(m_pDlg->GetAdiantamento(registro), m_pDlg->GetMarcado(registro));
}
