// The browse grid base: rows showing records, composed on demand, sorted
// by a click on a column's header, the selected record told to the grid.
#include <gtest/gtest.h>

#include <vector>

#include "ferulon/CQVBrowserWnd.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CWinThread.h"
#include "mfc/tests/ConfereRetrato.h"
#include "win32/TemporaryRegistry.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;

struct Adiantamento {
  const char* cliente;
  const char* valor;
  const char* chave;
};

// Advances of customers; the key column is hidden.
class CGradeAdiantamentos : public CQVBrowserWnd {
public:
  explicit CGradeAdiantamentos(bool ordena) : m_ordena(ordena) {}

  // Tests rely on this order: index 0 is "Comercial Andrade", 1 "Bragança & Filhos", 2 "Casa
  // Dias". A record's index is its identity in the checks, whatever row shows it.
  std::vector<Adiantamento> m_registros{
      {"Comercial Andrade", "1.500,00", "A1"}, {"Bragança & Filhos", "80,50", "B2"}, {"Casa Dias", "12.000,00", "C3"}};
  // One entry per call of OnLinhaSelecionada, so a test can tell a repeated notice from none at
  // all.
  std::vector<int> m_registrosSelecionados;

  void OnInitialUpdate() override
  {
    // The id, the sort permission and the column count are all set before the base's initial
    // update runs.
    SetGridID("GradeAdiantamentos");
    SetPodeOrdenar(m_ordena);
    SetNumeroColunas(3);
    CQVBrowserWnd::OnInitialUpdate();
  }
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override
  {
    static const char* const titulos[] = {"Cliente", "Valor", "Chave"};
    // Set before the range check, so an index outside 0 to 2 still leaves with this value while
    // its other fields stay as they came.
    info.m_nValor4 = 10;
    if (coluna < 0 || coluna >= 3) return;
    info.m_strTitulo = titulos[coluna];
    info.m_nAlinhamento = coluna == 1 ? 2 : 0;
    info.m_nLargura = coluna == 0 ? 130 : 80;
    info.m_bMostrada = coluna == 2 ? 0 : 1;
  }
  LONG OnGetRecordCount() override { return static_cast<LONG>(m_registros.size()); }
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valor) override
  {
    CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valor);
    // The row goes through GetRecordFromRow because sorting moves rows, not records: after an
    // ascending sort by value, row 1 reads m_registros[1], "80,50".
    const Adiantamento& registro = m_registros[static_cast<std::size_t>(GetRecordFromRow(linha))];
    // The logical column comes from the value in header row 0, not from the screen position, so
    // the text follows the column's identity.
    const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
    estilo.SetValue(logica == 0 ? registro.cliente : logica == 1 ? registro.valor : registro.chave);
  }
  void OnLinhaSelecionada(int registro) override { m_registrosSelecionados.push_back(registro); }

private:
  bool m_ordena;
};

class GradeNavegacaoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    InicializaFerulon();
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 260, 200), nullptr, 1));
    Coloca(m_grade, 20, CRect(5, 5, 255, 95));
  }
  // The id must be unique within m_janela, since SubclassDlgItem finds the new window by it; hence
  // 20 for the fixture's grid and 21 for a second one. Initialize comes last, once the object is
  // attached to its window.
  void Coloca(CGradeAdiantamentos& grade, UINT id, const CRect& area)
  {
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, area, m_janela.m_hWnd, id), nullptr);
    ASSERT_TRUE(grade.SubclassDlgItem(id, &m_janela));
    grade.Initialize();
  }
  // A user's click on a cell.
  static void Clica(CGradeAdiantamentos& grade, ROWCOL linha, ROWCOL coluna)
  {
    // The point lies two pixels inside the cell's top left corner. SendMessage returns only after
    // the grid has handled the press, so a test can check the result on its next line.
    const CRect area = grade.RetanguloCelula(linha, coluna);
    const CPoint ponto(area.left + 2, area.top + 2);
    grade.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(ponto.x), static_cast<WORD>(ponto.y)));
  }

  // Members are built in this order and destroyed in reverse, so the temporary registry and the
  // application exist before the windows and outlive them.
  TemporaryRegistry m_registro;
  CWinApp m_aplicacao{"Teste"};
  CWnd m_janela;
  CGradeAdiantamentos m_grade{true};
};

TEST_F(GradeNavegacaoTest, CadaLinhaMostraSeuRegistroSemAColunaEscondida)
{
  EXPECT_EQ(m_grade.LeTextosVisiveis(), (Linhas{{"Cliente", "Valor"},
                                                {"Comercial Andrade", "1.500,00"},
                                                {"Bragança & Filhos", "80,50"},
                                                {"Casa Dias", "12.000,00"}}));
  // Column 2 is "Valor", whose m_nAlinhamento of 2 must come out as DT_RIGHT in the composed
  // style.
  CGXStyle estilo;
  m_grade.ComposeStyleRowCol(1, 2, &estilo);
  EXPECT_EQ(estilo.GetHorizontalAlignment(), static_cast<UINT>(DT_RIGHT));
  // The record changes without any refresh of the grid; row 2 must show the new name at the next
  // read.
  m_grade.m_registros[1].cliente = "Bragança Filhos S/A";
  EXPECT_EQ(m_grade.LeCelula(2, 1).texto, "Bragança Filhos S/A") << "composed when read, never kept";
}

TEST_F(GradeNavegacaoTest, CliqueNoCabecalhoOrdenaEOutroCliqueInverte)
{
  // The first click sorts ascending: 80,50, then 1.500,00, then 12.000,00. Compared as text,
  // "80,50" would come last, so this order shows that amounts are compared as numbers.
  Clica(m_grade, 0, 2);
  EXPECT_EQ(m_grade.LeTextosVisiveis()[1][1], "80,50");
  EXPECT_EQ(m_grade.LeTextosVisiveis()[3][1], "12.000,00") << "amounts by value";
  EXPECT_EQ(m_grade.GetRecordFromRow(1), 1);
  EXPECT_EQ(m_grade.GetIDLinha(3), 2);
  Clica(m_grade, 0, 2);
  EXPECT_EQ(m_grade.LeTextosVisiveis()[1][1], "12.000,00");
  // A click on another column starts ascending again, although the last sort was descending:
  // "Bragança & Filhos" comes before "Casa Dias" and "Comercial Andrade".
  Clica(m_grade, 0, 1);
  EXPECT_EQ(m_grade.LeTextosVisiveis()[1][0], "Bragança & Filhos");
  EXPECT_EQ(m_grade.m_registros[0].chave, std::string("A1")) << "the records stay where they are";
  EXPECT_TRUE(m_grade.m_registrosSelecionados.empty()) << "sorting selects nothing";
}

TEST_F(GradeNavegacaoTest, SemPermissaoOCliqueNoCabecalhoNaoOrdena)
{
  CGradeAdiantamentos grade(false);
  Coloca(grade, 21, CRect(5, 100, 255, 190));
  Clica(grade, 0, 2);
  EXPECT_EQ(grade.LeTextosVisiveis()[1][0], "Comercial Andrade");
  EXPECT_EQ(grade.GetRecordFromRow(1), 0);
}

TEST_F(GradeNavegacaoTest, SelecaoDizORegistroESegueEleQuandoAsLinhasMudam)
{
  Clica(m_grade, 3, 1);
  EXPECT_EQ(m_grade.m_registrosSelecionados, std::vector<int>{2});
  // The first click sorts ascending and leaves record 2 in row 3, where it already was; the second
  // inverts the order and takes it to row 1. The list of notices must still hold one entry, as the
  // record did not change.
  Clica(m_grade, 0, 2);  // by value, descending: "Casa Dias" first
  Clica(m_grade, 0, 2);
  EXPECT_EQ(m_grade.GetLinhaSelecionada(), 1) << "the selected record stays selected";
  EXPECT_EQ(m_grade.m_registrosSelecionados, std::vector<int>{2});
  // In descending order the rows show records 2, 0 and 1, so row 2 gives record 0 and row 3,
  // selected by code below, gives record 1.
  Clica(m_grade, 2, 1);
  EXPECT_EQ(m_grade.m_registrosSelecionados.back(), 0) << "the record index, not the row";
  m_grade.SelecionaLinha(3, 1);
  EXPECT_EQ(m_grade.m_registrosSelecionados.back(), 1);
  CDWordArray linhas;
  // Three rows were selected in turn and one remains: each selection replaces the one before it.
  EXPECT_EQ(m_grade.GetLinhasSelecionadas(linhas), 1);
}

TEST_F(GradeNavegacaoTest, RetratoDeGradeComLinhaSelecionadaEDeGradeDesabilitada)
{
  CGradeAdiantamentos desabilitada(false);
  Coloca(desabilitada, 21, CRect(5, 100, 255, 190));
  // Both grids are children of m_janela, one above the other, so the one picture taken of the
  // parent covers the disabled grid and the selected row.
  desabilitada.EnableWindow(FALSE);
  Clica(m_grade, 2, 1);
  ConfereRetrato(PASTA_GOLDEN, "grade_navegacao", m_janela.m_hWnd);
}

}  // namespace
