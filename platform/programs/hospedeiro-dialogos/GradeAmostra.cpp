/*
 * Feeds a browse grid from two constant tables, one of columns and one of titles. OnInitialUpdate
 * sets the options and the column count, then the grid asks for the column data, the record count
 * and the content of each cell through the overrides. PontoNoCabecalho works out a click position
 * from the same column table.
 */
#include "GradeAmostra.h"

#include <iterator>

namespace {

struct Titulo {
  const char* documento;
  const char* vencimento;
  const char* valor;
};
constexpr Titulo TITULOS[] = {{"NF 001234-1", "10/03/26", "1.500,00"},
                              {"NF 001235-1", "25/02/26", "80,50"},
                              {"DUP 0077-3", "05/04/26", "12.000,00"},
                              {"REC 4410", "15/03/26", "310,25"}};

struct Coluna {
  const char* titulo;
  int alinhamento;  // 0 left, 1 centred, 2 right
  int largura;
};
// The position in this table is the column's index: the cases in OnLoadCellStyle and the argument
// of PontoNoCabecalho depend on this order.
constexpr Coluna COLUNAS[] = {{"Documento", 0, 200}, {"Vencimento", 1, 110}, {"Valor", 2, 120}};
constexpr int QUANTIDADE_COLUNAS = static_cast<int>(std::size(COLUNAS));

}  // namespace

void CGradeAmostra::OnInitialUpdate()
{
  SetGridID("GradeAmostra");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeOrdenar(true);
  SetPodeMoverColunas(true);
  SetNumeroColunas(QUANTIDADE_COLUNAS);
  CQVBrowserWnd::OnInitialUpdate();
}

void CGradeAmostra::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  if (coluna < 0 || coluna >= QUANTIDADE_COLUNAS) return;
  const Coluna& c = COLUNAS[coluna];
  info.m_strTitulo = c.titulo;
  info.m_nAlinhamento = c.alinhamento;
  info.m_nLargura = c.largura;
  info.m_bMostrada = 1;
}

LONG CGradeAmostra::OnGetRecordCount() { return static_cast<LONG>(std::size(TITULOS)); }

void CGradeAmostra::OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valor)
{
  CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valor);
  const LONG registro = GetRecordFromRow(linha);
  // Rows that stand for no record keep what the base class loaded.
  if (registro < 0 || registro >= OnGetRecordCount()) return;
  const Titulo& titulo = TITULOS[registro];
  // Columns can be moved, so the index comes from the header value in row 0 and not from the
  // position on screen.
  switch (GetIndiceColuna(GetValueRowCol(0, coluna))) {
    case 0: estilo.SetValue(titulo.documento); break;
    case 1: estilo.SetValue(titulo.vencimento); break;
    case 2: estilo.SetValue(titulo.valor); break;
    default: break;
  }
}

CPoint CGradeAmostra::PontoNoCabecalho(int coluna)
{
  // For column 2 this gives 200 + 110 + 120 / 2 = 370 past the row header. It counts the table's
  // widths and order, so it holds only until a column is moved or resized.
  LONG x = LARGURA_CABECALHO_LINHA;
  for (int c = 0; c < coluna && c < QUANTIDADE_COLUNAS; ++c) x += COLUNAS[c].largura;
  const LONG largura = coluna >= 0 && coluna < QUANTIDADE_COLUNAS ? COLUNAS[coluna].largura : 0;
  return CPoint(x + largura / 2, ALTURA_CABECALHO / 2);
}
