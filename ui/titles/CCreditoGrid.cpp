/*
 * Draws the credit rows of a holder in two grids that differ in their column table and in how a
 * row becomes text. The shared base describes the columns from the table and, for each cell being
 * styled, turns the grid row into a record and the column title into a logical column, then asks
 * the derived class's TextoCelula for the text. No cell text is stored here: the holder is kept by
 * reference and must outlive the grid, and the settlement grid also asks its owning dialog for the
 * marked amounts.
 */
#include "ui/titles/CCreditoGrid.h"

#include <iterator>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "ui/titles/CBaixaCreditoDlg.h"

namespace {

constexpr ColunaCredito COLUNAS_CONSULTA[] = {
    {"Código", 110, 0, 3}, {"Nro NF", 80, 2, 3},  {"Data", 80, 2, 3},
    {"Crédito", 80, 2, 2}, {"Baixado", 80, 2, 2}, {"Saldo", 80, 2, 2},
};
// Same order as the table above, because the logical column number selects the case in
// TextoCelula; a column added to one must be added to the other at the same place.
enum ColunaConsulta { CONSULTA_CODIGO, CONSULTA_NF, CONSULTA_DATA, CONSULTA_CREDITO, CONSULTA_BAIXADO, CONSULTA_SALDO };

// The trailing space in the fourth title is needed: cells find their column by title, and two
// columns titled "Crédito" could not be told apart.
constexpr ColunaCredito COLUNAS_BAIXA[] = {
    {"Crédito", 110, 0, 3},  {"Nro NF", 80, 2, 3},          {"Data", 80, 2, 3},    {"Crédito ", 80, 2, 2},
    {"Crédito Baixado", 80, 2, 2}, {"Marcado", 80, 2, 2}, {"Saldo", 80, 2, 2},
};
enum ColunaBaixa { BAIXA_CREDITO, BAIXA_NF, BAIXA_DATA, BAIXA_VALOR, BAIXA_BAIXADO, BAIXA_MARCADO, BAIXA_SALDO };

CString TextoData(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

CString TextoDocumento(const REG_CREDITO_PS& linha)
{
  // The length is bounded by the field, so a document that fills it without a terminating zero is
  // still read correctly.
  return CString(linha.documento, static_cast<int>(strnlen(linha.documento, sizeof linha.documento)));
}

// Amounts of the packed rows are read by value, never through a reference.
CString Dinheiro(LONGLONG valor)
{
  CY cy{};
  cy.int64 = valor;
  return FormataValor(cy);
}

}  // namespace

void CGridCredito::OnInitialUpdate()
{
  SetGridID(ID_GRID);
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(false);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeConfigurar(false);
  SetNumeroColunas(static_cast<int>(m_colunas.size()));
  CQVBrowserWnd::OnInitialUpdate();
}

void CGridCredito::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  info.m_byte3 = 0;
  // An unknown column leaves with just the three values above; title, width and visibility stay as
  // the caller had them.
  if (coluna < 0 || static_cast<std::size_t>(coluna) >= m_colunas.size()) return;
  const ColunaCredito& descricao = m_colunas[static_cast<std::size_t>(coluna)];
  info.m_strTitulo = descricao.titulo;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  info.m_bMostrada = 1;
  info.m_byte4 = descricao.quartoByte;
}

void CGridCredito::OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente)
{
  CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valorExistente);
  // Row 0 holds the titles and column 0 is the row header, so neither shows a record.
  if (linha == 0 || coluna == 0 || IsColHidden(coluna)) return;
  const TravaLiberada destravada(GetParam());
  const LONG registro = GetRecordFromRow(linha);
  // TextoCelula indexes the holder's rows without checking, so a grid row with no record behind it
  // has to stop here.
  if (registro < 0 || registro >= OnGetRecordCount()) return;
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  estilo.SetValueType(GX_VT_STRING).SetValue(TextoCelula(static_cast<std::size_t>(registro), logica));
}

CCreditoGrid::CCreditoGrid(const CCreditoDataHolder& creditos) : CGridCredito(creditos, COLUNAS_CONSULTA) {}

CString CCreditoGrid::TextoCelula(std::size_t indice, int coluna) const
{
  const REG_CREDITO_PS& linha = Creditos().GetCreditos()[indice];
  const bool uso = CCreditoDataHolder::EhUso(linha);
  switch (coluna) {
    case CONSULTA_CODIGO: return FormataCodigoMensal(static_cast<DWORD>(linha.codigoMensal));
    case CONSULTA_NF: return TextoDocumento(linha);
    case CONSULTA_DATA: return TextoData(linha.data);
    // Credits and uses share the one amount field; the kind of row decides which of the two
    // columns shows it, and the other stays blank.
    case CONSULTA_CREDITO: return uso ? CString() : Dinheiro(linha.valor.int64);
    case CONSULTA_BAIXADO: return uso ? Dinheiro(linha.valor.int64) : CString();
    // Balances run parallel to the rows: the same index must be valid in both lists.
    case CONSULTA_SALDO: return FormataValor(Creditos().GetSaldos()[indice]);
    default: return CString();
  }
}

CBaixaCreditoGrid::CBaixaCreditoGrid(const CCreditoDataHolder& creditos) : CGridCredito(creditos, COLUNAS_BAIXA) {}

void CBaixaCreditoGrid::OnLinhaSelecionada(int registro)
{
  if (m_dono != nullptr) m_dono->OnLinhaSelecionada(registro);
}

CString CBaixaCreditoGrid::TextoCelula(std::size_t indice, int coluna) const
{
  const REG_CREDITO_PS& linha = Creditos().GetCreditos()[indice];
  switch (coluna) {
    case BAIXA_CREDITO: return FormataCodigoMensal(static_cast<DWORD>(linha.codigoMensal));
    case BAIXA_NF: return TextoDocumento(linha);
    case BAIXA_DATA: return TextoData(linha.data);
    case BAIXA_VALOR: return Dinheiro(linha.valor.int64);
    // The part already used is derived, not stored: a credit of 100.00 with 30.00 left shows
    // 70.00.
    case BAIXA_BAIXADO: return Dinheiro(linha.valor.int64 - linha.saldo.int64);
    // Without an owner set, the marked amount shows as zero.
    case BAIXA_MARCADO: return FormataValor(m_dono != nullptr ? m_dono->GetMarcado(indice) : CY{});
    case BAIXA_SALDO: return Dinheiro(linha.saldo.int64);
    default: return CString();
  }
}
