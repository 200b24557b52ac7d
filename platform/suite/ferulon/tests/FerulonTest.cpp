/*
 * Checks the date edit and the grid base class together in one plain window under a fixed clock.
 * The date edit converts between dd/mm/yy text and compact numbers, with 0 for no date. The grid
 * asks its derived class to describe each column, builds and hides columns from that, and keeps
 * order and widths in the application's profile under the grid's id. Creating the control,
 * subclassing it and calling Initialize, in that order, readies a grid.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ferulon/CQVEditData.h"
#include "ferulon/CQVGridWnd.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CWinThread.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/Clock.h"
#include "mfc/ArvoreJanelas.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;

// A window holding an edit (id 10) and a grid control (id 20).
class FerulonTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    InicializaFerulon();
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 1));
    ASSERT_NE(CriaJanela("Edit", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), m_janela.m_hWnd, 10), nullptr);
    ASSERT_TRUE(m_data.SubclassDlgItem(10, &m_janela));
  }
  HWND NovaGrade(UINT id) { return CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 30, 390, 190), m_janela.m_hWnd, id); }

  CWinApp m_aplicacao{"Teste"};
  // SYSTEMTIME holds the weekday between month and day, so this is 5 March 2026 at 10:00.
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  CWnd m_janela;
  CQVEditData m_data;
};

TEST_F(FerulonTest, EditDeDataMostraELeDatasCompactas)
{
  // Two-digit years span 1927 to 2026, so 26 is 2026 but 27 is 1927. Impossible days, partial
  // dates and trailing characters all read as 0.
  const struct {
    const char* texto;
    WORD dia, mes, ano;  // 0: the empty date
  } casos[] = {
      {"05/03/26", 5, 3, 2026}, {"31/12/26", 31, 12, 2026}, {"01/01/27", 1, 1, 1927},
      {"29/02/00", 29, 2, 2000}, {"", 0, 0, 0},             {"31/02/26", 0, 0, 0},
      {"5/3", 0, 0, 0},         {"05/03/26x", 0, 0, 0},
  };
  for (const auto& caso : casos) {
    m_data.SetWindowText(caso.texto);
    const WORD esperada = caso.ano == 0 ? 0 : DataCompacta(caso.dia, caso.mes, caso.ano);
    EXPECT_EQ(m_data.GetDataComoNumero(), esperada) << caso.texto;
    // Refused texts have no date to write back, so the round trip is checked for valid ones only.
    if (esperada == 0) continue;
    m_data.SetData(esperada);
    char texto[16] = {};
    m_data.GetWindowText(texto, sizeof texto);
    EXPECT_STREQ(texto, caso.texto);
  }
  m_data.SetData(0);
  EXPECT_EQ(m_data.GetWindowTextLength(), 0);
  m_data.SetHoje();
  EXPECT_EQ(m_data.GetDataComoNumero(), DataCompacta(5, 3, 2026));
}

// Three columns, the third hidden; each cell shows its logical column.
class GradeTeste : public CQVGridWnd {
public:
  void OnInitialUpdate() override
  {
    // The id, the saving flag and the column count are set before the base call so that they are
    // in force when it prepares the grid.
    SetGridID("GradeTeste");
    SetGravarConfiguracoes(true);
    SetNumeroColunas(3);
    CQVGridWnd::OnInitialUpdate();
  }
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override
  {
    static const char* const titulos[] = {"A", "B", "C"};
    info.m_strTitulo = titulos[coluna];
    // Widths 50, 51 and 52 differ so that a test can tell which column it is measuring.
    info.m_nLargura = 50 + coluna;
    info.m_nAlinhamento = coluna == 1 ? 2 : 0;
    info.m_bMostrada = coluna == 2 ? 0 : 1;
  }
  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override
  {
    CQVGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
    // Header cells keep what the base composed. Data cells join their column's title and row
    // number, so row 1 under B reads "B1" wherever B has been moved.
    if (linha == 0 || coluna == 0) return;
    CString texto;
    texto.Format("%s%u", static_cast<const char*>(GetValueRowCol(0, coluna)), linha);
    estilo->SetValue(texto);
  }
};

TEST_F(FerulonTest, GradeMontaColunasPelaDescricaoEEscondeAsNaoMostradas)
{
  GradeTeste grade;
  ASSERT_NE(NovaGrade(20), nullptr);
  ASSERT_TRUE(grade.SubclassDlgItem(20, &m_janela));
  grade.Initialize();
  grade.SetRowCount(1);
  EXPECT_EQ(grade.LeTextosVisiveis(), (Linhas{{"A", "B"}, {"A1", "B1"}}));
  // Grid columns count from 1, column 0 being the row headers, while described columns count from
  // 0: C is described as 2 and sits at 3.
  EXPECT_TRUE(grade.IsColHidden(3));
  // GetIndiceColuna returns the described index, found by title, and -1 for an unknown title.
  EXPECT_EQ(grade.GetIndiceColuna("B"), 1);
  EXPECT_EQ(grade.GetIndiceColuna("Z"), -1);
  EXPECT_EQ(grade.GetColWidth(2), 51);
  CGXStyle estilo;
  grade.ComposeStyleRowCol(1, 2, &estilo);
  EXPECT_EQ(estilo.GetHorizontalAlignment(), DT_RIGHT);
}

// Two grids of one id share their saved layout: what one saves when its
// window goes, the next one loads.
TEST_F(FerulonTest, GradesDoMesmoIdCompartilhamAConfiguracaoGravada)
{
  {
    GradeTeste primeira;
    ASSERT_NE(NovaGrade(20), nullptr);
    ASSERT_TRUE(primeira.SubclassDlgItem(20, &m_janela));
    primeira.Initialize();
    // Moves B in front of A; the width set next therefore belongs to B, now in first place.
    ASSERT_TRUE(primeira.MoveCols(2, 2, 1));
    primeira.SetColWidth(1, 1, 77);
    primeira.DestroyWindow();
  }
  GradeTeste segunda;
  // The control id differs on purpose: the layout is shared through the name given to SetGridID,
  // not through the window's id.
  ASSERT_NE(NovaGrade(21), nullptr);
  ASSERT_TRUE(segunda.SubclassDlgItem(21, &m_janela));
  segunda.Initialize();
  segunda.SetRowCount(1);
  EXPECT_EQ(segunda.LeTextosVisiveis(), (Linhas{{"B", "A"}, {"B1", "A1"}}));
  EXPECT_EQ(segunda.GetColWidth(1), 77);
}

TEST_F(FerulonTest, ConfiguracaoDeOutroNumeroDeColunasEIgnorada)
{
  // Two entries for a grid of three columns: the whole saved layout is ignored, so the order stays
  // A, B and the first width stays 50 instead of 10.
  m_aplicacao.WriteProfileString("Grids\\GradeTeste", "Ordem", "1,0");
  m_aplicacao.WriteProfileString("Grids\\GradeTeste", "Larguras", "10,20");
  GradeTeste grade;
  ASSERT_NE(NovaGrade(20), nullptr);
  ASSERT_TRUE(grade.SubclassDlgItem(20, &m_janela));
  grade.Initialize();
  EXPECT_EQ(grade.LeTextosVisiveis(), (Linhas{{"A", "B"}}));
  EXPECT_EQ(grade.GetColWidth(1), 50);
}

}  // namespace
