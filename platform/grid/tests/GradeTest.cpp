// The grid engine: cells composed through the virtual calls and read back
// as a user sees them, selection, column moves, sorting, check-box and
// registered cell controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "grid/CGXBrowserWnd.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CDialog.h"
#include "mfc/CMenu.h"
#include "mfc/Retrato.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/tests/ConfereRetrato.h"

namespace {

// One record of the owner's data. The grid stores no copy of it: CGradeTitulos reads it again each
// time a cell is composed.
struct Titulo {
  const char* codigo;
  const char* valor;
  bool marcado;
  int situacao;
};

// The situations 2, -1 and 0 cover a normal image, no image, and the zero index, which must still
// show as "imagem 0".
const std::array<Titulo, 3> kTitulos{{{"0310-000123", "1.234,56", true, 2}, {"0310-000124", "78,90", false, -1}, {"0410-000007", "5,00", true, 0}}};

constexpr WORD ID_SITUACAO = 111;

// A cell control that shows an image index; -1 shows nothing.
class CSituacao : public CGXControl {
public:
  using CGXControl::CGXControl;
  // The value reaches the control as text, so it is parsed for the sign test and then joined as it
  // stands: "2" reads as "imagem 2", "-1" as an empty cell.
  CString LeituraDaCelula(const CGXStyle& estilo) const override
  {
    return estilo.GetLongValue() < 0 ? CString() : "imagem " + estilo.GetValue();
  }
};

// An edit grid that composes its cells from the owner's titles by the
// column's header, so moved columns keep their data.
class CGradeTitulos : public CGXGridWnd {
public:
  // The top row of each range the grid told of, in order. It is a history, so rows deselected
  // later stay in it.
  std::vector<ROWCOL> m_selecoes;

  void OnInitialUpdate() override
  {
    SetColCount(4);
    const char* titulos[] = {"Título", "Valor", "Marca", "Situação"};
    for (ROWCOL c = 1; c <= 4; ++c) SetValueRange(CGXRange(0, c), titulos[c - 1]);
    SetRowCount(static_cast<ROWCOL>(kTitulos.size()));
    // These strings tie the check box to the values the composition sets below: a cell whose value
    // is "TRUE" reads as "[x]" and one with "FALSE" as "[ ]". Both places must change together.
    StandardStyle().SetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED, "TRUE").SetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED, "FALSE");
    // The grid holds its registered controls in unique_ptr, so nothing here deletes the new
    // object.
    RegisterControl(ID_SITUACAO, new CSituacao(this));
  }

  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override
  {
    // The base goes first, so that the title's data lies over the standard and stored styles.
    // Called last, it could put a stored value over the title's.
    CGXGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
    // Headers keep what was stored in them. The row test also guards the index below, since row 1
    // is title 0 and a grid may have more rows than titles.
    if (linha == 0 || coluna == 0 || linha > kTitulos.size()) return;
    const Titulo& t = kTitulos[linha - 1];
    CGXStyle cabecalho;
    // The header is composed at the column's present place, which is what makes the data follow a
    // move: after MoveCols(1, 1, 4) column 3 has the header "Título" and so gets the code. The
    // qualified call goes straight to the base, without passing through this override again.
    CGXGridWnd::ComposeStyleRowCol(0, coluna, &cabecalho);
    const CString campo = cabecalho.GetValue();
    if (campo == "Título") estilo->SetValue(t.codigo).SetReadOnly(TRUE);
    else if (campo == "Valor") estilo->SetValue(t.valor).SetHorizontalAlignment(DT_RIGHT).SetTextColor(RGB(0, 0, 255));
    else if (campo == "Marca") estilo->SetControl(GX_IDS_CTRL_CHECKBOX).SetValue(t.marcado ? "TRUE" : "FALSE");
    else if (campo == "Situação") estilo->SetControl(ID_SITUACAO).SetValue(static_cast<LONG>(t.situacao));
  }

  void OnChangedSelection(const CGXRange* alterada, BOOL, BOOL) override { m_selecoes.push_back(alterada->top); }
};

// Each test gets a dialog of 400 × 200 pixels with a placeholder of 390 × 190 in it. The
// placeholder must exist before SubclassDlgItem looks for it by its id, and Initialize comes after
// that because it fills the columns and rows.
class GradeTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dialogo.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 1547));
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 395, 195), m_dialogo.m_hWnd, 2342), nullptr);
    ASSERT_TRUE(m_grade.SubclassDlgItem(2342, &m_dialogo));
    m_grade.Initialize();
  }
  CWnd m_dialogo;
  CGradeTitulos m_grade;
};

using Linhas = std::vector<std::vector<CString>>;

TEST_F(GradeTest, CelulasCompostasPelasChamadasVirtuaisSaoLidasComoOUsuarioVe)
{
  // The expected table goes through the whole composition: row 0 comes from the stored headers,
  // the check boxes from the two user attributes, and the last column from CSituacao, where the -1
  // of the second title leaves an empty text.
  EXPECT_EQ(m_grade.LeTextosVisiveis(), (Linhas{
                                            {"Título", "Valor", "Marca", "Situação"},
                                            {"0310-000123", "1.234,56", "[x]", "imagem 2"},
                                            {"0310-000124", "78,90", "[ ]", ""},
                                            {"0410-000007", "5,00", "[x]", "imagem 0"},
                                        }));
  const CelulaVisivel valor = m_grade.LeCelula(1, 2);
  EXPECT_EQ(valor.corTexto, RGB(0, 0, 255));
  EXPECT_TRUE(m_grade.LeCelula(1, 1).somenteLeitura);
  EXPECT_EQ(m_grade.LeCelula(1, 3).controle, GX_IDS_CTRL_CHECKBOX);
}

TEST_F(GradeTest, RetratoDaGradeComUmaLinhaSelecionada)
{
  // Row 2 is selected and the first column widened from the default 64 pixels to 90, so the
  // picture covers the selection colours and a changed width. The stored picture must be renewed
  // whenever either is drawn differently.
  SendMessage(m_grade.m_hWnd, WM_ESCOLHA_USUARIO, 2, 0);
  m_grade.SetColWidth(1, 1, 90);
  ConfereRetrato(PASTA_GOLDEN, "grade_titulos", m_dialogo.m_hWnd);
}

TEST_F(GradeTest, UmaColunaMovidaLevaCabecalhoEDadosEUmaEscondidaSomeDaLeitura)
{
  // The destination counts in the order before the move, so 4 means before the fourth column, and
  // "Título" ends up third, not fourth.
  ASSERT_TRUE(m_grade.MoveCols(1, 1, 4));  // "Título" before "Situação"
  m_grade.HideCols(4, 4);                  // "Situação", now last
  EXPECT_EQ(m_grade.LeTextosVisiveis(), (Linhas{
                                            {"Valor", "Marca", "Título"},
                                            {"1.234,56", "[x]", "0310-000123"},
                                            {"78,90", "[ ]", "0310-000124"},
                                            {"5,00", "[x]", "0410-000007"},
                                        }));
  // Columns 2 to 3 cannot go before column 3, which is part of the block; the move must be refused
  // with FALSE.
  EXPECT_FALSE(m_grade.MoveCols(2, 3, 3)) << "a block cannot move inside itself";
}

TEST_F(GradeTest, CliqueSelecionaUmaLinhaEComCtrlAcrescentaNaOrdemDaSelecao)
{
  RoteiroUsuario usuario;
  SendMessage(m_grade.m_hWnd, WM_ESCOLHA_USUARIO, 3, 0);
  SendMessage(m_grade.m_hWnd, WM_ESCOLHA_USUARIO, 2, 0);  // a plain click: only row 2
  // The click message carries no key state, so Ctrl is set beforehand as a pressed key, and
  // released afterwards so that later clicks are plain ones.
  DefineTeclaPressionada(VK_CONTROL, true);
  SendMessage(m_grade.m_hWnd, WM_ESCOLHA_USUARIO, 1, 0);
  DefineTeclaPressionada(VK_CONTROL, false);
  CRowColArray inicios, fins;
  EXPECT_EQ(m_grade.GetSelectedRows(inicios, fins), 2u);
  // The blocks come in the order of the clicks, 2 and then 1, not sorted by row. Row 3 is missing
  // because the plain click on row 2 replaced it, though the history checked next still has it.
  EXPECT_EQ(inicios, (CRowColArray{2, 1}));
  EXPECT_EQ(m_grade.m_selecoes, (std::vector<ROWCOL>{3, 2, 1}));
  ROWCOL linha = 0, coluna = 0;
  EXPECT_TRUE(m_grade.GetCurrentCell(linha, coluna));
  EXPECT_EQ(linha, 1u);
  EXPECT_TRUE(m_grade.LeCelula(2, 1).selecionada);
  EXPECT_FALSE(m_grade.LeCelula(3, 1).selecionada);
}

// A press of the mouse button at a point: a row's cell selects that row, a
// header cell selects nothing; with selection by dragging, moving with the
// button held selects from the pressed row to the one under the mouse.
TEST_F(GradeTest, BotaoDoMouseSelecionaPelaLinhaEArrastarEstendeASelecao)
{
  // Gives a point one pixel inside the cell, packed as mouse messages carry it: x in the low word
  // and y in the high word. The extra pixel keeps the point off the cell's border.
  const auto ponto = [this](ROWCOL linha, ROWCOL coluna) {
    const CRect area = m_grade.RetanguloCelula(linha, coluna);
    return MAKELPARAM(static_cast<WORD>(area.left + 1), static_cast<WORD>(area.top + 1));
  };
  SendMessage(m_grade.m_hWnd, WM_LBUTTONDOWN, 0, ponto(0, 2));
  EXPECT_TRUE(m_grade.m_selecoes.empty());
  SendMessage(m_grade.m_hWnd, WM_LBUTTONDOWN, 0, ponto(3, 2));
  SendMessage(m_grade.m_hWnd, CGXGridWnd::MENSAGEM_MOVE_MOUSE, CGXGridWnd::MK_BOTAO_ESQUERDO, ponto(1, 1));
  CRowColArray inicios, fins;
  EXPECT_EQ(m_grade.GetSelectedRows(inicios, fins), 1u) << "no dragging unless the grid allows it";
  m_grade.SetSelecaoPorArrasto(true);
  SendMessage(m_grade.m_hWnd, CGXGridWnd::MENSAGEM_MOVE_MOUSE, 0, ponto(1, 1));
  EXPECT_EQ(m_grade.GetSelectedRows(inicios, fins), 1u) << "the button is not held";
  SendMessage(m_grade.m_hWnd, CGXGridWnd::MENSAGEM_MOVE_MOUSE, CGXGridWnd::MK_BOTAO_ESQUERDO, ponto(1, 1));
  m_grade.GetSelectedRows(inicios, fins);
  // The drag starts at row 3, the anchor set by the click, and runs upwards to row 1, so the rows
  // are listed from the anchor on: 3, 2, 1.
  EXPECT_EQ(inicios, (CRowColArray{3, 2, 1}));
  // The click told of row 3 and the whole drag told once, with a range starting at row 1. The
  // header click and the two moves without effect told nothing.
  EXPECT_EQ(m_grade.m_selecoes, (std::vector<ROWCOL>{3, 1}));
  m_grade.SetSelecaoMultipla(false);
  DefineTeclaPressionada(VK_CONTROL, true);
  SendMessage(m_grade.m_hWnd, WM_LBUTTONDOWN, 0, ponto(2, 1));
  DefineTeclaPressionada(VK_CONTROL, false);
  m_grade.GetSelectedRows(inicios, fins);
  EXPECT_EQ(inicios, CRowColArray{2}) << "single selection: Ctrl adds nothing";
}

// A grid that opens a popup menu on a right click and marks on a double click.
class CGradeComMenu : public CGradeTitulos {
public:
  ROWCOL m_linhaDuplo = 0;
  UINT m_comando = 0;

protected:
  // CelulaNoPonto answers false outside the cells, and then the last row marked stays as it was.
  void OnLButtonDblClk(UINT, CPoint ponto)
  {
    ROWCOL linha = 0, coluna = 0;
    if (CelulaNoPonto(ponto, linha, coluna)) m_linhaDuplo = linha;
  }
  void OnRButtonDown(UINT, CPoint)
  {
    // A popup cannot be loaded by itself: the resource is a menu bar, and its first submenu is the
    // one to track. The chosen command comes back to this window, where the range entry in the
    // message map hands it to OnSituacao.
    CMenu menu;
    if (menu.LoadMenu(1544)) menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, this);
  }
  void OnSituacao(UINT id) { m_comando = id; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGradeComMenu, CGradeTitulos)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(34774, 34780, OnSituacao)
END_MESSAGE_MAP()

TEST(GradeNoDialogoTest, DuploCliqueNumaCelulaECliqueDireitoComMenuEscolhidoPeloUsuario)
{
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{1538, "Cheques", 0, 0, 300, 120, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{2260, "GXWND", "", 4, 4, 292, 100, WS_VISIBLE | WS_TABSTOP}}}},
      {{1544, {{0, "GRID_CHEQUE_TERCEIRO", {{34776, "Nenhum", {}}, {34775, "Pago", {}}}}}}},
      {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // The choice is scripted ahead, because the menu opens inside DoModal, where the test has no
  // chance to act.
  usuario.EscolheMenu(34775);
  CGradeComMenu grade;
  class CDlgCheques : public CDialog {
  public:
    explicit CDlgCheques(CGradeComMenu& g) : CDialog(1538), m_grade(g) {}
    BOOL OnInitDialog() override
    {
      // The grid must be attached before Initialize, and this is the first moment when the
      // dialog's controls exist.
      m_grade.SubclassDlgItem(2260, this);
      m_grade.Initialize();
      return CDialog::OnInitDialog();
    }
    CGradeComMenu& m_grade;
  } dlg(grade);
  // The points are worked out here, before DoModal creates the dialog and before Initialize has
  // given the grid its columns and rows. Escape comes last because it closes the dialog and lets
  // DoModal return.
  usuario.AoAbrir(1538)
      .DuploClique(2260, grade.RetanguloCelula(3, 2).TopLeft())
      .CliqueDireito(2260, grade.RetanguloCelula(1, 1).TopLeft())
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(grade.m_linhaDuplo, 3u);
  EXPECT_EQ(grade.m_comando, 34775u);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

TEST_F(GradeTest, CelulaSomenteLeituraRecusaValorEnquantoATravaEstaLigada)
{
  CGXGridWnd grade;  // stored cells only
  grade.SetColCount(1);
  grade.SetRowCount(1);
  // The read-only style and the value are set together, while the cell is still open to changes;
  // from then on the lock refuses a new value.
  grade.SetStyleRange(CGXRange(1, 1), CGXStyle().SetValue("antigo").SetReadOnly(TRUE));
  EXPECT_FALSE(grade.SetValueRange(CGXRange(1, 1), "novo"));
  EXPECT_EQ(grade.GetValueRowCol(1, 1), "antigo");
  grade.GetParam()->SetLockReadOnly(FALSE);
  EXPECT_TRUE(grade.SetValueRange(CGXRange(1, 1), "novo"));
  grade.GetParam()->SetLockReadOnly(TRUE);
  EXPECT_EQ(grade.GetValueRowCol(1, 1), "novo");
}

TEST_F(GradeTest, LinhasInseridasERemovidasDeslocamAsCelulasGuardadas)
{
  CGXGridWnd grade;
  grade.SetColCount(1);
  grade.SetRowCount(3);
  for (ROWCOL l = 1; l <= 3; ++l) grade.SetValueRange(CGXRange(l, 1), std::to_string(l).c_str());
  // The stored values start as 1, 2, 3. A row put before row 2 makes them 1, empty, 2, 3, and
  // removing row 4 drops the 3.
  grade.InsertRows(2, 1);
  grade.RemoveRows(4, 4);
  EXPECT_EQ(grade.LeTextosVisiveis(), (Linhas{{""}, {"1"}, {""}, {"2"}}));
}

// A browse grid over records, sorted by a column.
class CGradeRegistros : public CGXBrowserWnd {
public:
  std::vector<std::pair<const char*, const char*>> m_registros{{"c", "10,00"}, {"a", "2,50"}, {"b", "1.000,00"}};
  LONG OnGetRecordCount() override { return static_cast<LONG>(m_registros.size()); }
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR) override
  {
    // Rows count from 1 and records from 0, and sorting changes which record a row shows. Using
    // linha - 1 as the index would ignore the sort.
    const auto& r = m_registros[static_cast<std::size_t>(GetRecordFromRow(linha))];
    estilo.SetValue(coluna == 1 ? r.first : r.second);
  }
};

TEST(GradeNavegacaoTest, OrdenarReordenaAsLinhasSemMexerNosRegistros)
{
  CGradeRegistros grade;
  grade.SetColCount(2);
  // The amounts must be compared as numbers. As plain text the order would be "1.000,00", "10,00",
  // "2,50", because the point sorts before the zero and the 1 before the 2.
  grade.SortByColumn(2);  // amounts by value
  EXPECT_EQ(grade.LeTextosVisiveis(), (Linhas{{"", ""}, {"a", "2,50"}, {"c", "10,00"}, {"b", "1.000,00"}}));
  // Row 1 shows "a", which is record 1, and row 3 shows "b", record 2. There is no row 4, so the
  // answer is -1.
  EXPECT_EQ(grade.GetRecordFromRow(1), 1);
  EXPECT_EQ(grade.GetRecordFromRow(3), 2);
  EXPECT_EQ(grade.GetRecordFromRow(4), -1);
  grade.SortByColumn(1, false);
  EXPECT_EQ(grade.LeTextosVisiveis()[1][0], "c");
  EXPECT_EQ(grade.m_registros[0].first, std::string("c")) << "the records stay in place";
}

// A browse grid of a million records that keeps which cells it composed.
class CGradeMilhao : public CGXBrowserWnd {
public:
  static constexpr LONG REGISTROS = 1000000;
  LONG m_composicoes = 0;
  ROWCOL m_maiorLinha = 0;
  LONG OnGetRecordCount() override { return REGISTROS; }
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR) override
  {
    ++m_composicoes;
    m_maiorLinha = std::max(m_maiorLinha, linha);
    // The number tells record and column apart: row 10, column 3 gives 9 * 10 + 3 = 93. The
    // largest one here, 9999993, fits a LONG.
    estilo.SetValue(std::to_string(GetRecordFromRow(linha) * 10 + static_cast<LONG>(coluna)).c_str());
  }
};

// Drawing composes the cells in view only, and a point finds its cell by
// the rows' fixed height, on any of the million rows.
TEST(GradeGrandeTest, SoAsCelulasAVistaSaoCompostasEOPontoAchaACelulaEmQualquerLinha)
{
  CWnd dialogo;
  CGradeMilhao grade;  // a grid registers its window class when first made
  ASSERT_TRUE(dialogo.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 1547));
  ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 395, 195), dialogo.m_hWnd, 2342), nullptr);
  ASSERT_TRUE(grade.SubclassDlgItem(2342, &dialogo));
  grade.Initialize();
  grade.SetColCount(3);
  grade.HideCols(2, 2);

  EXPECT_FALSE(RetratoSvg(dialogo.m_hWnd).empty());
  // 190 pixels: the header and ten rows, the tenth in part; two columns shown.
  EXPECT_EQ(grade.m_maiorLinha, 10u);
  // Two shown columns by ten rows make 20 cells, so the bound leaves no room for composing the
  // hidden column or for composing any cell twice.
  EXPECT_LE(grade.m_composicoes, 2 * 10);

  const LONG x1 = CGXGridWnd::LARGURA_CABECALHO_LINHA + 1;
  const LONG x3 = CGXGridWnd::LARGURA_CABECALHO_LINHA + CGXGridWnd::LARGURA_COLUNA + 1;  // column 2 is hidden
  // The top of the last row: 20 + 999999 * 18 = 18000002. That is far beyond the 16 bits a mouse
  // message has for y, so the points go directly to CelulaNoPonto.
  const LONG ultima = CGXGridWnd::ALTURA_CABECALHO + (CGradeMilhao::REGISTROS - 1) * CGXGridWnd::ALTURA_LINHA;
  // The cases sit on the edges. The third has y = 20 + 72 + 17 = 109, the last pixel of row 5, and
  // x = 5 lies in the row header, column 0. The fourth, one pixel lower, is in row 6. The shown
  // columns end at 24 + 2 * 64 = 152, so x = 153 misses.
  const struct {
    CPoint ponto;
    bool achou;
    ROWCOL linha;
    ROWCOL coluna;
  } casos[] = {
      {{x1, 0}, true, 0, 1},
      {{x1, CGXGridWnd::ALTURA_CABECALHO}, true, 1, 1},
      {{5, CGXGridWnd::ALTURA_CABECALHO + 4 * CGXGridWnd::ALTURA_LINHA + 17}, true, 5, 0},
      {{x3, CGXGridWnd::ALTURA_CABECALHO + 5 * CGXGridWnd::ALTURA_LINHA}, true, 6, 3},
      {{x1, ultima + CGXGridWnd::ALTURA_LINHA - 1}, true, CGradeMilhao::REGISTROS, 1},
      {{x1, ultima + CGXGridWnd::ALTURA_LINHA}, false, 0, 0},
      {{x3 + CGXGridWnd::LARGURA_COLUNA, 30}, false, 0, 0},
      {{-1, 30}, false, 0, 0},
      {{x1, -1}, false, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.ponto.x << "," << caso.ponto.y);
    // Both start at zero for each case, so a miss is expected to leave 0 and 0 here rather than a
    // half-found cell.
    ROWCOL linha = 0, coluna = 0;
    EXPECT_EQ(grade.CelulaNoPonto(caso.ponto, linha, coluna), caso.achou);
    EXPECT_EQ(linha, caso.linha);
    EXPECT_EQ(coluna, caso.coluna);
  }
  EXPECT_LE(grade.m_composicoes, 2 * 10) << "finding a cell composes none";
}

}  // namespace
