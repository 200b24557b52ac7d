// The shape every module grid shares: the owner's refresh message, Tab and
// Delete for grids that handle keys, the colour of a disabled grid, the
// double click, the saved configuration, the selection.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ferulon/CQVGridWnd.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CDialog.h"
#include "mfc/CWinThread.h"
#include "mfc/CoresSistema.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/TemporaryRegistry.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;

constexpr UINT ID_MODELO = 1600;
constexpr UINT ID_EDIT = 10;
constexpr UINT ID_GRADE = 20;
constexpr UINT ID_BOTAO = 30;
// The grid sends this command to its owner both for Delete and for a double click.
constexpr UINT COMANDO_REMOVE = 2046;

// An edit grid over its own names: "Nome" shows the name, "Ordem" the row's
// place among the names. Delete and Tab are its owner's.
class CGradeNomes : public CQVGridWnd {
public:
  std::vector<CString> m_nomes{"Ana", "Bruno", "Carla"};
  // Rows reported to OnLinhaSelecionada, in the order they came; rows count from 1.
  std::vector<int> m_selecionadas;
  using CQVGrid::SetCorPeloEstado;

  void OnInitialUpdate() override
  {
    // These settings come before the base call so that they are in force when it prepares the
    // grid. The grid id also names the profile section the layout is saved in.
    SetGridID("GradeNomes");
    SetTipoSelecao(SelecaoVariasLinhas);
    SetGravarConfiguracoes(true);
    SetNumeroColunas(3);
    SetIDComando(COMANDO_REMOVE);
    CQVGridWnd::OnInitialUpdate();
  }
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override
  {
    static const char* const titulos[] = {"Nome", "Ordem", "Oculta"};
    info.m_nValor4 = 10;
    // Guards the title array against an index outside the three columns; only the value above
    // applies to those.
    if (coluna < 0 || coluna >= 3) return;
    info.m_strTitulo = titulos[coluna];
    // Gives 90, 80 and 70, the last for the hidden column; the tests on moved and saved columns
    // rely on these numbers.
    info.m_nLargura = 90 - 10 * coluna;
    info.m_bMostrada = coluna == 2 ? 0 : 1;
    info.m_byte4 = 3;
  }
  BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags) override
  {
    // The owner's keys are tried first. When TeclasDoDono takes the key, the base never sees it;
    // any other key goes on to the engine, which is how the arrows still move the current row.
    return TeclasDoDono(mensagem, tecla) || CQVGridWnd::ProcessKeys(origem, mensagem, tecla, repeticoes, flags);
  }
  void OnLinhaSelecionada(int linha) override { m_selecionadas.push_back(linha); }

protected:
  // Supplies a data cell's text on demand, so changing m_nomes is enough for a repainted cell to
  // show the new name.
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override
  {
    // The owner may add more rows than there are names; the extra ones show empty text instead of
    // reading past the vector.
    if (linha > m_nomes.size()) return CString();
    CString ordem;
    ordem.Format("%u", linha);
    // Rows count from 1 and names from 0, hence linha - 1.
    return logica == 0 ? m_nomes[linha - 1] : ordem;
  }
  LONG GetQuantidadeRegistros() override { return static_cast<LONG>(m_nomes.size()); }
  void EsvaziaRegistros() override { m_nomes.clear(); }
};

// A grid of the same shape that holds no records.
class CGradeSemRegistros : public CGradeNomes {
protected:
  // A count of -1 says that the grid keeps no records of its own, which differs from 0, a grid
  // whose records are all gone. The names inherited from the base still give the fixture its three
  // rows.
  LONG GetQuantidadeRegistros() override { return -1; }
  void EsvaziaRegistros() override {}
};

// A grid in a plain window, filled as its owner does: one row per name.
template <class Grade>
class GradeNaJanela : public ::testing::Test {
protected:
  // Leaves the grid attached, initialized and with three rows, which every test built on this
  // fixture starts from. Rows come last, through the same message an owner would send.
  void SetUp() override
  {
    InicializaFerulon();
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 1));
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 390, 190), m_janela.m_hWnd, ID_GRADE), nullptr);
    ASSERT_TRUE(m_grade.SubclassDlgItem(ID_GRADE, &m_janela));
    m_grade.Initialize();
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_grade.m_nomes.size()));
  }
  // The mouse at a row's first cell: pressed, or moved with the button held.
  LPARAM PontoDaLinha(ROWCOL linha) const
  {
    const CRect area = m_grade.RetanguloCelula(linha, 1);
    // Two pixels inside the corner keeps the point off the cell's border.
    return MAKELPARAM(static_cast<WORD>(area.left + 2), static_cast<WORD>(area.top + 2));
  }
  void Clica(ROWCOL linha) { m_grade.SendMessage(WM_LBUTTONDOWN, 0, PontoDaLinha(linha)); }
  void Arrasta(ROWCOL linha)
  {
    // Dragging is a mouse move with the left button flag set, so Clica must come first to give the
    // starting row.
    m_grade.SendMessage(CGXGridWnd::MENSAGEM_MOVE_MOUSE, CGXGridWnd::MK_BOTAO_ESQUERDO, PontoDaLinha(linha));
  }
  std::vector<DWORD> Selecionadas() const
  {
    CDWordArray linhas;
    // The rows come in the order they were selected, which the copy keeps, so tests compare order
    // as well as content.
    m_grade.GetLinhasSelecionadas(linhas);
    return std::vector<DWORD>(linhas.GetData(), linhas.GetData() + linhas.GetSize());
  }
  ROWCOL LinhaAtual() const
  {
    // Stays 0 when there is no current cell; data rows start at 1.
    ROWCOL linha = 0, coluna = 0;
    m_grade.GetCurrentCell(linha, coluna);
    return linha;
  }

  // Members are destroyed in reverse order, so the grid goes first while the application and the
  // temporary registry still exist. A layout saved at that point stays out of the real registry.
  TemporaryRegistry m_registro;
  CWinApp m_aplicacao{"Teste"};
  CWnd m_janela;
  Grade m_grade;
};

using AtualizacaoTest = GradeNaJanela<CGradeNomes>;
using AtualizacaoSemRegistrosTest = GradeNaJanela<CGradeSemRegistros>;

TEST_F(AtualizacaoTest, LimparEIncluirLinhasNaMesmaMensagem)
{
  m_grade.m_nomes = {"Ana", "Bruno"};
  // Both flags travel in one message and clearing is done first; the other order would leave no
  // rows. The three new rows have no names behind them, so TextoCelula gives them empty text.
  EXPECT_EQ(m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, 3), 0);
  EXPECT_EQ(m_grade.GetRowCount(), 3u) << "every row removed, then three added";
  EXPECT_TRUE(m_grade.m_nomes.empty()) << "the grid's records go with its rows";
  // The update leaves the grid locked against editing, as it was before.
  EXPECT_TRUE(m_grade.GetParam()->IsLockReadOnly());
}

TEST_F(AtualizacaoTest, LinhaForaDosLimitesNaoMudaNemRepinta)
{
  const int redesenhos = m_grade.Redesenhos();
  // Rows run from 1 to 3, so 0, 4 and -1 all miss.
  for (const LPARAM n : {LPARAM{0}, LPARAM{4}, LPARAM{-1}}) {
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA | ATUALIZA_POSICIONA, n);
    // Adding four rows would be a valid request, so 4 is replaced by 0 here and only counts that
    // add nothing are sent.
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, n <= 0 ? n : 0);
  }
  EXPECT_EQ(m_grade.Redesenhos(), redesenhos);
  EXPECT_EQ(m_grade.GetRowCount(), 3u);
  EXPECT_EQ(LinhaAtual(), 0u);
}

TEST_F(AtualizacaoTest, RepintarUmaLinhaMostraODadoNovoEPosiciona)
{
  // Only the owner's data changes here; the grid learns of it from the message that follows.
  m_grade.m_nomes[1] = "Beatriz";
  const int redesenhos = m_grade.Redesenhos();
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA | ATUALIZA_POSICIONA, 2);
  EXPECT_GT(m_grade.Redesenhos(), redesenhos);
  EXPECT_EQ(LinhaAtual(), 2u);
  EXPECT_EQ(m_grade.LeCelula(2, 1).texto, "Beatriz");
  // Here the number is a count of rows to add, not a row: 3 + 2 gives 5, and positioning goes to
  // the last of them.
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS | ATUALIZA_POSICIONA, 2);
  EXPECT_EQ(m_grade.GetRowCount(), 5u);
  EXPECT_EQ(LinhaAtual(), 5u) << "the last row added is current";
}

// A record removed by the owner: the rows follow the records and the row
// at the removed place (or the last one) is selected.
TEST_F(AtualizacaoTest, LinhaRemovidaSelecionaAQueFicouNoLugar)
{
  // Taking out Bruno leaves Carla in row 2, which is selected. Taking out Carla, the last, falls
  // back to row 2, and taking out Ana selects row 1.
  const struct {
    std::size_t removido;  // index of the record the owner removes
    ROWCOL selecionada;
  } casos[] = {{1, 2}, {2, 2}, {0, 1}};
  for (const auto& caso : casos) {
    m_grade.m_nomes = {"Ana", "Bruno", "Carla"};
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA, 0);
    // ATUALIZA_LIMPA has just emptied m_nomes through EsvaziaRegistros, so the names must be
    // filled in again before the rows.
    m_grade.m_nomes = {"Ana", "Bruno", "Carla"};
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, 3);
    // The owner removes the record before sending the message, because the grid goes by the number
    // of records left. The message carries the row, counted from 1, hence removido + 1.
    m_grade.m_nomes.erase(m_grade.m_nomes.begin() + static_cast<std::ptrdiff_t>(caso.removido));
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, static_cast<LPARAM>(caso.removido + 1));
    EXPECT_EQ(m_grade.GetRowCount(), 2u) << caso.removido;
    CDWordArray selecionadas;
    ASSERT_EQ(m_grade.GetLinhasSelecionadas(selecionadas), 1) << caso.removido;
    EXPECT_EQ(selecionadas[0], caso.selecionada) << caso.removido;
    EXPECT_EQ(m_grade.m_selecionadas.back(), static_cast<int>(caso.selecionada));
  }
  // The last case leaves two rows on screen. With no records behind them both must go, and the
  // repeated message must do no harm on an empty grid.
  m_grade.m_nomes.clear();
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA, 1);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA, 1);
  EXPECT_EQ(m_grade.GetRowCount(), 0u) << "the last record removed, then nothing to do";
}

TEST_F(AtualizacaoSemRegistrosTest, GradeSemRegistrosIgnoraALinhaRemovida)
{
  // With a record count of -1 the grid cannot tell what was removed, so the message changes
  // neither the rows nor the current cell.
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, 2);
  EXPECT_EQ(m_grade.GetRowCount(), 3u);
  EXPECT_EQ(LinhaAtual(), 0u);
}

TEST_F(AtualizacaoTest, TravaVoltaAoQueEraAntes)
{
  // An update puts back the lock state it found instead of always locking: a grid opened for
  // editing by its owner must still be editable after a refresh.
  m_grade.GetParam()->SetLockReadOnly(FALSE);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO, 0);
  EXPECT_FALSE(m_grade.GetParam()->IsLockReadOnly());
  m_grade.GetParam()->SetLockReadOnly(TRUE);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO, 0);
  EXPECT_TRUE(m_grade.GetParam()->IsLockReadOnly());
}

TEST_F(AtualizacaoTest, GradeDesabilitadaTemACorDosBotoes)
{
  EXPECT_EQ(m_grade.LeCelula(1, 1).fundo, GetSysColor(COLOR_WINDOW));
  const int redesenhos = m_grade.Redesenhos();
  m_grade.EnableWindow(FALSE);
  EXPECT_EQ(m_grade.LeCelula(1, 1).fundo, GetSysColor(COLOR_BTNFACE));
  EXPECT_GT(m_grade.Redesenhos(), redesenhos);
  m_grade.EnableWindow(TRUE);
  EXPECT_EQ(m_grade.LeCelula(1, 1).fundo, GetSysColor(COLOR_WINDOW));

  // A grid without the handler keeps its colour and is not repainted for it.
  m_grade.SetCorPeloEstado(false);
  const int antes = m_grade.Redesenhos();
  m_grade.EnableWindow(FALSE);
  EXPECT_EQ(m_grade.LeCelula(1, 1).fundo, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(m_grade.Redesenhos(), antes);
}

TEST_F(AtualizacaoTest, ColunaEscondidaNaoApareceEColocaColunasRespeitaColunaMovida)
{
  EXPECT_EQ(m_grade.LeTextosVisiveis(), (Linhas{{"Nome", "Ordem"}, {"Ana", "1"}, {"Bruno", "2"}, {"Carla", "3"}}));
  ASSERT_TRUE(m_grade.MoveCols(2, 2, 1));
  // Laying the columns out again must not undo the user's move: Ordem stays first.
  m_grade.ColocaColunas();
  EXPECT_EQ(m_grade.LeTextosVisiveis()[0], (std::vector<CString>{"Ordem", "Nome"}));
  EXPECT_EQ(m_grade.LeTextosVisiveis()[1], (std::vector<CString>{"1", "Ana"}));
  // The width 80 described for Ordem went with it to the first place.
  EXPECT_EQ(m_grade.GetColWidth(1), 80);
}

TEST_F(AtualizacaoTest, ArrastarSelecionaDaLinhaClicadaAteAMouseQuandoPermitido)
{
  Clica(3);
  Arrasta(1);
  EXPECT_EQ(Selecionadas(), std::vector<DWORD>{3}) << "no selection by dragging unless the grid asks";
  m_grade.SetSelecionaAoArrastar(true);
  Clica(3);
  Arrasta(2);
  Arrasta(1);
  // The clicked row comes first and the others follow in the order the mouse reached them.
  EXPECT_EQ(Selecionadas(), (std::vector<DWORD>{3, 2, 1}));
  EXPECT_EQ(m_grade.m_selecionadas.back(), 1);
  // Dragging is still allowed here, yet neither it nor the Ctrl click may add a second row in this
  // mode.
  m_grade.SetTipoSelecao(CQVGrid::SelecaoUmaLinha);
  Clica(2);
  Arrasta(3);
  DefineTeclaPressionada(VK_CONTROL, true);
  Clica(1);
  // Released at once, otherwise later clicks would still count as made with Ctrl.
  DefineTeclaPressionada(VK_CONTROL, false);
  EXPECT_EQ(Selecionadas(), std::vector<DWORD>{1}) << "a grid of one row keeps one row selected";
}

// A hidden column keeps its described width in the saved configuration, so
// the next grid of the id does not load it as zero wide.
TEST_F(AtualizacaoTest, ConfiguracaoGravadaAoFecharGuardaALarguraDaColunaEscondida)
{
  ASSERT_TRUE(m_grade.MoveCols(2, 2, 1));
  m_grade.SetColWidth(1, 1, 55);
  m_grade.DestroyWindow();
  // Described column numbers in the order shown: Ordem is 1, Nome 0 and the hidden column 2.
  EXPECT_EQ(m_aplicacao.GetProfileString("Grids\\GradeNomes", "Ordem", ""), "1,0,2");
  // Widths follow the same order: 55 set by hand for Ordem, then the described 90 and 70.
  EXPECT_EQ(m_aplicacao.GetProfileString("Grids\\GradeNomes", "Larguras", ""), "55,90,70");
}

// The grid in a dialog between an edit and a button, as a user meets it.
class CDlgGrade : public CDialog {
public:
  // Keeps only a reference, so the grid must be declared before the dialog and outlive it.
  explicit CDlgGrade(CGradeNomes& grade) : CDialog(ID_MODELO), m_grade(grade) {}
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    // The template's controls exist by now, so the grid can take over its own; it must be attached
    // and initialized before it receives rows.
    m_grade.SubclassDlgItem(ID_GRADE, this);
    m_grade.Initialize();
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_grade.m_nomes.size()));
    return TRUE;
  }
  std::vector<UINT> m_comandos;
  std::vector<UINT> m_focos;  // the focused control after each step

protected:
  void OnRemove() { m_comandos.push_back(COMANDO_REMOVE); }
  DECLARE_MESSAGE_MAP()

private:
  CGradeNomes& m_grade;
};

BEGIN_MESSAGE_MAP(CDlgGrade, CDialog)
  ON_COMMAND(COMANDO_REMOVE, OnRemove)
END_MESSAGE_MAP()

class GradeNoDialogoTest : public ::testing::Test {
protected:
  GradeNoDialogoTest()
  {
    InicializaFerulon();
  }
  static const TabelaRecursos& Tabela()
  {
    // The order of the controls is the Tab order: from the grid, Tab goes to the OK button and
    // Shift+Tab to the edit.
    static const TabelaRecursos tabela{
        "teste.dll",
        {ModeloDialogo{ID_MODELO, "Nomes", 0, 0, 240, 140, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                       {{ID_EDIT, "Edit", "", 4, 4, 100, 12, WS_VISIBLE | WS_TABSTOP},
                        {ID_GRADE, "GXWND", "", 4, 20, 232, 90, WS_VISIBLE | WS_TABSTOP},
                        {ID_BOTAO, "Button", "OK", 4, 116, 50, 14, WS_VISIBLE | WS_TABSTOP},
                        {IDCANCEL, "Button", "Cancelar", 60, 116, 50, 14, WS_VISIBLE | WS_TABSTOP}}}},
        {}, {}, {}};
    return tabela;
  }
  static UINT Foco()
  {
    const HWND foco = FocoAtual();
    // Gives 0 when nothing has the focus, an id none of the controls uses.
    return foco == nullptr ? 0 : static_cast<UINT>(CWnd::FromHandle(foco)->GetDlgCtrlID());
  }

  TemporaryRegistry m_registro;
  CWinApp m_aplicacao{"Teste"};
  RecursosDoModulo m_recursos{Tabela()};
};

// A point inside the first cell of the row, where a user clicks it.
CPoint DentroDaCelula(CGXGridWnd& grade, ROWCOL linha)
{
  const CRect celula = grade.RetanguloCelula(linha, 1);
  return CPoint(celula.left + 3, celula.top + 3);
}

TEST_F(GradeNoDialogoTest, TabEShiftTabLevamAoControleVizinhoEDeleteMandaOComandoAoDono)
{
  CGradeNomes grade;
  CDlgGrade dlg(grade);
  RoteiroUsuario usuario;
  const auto anota = [&dlg](CWnd&) { dlg.m_focos.push_back(Foco()); };
  ROWCOL antes = 0, depois = 0;
  const auto linhaAtual = [&grade](ROWCOL& linha) {
    ROWCOL coluna = 0;
    grade.GetCurrentCell(linha, coluna);
  };
  // The script is only recorded here and runs inside DoModal. Arguments such as DentroDaCelula are
  // worked out now, while the grid has neither window nor rows, but the lambdas read the grid when
  // their step is reached.
  usuario.AoAbrir(ID_MODELO)
      .Clica(ID_GRADE).Executa(anota)
      .Tecla(VK_TAB).Executa(anota)
      .Clica(ID_GRADE).Tecla(VK_TAB, true).Executa(anota)
      .Clica(ID_GRADE).Tecla(VK_DELETE).Executa(anota)
      .Clica(ID_GRADE, DentroDaCelula(grade, 1))
      .Executa([&](CWnd&) { linhaAtual(antes); })
      .Tecla(VK_DOWN)
      .Executa([&](CWnd&) { linhaAtual(depois); })
      .Clica(IDCANCEL);
  dlg.DoModal();
  // One entry per noted step: the click, Tab, Shift+Tab from the grid again, and Delete, which
  // leaves the focus on the grid.
  EXPECT_EQ(dlg.m_focos, (std::vector<UINT>{ID_GRADE, ID_BOTAO, ID_EDIT, ID_GRADE}));
  EXPECT_EQ(depois, antes + 1) << "other keys go to the engine: the arrows move the current row";
  EXPECT_EQ(dlg.m_comandos, std::vector<UINT>{COMANDO_REMOVE}) << "Delete once, on key down only";
  EXPECT_TRUE(usuario.Falhas().empty());
}

TEST_F(GradeNoDialogoTest, DuploCliqueMandaOComandoAoDono)
{
  CGradeNomes grade;
  CDlgGrade dlg(grade);
  RoteiroUsuario usuario;
  // The double click sends the same command as Delete, the one given to SetIDComando.
  usuario.AoAbrir(ID_MODELO).DuploClique(ID_GRADE, grade.RetanguloCelula(2, 1).TopLeft()).Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(dlg.m_comandos, std::vector<UINT>{COMANDO_REMOVE});
  EXPECT_TRUE(usuario.Falhas().empty());
}

TEST_F(GradeNoDialogoTest, LinhasSelecionadasNaOrdemEmQueOUsuarioAsEscolheu)
{
  CGradeNomes grade;
  CDlgGrade dlg(grade);
  CDWordArray selecionadas;
  int quantas = 0;
  RoteiroUsuario usuario;
  // Row 3 is clicked first and row 1 is added by the second click, so 3 then 1 is the order of
  // choice, not of position. The selection is copied while the dialog is still open, since its
  // window is gone once DoModal returns.
  usuario.AoAbrir(ID_MODELO)
      .Clica(ID_GRADE, DentroDaCelula(grade, 3))
      .Clica(ID_GRADE, DentroDaCelula(grade, 1), true)
      .Executa([&](CWnd&) { quantas = grade.GetLinhasSelecionadas(selecionadas); })
      .Clica(IDCANCEL);
  dlg.DoModal();
  ASSERT_EQ(quantas, 2);
  EXPECT_EQ(selecionadas[0], 3u);
  EXPECT_EQ(selecionadas[1], 1u);
  EXPECT_EQ(grade.m_selecionadas, (std::vector<int>{3, 1}));
  EXPECT_TRUE(usuario.Falhas().empty());
}

}  // namespace
