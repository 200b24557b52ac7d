/*
 * Shows the lines of an advance query held by the owning dialog, with one column table for layout
 * and one call per cell for its text.
 */
#include "ui/controls/CGridConsultaAdiantamento.h"

#include "ui/controls/CamposConsultaAdiantamento.h"
#include "ui/controls/ColunasGrade.h"
#include "ui/controls/GradeConsulta.h"
#include "ui/titles/DlgConsultaAdiantamento.h"

namespace {

// In the order of CampoConsultaAdiantamento.
constexpr ColunaGrade COLUNAS[CGridConsultaAdiantamento::NUMERO_COLUNAS] = {
    {"Código", 0, 80, 3},   {"Data", 1, 80, 3},  {"Adiantamento", 2, 80, 3}, {"Baixado", 2, 80, 3},
    {"Estornado", 2, 80, 3}, {"Saldo", 2, 80, 3}, {"Histórico", 0, 150, 3},
};

}  // namespace

void CGridConsultaAdiantamento::OnInitialUpdate()
{
  ConfiguraGradeConsulta(*this, ID_GRID, NUMERO_COLUNAS);
  CQVGridWnd::OnInitialUpdate();
}

void CGridConsultaAdiantamento::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_byte3 = 0;
  DescreveColuna(COLUNAS, coluna, info);
}

std::optional<CString> CGridConsultaAdiantamento::TextoCelula(ROWCOL linha, int logica)
{
  if (m_pDlg == nullptr || linha < 1 || logica < 0 || logica >= NUMERO_COLUNAS) return CString();
  const LONG indice = static_cast<LONG>(linha - 1);
  // The grid's row count is announced by message, separately from the dialog's list, so a row past
  // the end of the list is drawn empty.
  if (indice >= m_pDlg->GetQuantidadeLinhas()) return CString();
  // The logical column indexes the composed fields directly; reordering COLUNAS alone would put
  // values under the wrong titles.
  return MontaCamposConsultaAdiantamento(m_pDlg->GetLinha(indice))[static_cast<std::size_t>(logica)];
}
