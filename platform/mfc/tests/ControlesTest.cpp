// The standard controls as the dialogs use them, the application profile
// and popup menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "mfc/CButton.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDC.h"
#include "mfc/CImageList.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Cursor.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/CWinThread.h"
#include "mfc/Mouse.h"
#include "mfc/Retrato.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// A bare window with controls made by hand.
class ControlesTest : public ::testing::Test {
protected:
  // The window is created with id 1. The combo edit test looks for that id in the recorded
  // messages to tell those that reached the parent.
  void SetUp() override { ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "Janela", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 1)); }
  // Makes a visible 100 × 20 child of m_janela with an empty text. The tests cast what FromHandle
  // gives for the handle to a control class, so the window class name passed here and the type of
  // that cast must agree.
  HWND Cria(const char* classe, DWORD estilo, UINT id)
  {
    return CriaJanela(classe, "", estilo | WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), m_janela.m_hWnd, id);
  }
  CWnd m_janela;
};

// inicio is the item after which the search begins, with -1 for the top of the list. esperado is
// the index found, or CB_ERR.
struct CasoSelectString {
  int inicio;
  const char* texto;
  int esperado;
};

// The search matches the beginning of an item without regard to case. From inicio 2 with "br" it
// passes item 3 (Caixa) and item 0 (Banco) and stops at item 1 (Brasil); bradesco, at the start
// index itself, would come last.
TEST_F(ControlesTest, SelectStringProcuraDepoisDoInicioDandoAVoltaSemCaixa)
{
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWNLIST, 10)));
  // Without CBS_SORT the items keep the order they are added in, which the expected indexes of the
  // table rely on.
  for (const char* item : {"Banco", "Brasil", "bradesco", "Caixa"}) combo->AddString(item);
  const CasoSelectString casos[] = {
      {-1, "br", 1},     // from the first item
      {0, "BR", 1},      // after item 0
      {1, "br", 2},      // after item 1: the next that begins so
      {2, "br", 1},      // wraps round
      {3, "banco", 0},   // wraps round past the end
      {-1, "Itaú", CB_ERR},
      {-1, "", 0},       // an empty text begins every item
  };
  for (const CasoSelectString& caso : casos) {
    EXPECT_EQ(combo->SelectString(caso.inicio, caso.texto), caso.esperado) << caso.inicio << " " << caso.texto;
    // A hit must also select: the text of the combo becomes the whole item, not the prefix
    // searched for. CB_ERR is no index to read an item with, so the misses skip this check.
    if (caso.esperado != CB_ERR) {
      CString texto;
      combo->GetWindowText(texto);
      CString item;
      combo->GetLBText(caso.esperado, item);
      EXPECT_EQ(texto, item);
    }
  }
}

// The items end up as Anos, Dias, meses, whatever order they were added in, and AddString returns
// the place an item got rather than the count.
TEST_F(ControlesTest, ComboOrdenadoInsereNaOrdemSemCaixaEApagarMantemASelecao)
{
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 10)));
  combo->AddString("meses");
  combo->AddString("Dias");
  EXPECT_EQ(combo->AddString("Anos"), 0);
  // Selects "meses". When item 0 is deleted it moves from index 2 to 1, and the selection must
  // move with it instead of staying on the number.
  combo->SetCurSel(2);
  combo->DeleteString(0);
  EXPECT_EQ(combo->GetCurSel(), 1);
  CString texto;
  combo->GetLBText(1, texto);
  EXPECT_EQ(texto, "meses");
  // An index past the end is refused and also clears the selection, as the next check shows.
  EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
}

// A group runs from a control with WS_GROUP up to the next one that has it, in creation order. So
// a, b and c form one group and outroGrupo begins another.
TEST_F(ControlesTest, RadiosAutomaticosDesmarcamOsOutrosDoGrupo)
{
  const HWND a = Cria("Button", BS_AUTORADIOBUTTON | WS_GROUP, 20);
  const HWND b = Cria("Button", BS_AUTORADIOBUTTON, 21);
  const HWND c = Cria("Button", BS_AUTORADIOBUTTON, 22);
  const HWND outroGrupo = Cria("Button", BS_AUTORADIOBUTTON | WS_GROUP, 23);
  // Checks the button directly, without a click, so that the clicks below have something in the
  // other group they could wrongly clear.
  SendMessage(outroGrupo, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(a, BM_CLICK, 0, 0);
  SendMessage(c, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(outroGrupo, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlesTest, ListaGuardaColunasOrdemEEstadoDosItens)
{
  CListCtrl* lista = static_cast<CListCtrl*>(CWnd::FromHandle(Cria("SysListView32", LVS_REPORT, 30)));
  lista->InsertColumn(0, "A", LVCFMT_LEFT, 50);
  lista->InsertColumn(1, "B", LVCFMT_RIGHT, 60);
  lista->InsertColumn(2, "C", LVCFMT_CENTER, 70);
  // Each place holds the index of the column shown there: C first, then A, then B.
  const int ordem[] = {2, 0, 1};
  EXPECT_TRUE(lista->SetColumnOrderArray(3, ordem));
  // Names column 0 twice and column 2 not at all, so it is no permutation. Reading the order back
  // afterwards shows that the refusal left the earlier order in place.
  const int invalida[] = {0, 0, 1};
  EXPECT_FALSE(lista->SetColumnOrderArray(3, invalida));
  int lida[3] = {};
  EXPECT_TRUE(lista->GetColumnOrderArray(lida, 3));
  EXPECT_EQ(std::vector<int>(lida, lida + 3), std::vector<int>(ordem, ordem + 3));
  EXPECT_FALSE(lista->GetColumnOrderArray(lida, 2)) << "a count that differs is refused";
  lista->InsertItem(0, "segundo");
  // Inserting at 0 again pushes "segundo" down to row 1, so the text and the state set below
  // belong to that row.
  lista->InsertItem(0, "primeiro");
  lista->SetItemText(1, 2, "c2");
  EXPECT_EQ(lista->GetItemText(1, 2), "c2");
  EXPECT_EQ(lista->GetItemText(0, 0), "primeiro");
  // The last argument is the mask of the state bits to change; the one before it gives their new
  // values.
  lista->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(lista->GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(lista->GetSelectedCount(), 1);
}

// The notifications a list or tree sends to its parent, in order.
class CJanelaNotificada : public CWnd {
public:
  struct Recebida {
    UINT id;
    UINT codigo;
    int item;
  };
  // Grows in the order of arrival, so back() is the latest notification.
  std::vector<Recebida> m_recebidas;

protected:
  // Reads the item only for codes whose header is the start of a larger structure with iItem in
  // the same place; for other codes the cast would read past the NMHDR. An item of -1 can
  // therefore also come from the list itself, for a click that hit no row.
  void OnNotificacao(UINT id, NMHDR* nm, LRESULT*)
  {
    const int item = nm->code == NM_RCLICK || nm->code == NM_CLICK || nm->code == NM_DBLCLK || nm->code == LVN_ITEMCHANGED
                         ? reinterpret_cast<NMLISTVIEW*>(nm)->iItem
                         : -1;
    m_recebidas.push_back({id, nm->code, item});
  }
  DECLARE_MESSAGE_MAP()
};

// The ids 30 to 39 include the list of ListaTest, which is created with id 30. A code without an
// entry here is not recorded.
BEGIN_MESSAGE_MAP(CJanelaNotificada, CWnd)
  ON_NOTIFY_RANGE(NM_RCLICK, 30, 39, OnNotificacao)
  ON_NOTIFY_RANGE(LVN_ITEMCHANGED, 30, 39, OnNotificacao)
END_MESSAGE_MAP()

// A list with two images of a 2 × 15-pixel strip: a mark and a blank.
class ListaTest : public ::testing::Test {
protected:
  // The parent stands at (100, 50) on the screen and the list at (10, 20) inside it. The
  // right-click test adds these offsets to find the cursor, so changing either rectangle changes
  // its expected point.
  void SetUp() override
  {
    ASSERT_TRUE(m_pai.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(100, 50, 400, 250), nullptr, 1));
    const HWND janela = CriaJanela("SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 20, 210, 120), m_pai.m_hWnd, 30);
    m_lista = static_cast<CListCtrl*>(CWnd::FromHandle(janela));
    m_lista->InsertColumn(0, "", LVCFMT_LEFT, 15);
    m_lista->InsertColumn(1, "Código", LVCFMT_CENTER, 55);
    m_lista->InsertColumn(2, "Conta Corrente", LVCFMT_LEFT, 100);
    // The even rows get image 0 and the odd rows 0xFF. Several tests count on these four rows and
    // on this pattern.
    for (int i = 0; i < 4; ++i) m_lista->InsertItem(i, "", i % 2 == 0 ? 0 : 0xFF);
  }
  CJanelaNotificada m_pai;
  // Set in SetUp from the handle of the list; the fixture does not delete it.
  CListCtrl* m_lista = nullptr;
};

// The row a picture shows at a point is the row a click there finds: each
// row's first and last pixel lines, the header and the column a header
// drag starts from.
TEST_F(ListaTest, AsLinhasECabecalhosDesenhadosSaoOsQueOCliqueAcha)
{
  // A list without the focus hides its selection unless it has this style, and the pixel checks
  // below need the selection drawn.
  m_lista->ModifyStyle(0, LVS_SHOWSELALWAYS);
  m_lista->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const COLORREF selecao = RGB(205, 205, 205);
  const CSize tamanho = TamanhoDoRetrato(m_lista->m_hWnd);
  // The list is drawn into a pixel buffer in memory, where the rectangles of the rows serve
  // directly as pixel coordinates.
  TelaPixels tela(tamanho.cx, tamanho.cy);
  DesenhaJanela(m_lista->m_hWnd, tela);
  // The bottom of the rectangle is exclusive: row 1 fills the lines from top to bottom - 1, and
  // the line at bottom already belongs to row 2. The checks take the two lines on each side of
  // both edges.
  const CRect linha = RetanguloItemLista(m_lista->m_hWnd, 1);
  const LONG x = linha.left + 1;
  EXPECT_EQ(tela.Pixel(x, linha.top), selecao);
  EXPECT_EQ(tela.Pixel(x, linha.bottom - 1), selecao);
  EXPECT_NE(tela.Pixel(x, linha.top - 1), selecao);
  EXPECT_NE(tela.Pixel(x, linha.bottom), selecao);
  for (const LONG y : {linha.top, linha.bottom - 1}) EXPECT_EQ(ItemListaNoPonto(m_lista->m_hWnd, CPoint(x, y)), 1) << y;
  EXPECT_EQ(ItemListaNoPonto(m_lista->m_hWnd, CPoint(x, linha.top - 1)), 0);
  EXPECT_EQ(ItemListaNoPonto(m_lista->m_hWnd, CPoint(x, linha.bottom)), 2);
  const CRect cabecalho = RetanguloCabecalhoLista(m_lista->m_hWnd, 1);
  // Neighbouring headers share an edge, with no gap or overlap in which a drag could find no
  // column or two.
  EXPECT_EQ(cabecalho.left, RetanguloCabecalhoLista(m_lista->m_hWnd, 0).right);
  // The header also ends just before its bottom, and row 0 starts on that very line.
  EXPECT_TRUE(NoCabecalhoDaLista(CPoint(cabecalho.left, cabecalho.bottom - 1)));
  EXPECT_FALSE(NoCabecalhoDaLista(CPoint(cabecalho.left, cabecalho.bottom)));
  EXPECT_EQ(RetanguloItemLista(m_lista->m_hWnd, 0).top, cabecalho.bottom) << "the rows start under the header";
}

TEST_F(ListaTest, ImagensDosItensSaoLidasEMudadasPorSetItem)
{
  // The bitmap is 30 pixels wide and 16 high; cut at the width of 15 given to Create below, it
  // yields two images.
  static const TabelaRecursos tabela{"teste.dll", {}, {}, {ModeloBitmap{1520, 30, 16, std::vector<COLORREF>(30 * 16, RGB(0, 0, 0))}}, {}};
  RecursosDoModulo recursos(tabela);
  CImageList marcas;
  ASSERT_TRUE(marcas.Create(1520, 15, 1, RGB(255, 255, 255)));
  // SetImageList returns the list that was set before, null the first time.
  EXPECT_EQ(m_lista->SetImageList(&marcas, LVSIL_SMALL), nullptr);
  EXPECT_EQ(m_lista->GetImageList(LVSIL_SMALL), &marcas);
  LVITEM item;
  // The mask tells GetItem which fields to fill in; here just the image is asked for.
  item.mask = LVIF_IMAGE;
  item.iItem = 1;
  ASSERT_TRUE(m_lista->GetItem(&item));
  EXPECT_EQ(item.iImage, 0xFF);
  // Swaps the images of rows 0 and 1 and leaves the others alone: 0, 0xFF, 0, 0xFF becomes 0xFF,
  // 0, 0, 0xFF. The call for row 0 sets a text as well, because its mask includes LVIF_TEXT.
  EXPECT_TRUE(m_lista->SetItem(1, 0, LVIF_IMAGE, nullptr, 0, 0, 0, 0));
  EXPECT_TRUE(m_lista->SetItem(0, 0, LVIF_IMAGE | LVIF_TEXT, "sem marca", 0xFF, 0, 0, 0));
  for (const auto& [linha, imagem] : {std::pair{0, 0xFF}, {1, 0}, {2, 0}, {3, 0xFF}}) {
    item.iItem = linha;
    ASSERT_TRUE(m_lista->GetItem(&item));
    EXPECT_EQ(item.iImage, imagem) << linha;
  }
  EXPECT_EQ(m_lista->GetItemText(0, 0), "sem marca");
  // The list has rows 0 to 3, so row 9 is refused rather than created.
  EXPECT_FALSE(m_lista->SetItem(9, 0, LVIF_IMAGE, nullptr, 0, 0, 0, 0));
}

TEST_F(ListaTest, CliqueDireitoSelecionaALinhaMarcaACursorEAvisaOPai)
{
  // The third row: below the 20-pixel header, rows of 16 pixels.
  const CPoint ponto(30, 1 + ALTURA_CABECALHO_LISTA + 2 * ALTURA_ITEM_LISTA + 5);
  // The button-down message alone must select the row, set the mark and notify the parent. The
  // point has y = 1 + 20 + 32 + 5 = 58, inside the third row, which covers 53 to 68.
  m_lista->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(ponto.x), static_cast<WORD>(ponto.y)));
  EXPECT_EQ(m_lista->GetSelectionMark(), 2);
  EXPECT_EQ(m_lista->GetNextItem(-1, LVNI_SELECTED), 2);
  CPoint cursor;
  GetCursorPos(&cursor);
  // The list's origin on the screen is (110, 70), so the point (30, 58) lies at (140, 128).
  EXPECT_EQ(cursor, CPoint(100 + 10 + ponto.x, 50 + 20 + ponto.y)) << "the cursor stays where the click was";
  ASSERT_FALSE(m_pai.m_recebidas.empty());
  // The parent also records LVN_ITEMCHANGED, so the click is looked for at the end of the record
  // and not by a count.
  EXPECT_EQ(m_pai.m_recebidas.back().codigo, NM_RCLICK);
  EXPECT_EQ(m_pai.m_recebidas.back().item, 2);
  // Below the last row: nothing is selected, the parent still hears of it.
  m_lista->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(30, 190));
  EXPECT_EQ(m_pai.m_recebidas.back().item, -1);
  // A click that misses the rows leaves the mark on the row of the earlier click.
  EXPECT_EQ(m_lista->GetSelectionMark(), 2);
  // The mark follows the items when rows before it go, and leaves with its row.
  m_lista->DeleteItem(0);
  // The marked row was 2 and becomes 1 once row 0 is gone; deleting row 1 then removes the marked
  // row itself, which gives -1.
  EXPECT_EQ(m_lista->GetSelectionMark(), 1);
  m_lista->DeleteItem(1);
  EXPECT_EQ(m_lista->GetSelectionMark(), -1);
  // SetSelectionMark returns the previous mark, here -1 for none. Two rows are left, so 1 is still
  // a valid row.
  EXPECT_EQ(m_lista->SetSelectionMark(1), -1);
  EXPECT_EQ(m_lista->GetSelectionMark(), 1);
}

TEST_F(ListaTest, ArrastarUmCabecalhoMudaAOrdemSoComOEstiloQueOPermite)
{
  int ordem[3] = {};
  // The message carries the place dragged from in wParam and the place dropped at in lParam.
  m_lista->SendMessage(WM_ARRASTO_USUARIO, 0, 2);
  m_lista->GetColumnOrderArray(ordem, 3);
  EXPECT_EQ(std::vector<int>(ordem, ordem + 3), (std::vector<int>{0, 1, 2})) << "without LVS_EX_HEADERDRAGDROP";
  // Adds the new bits to the extended style already set instead of replacing it.
  m_lista->SetExtendedStyle(m_lista->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  m_lista->SendMessage(WM_ARRASTO_USUARIO, 0, 2);
  m_lista->GetColumnOrderArray(ordem, 3);
  EXPECT_EQ(std::vector<int>(ordem, ordem + 3), (std::vector<int>{1, 2, 0}));
  // Both numbers are places in the shown order, not column indexes. From {1, 2, 0} the column at
  // place 2, which is column 0, moves to place 1 and gives {1, 0, 2}.
  m_lista->SendMessage(WM_ARRASTO_USUARIO, 2, 1);
  m_lista->GetColumnOrderArray(ordem, 3);
  EXPECT_EQ(std::vector<int>(ordem, ordem + 3), (std::vector<int>{1, 0, 2}));
  m_lista->SendMessage(WM_ARRASTO_USUARIO, 0, 3);  // out of range
  m_lista->GetColumnOrderArray(ordem, 3);
  EXPECT_EQ(std::vector<int>(ordem, ordem + 3), (std::vector<int>{1, 0, 2}));
}

// The search begins after inicio and takes a row that has all the states asked for. Row 1 is
// selected, row 2 selected and focused, row 3 focused, so asking for both states from the top
// passes row 1 and finds row 2. LVNI_ALL sets no condition, so the next row always matches until
// the rows end.
TEST_F(ListaTest, GetNextItemPedeTodosOsEstadosDados)
{
  m_lista->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  m_lista->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Row 2 keeps its focused state when row 3 gets one too; the cases that ask for LVNI_FOCUSED
  // find first 2 and then 3.
  m_lista->SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
  struct Caso {
    int inicio;
    int estado;
    int esperado;
  };
  for (const Caso& caso : {Caso{-1, LVNI_SELECTED, 1}, {1, LVNI_SELECTED, 2}, {2, LVNI_SELECTED, -1}, {-1, LVNI_FOCUSED, 2},
                           {2, LVNI_FOCUSED, 3}, {-1, LVNI_SELECTED | LVNI_FOCUSED, 2}, {-1, LVNI_ALL, 0}, {3, LVNI_ALL, -1}})
    EXPECT_EQ(m_lista->GetNextItem(caso.inicio, caso.estado), caso.esperado) << caso.inicio << " " << caso.estado;
}

// Widths follow from the average character width times the number of characters, so the pictures
// and layouts do not depend on the fonts installed. "Código" is 6 × 6 = 36 pixels wide, the
// accented letter counting as one character.
TEST(ContextoTest, MetricasDeTextoSaoFixasPelaFonteSelecionada)
{
  CWnd janela;
  ASSERT_TRUE(janela.CreateEx(0, "#32770", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CClientDC dc(&janela);
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmAveCharWidth, 6) << "the dialog font";
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(dc.GetTextExtent("Código"), CSize(36, 13));
  CFont oito;
  // CreatePointFont takes tenths of a point, so 80 means 8 points.
  ASSERT_TRUE(oito.CreatePointFont(80, "MS Shell Dlg"));
  CFont maior;
  LOGFONT grande;
  // A negative lfHeight gives the height of the characters themselves. 26 is twice the 13 of the
  // dialog font, and the average width doubles as well, from 6 to 12.
  grande.lfHeight = -26;
  ASSERT_TRUE(maior.CreateFontIndirect(&grande));
  // SelectObject returns the font that was selected before: null while the context still uses its
  // own, then &oito when the larger one replaces it.
  EXPECT_EQ(dc.SelectObject(&oito), nullptr);
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(dc.SelectObject(&maior), &oito);
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(tm.tmAveCharWidth, 12);
  // The count limits the measure to "ab": 2 × 12 = 24 wide and 26 high.
  EXPECT_EQ(dc.GetTextExtent("abc", 2), CSize(24, 26));
}

// Range entries of a message map and WM_ERASEBKGND.
class CJanelaFaixas : public CWnd {
public:
  std::vector<UINT> m_comandos;
  std::vector<UINT> m_controles;
  std::vector<UINT> m_atualizados;
  std::vector<UINT> m_notificados;
  // Copied out of the device context inside the handler, so the test can look at the excluded
  // areas after the message has returned.
  std::vector<CRect> m_excluidas;

protected:
  void OnComando(UINT id) { m_comandos.push_back(id); }
  void OnControle(UINT id) { m_controles.push_back(id); }
  void OnAtualiza(CCmdUI* cmdUI) { m_atualizados.push_back(cmdUI->m_nID); }
  // The value put in *resultado becomes the reply to WM_NOTIFY. A 7 therefore tells a handled
  // notification from one no entry took, which answers 0.
  void OnNotifica(UINT id, NMHDR*, LRESULT* resultado)
  {
    m_notificados.push_back(id);
    *resultado = 7;
  }
  // Excludes a rectangle as a dialog does for a grid it does not want painted over, then reports
  // the background as erased.
  BOOL OnEraseBkgnd(CDC* dc)
  {
    const CRect grade(5, 5, 50, 50);
    dc->ExcludeClipRect(&grade);
    m_excluidas = dc->AreasExcluidas();
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// Both ends of a range belong to it. The ranges of the different kinds of entry adjoin, so the
// test can also show that an id of one kind does not reach the handler of another.
BEGIN_MESSAGE_MAP(CJanelaFaixas, CWnd)
  ON_COMMAND_RANGE(34771, 34773, OnComando)
  ON_CONTROL_RANGE(BN_CLICKED, 2056, 2059, OnControle)
  ON_UPDATE_COMMAND_UI_RANGE(2060, 2061, OnAtualiza)
  ON_NOTIFY_RANGE(NM_CLICK, 2062, 2064, OnNotifica)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(MapaMensagensTest, FaixasDeIdsEApagarOFundoChegamAoTratador)
{
  CJanelaFaixas janela;
  ASSERT_TRUE(janela.CreateEx(0, "#32770", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // Tries the id just below the range, both ends and the id just above; the two outer ones must
  // reach no handler. The loops below test the other kinds of range in the same way.
  for (UINT id : {34770u, 34771u, 34773u, 34774u}) janela.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
  EXPECT_EQ(janela.m_comandos, (std::vector<UINT>{34771, 34773}));
  for (UINT id : {2055u, 2056u, 2059u, 2060u}) janela.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  // The id is inside the range but the notification code is not BN_CLICKED.
  janela.SendMessage(WM_COMMAND, MAKEWPARAM(2057, EN_CHANGE), 0);
  EXPECT_EQ(janela.m_controles, (std::vector<UINT>{2056, 2059})) << "only the code of the entry";
  for (UINT id : {2059u, 2060u, 2061u, 2062u}) {
    CCmdUI estado;
    estado.m_nID = id;
    // An update of the user interface is no window message: it goes straight to OnCmdMsg with
    // CN_UPDATE_COMMAND_UI as the code and the CCmdUI as the extra argument.
    janela.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &estado);
  }
  EXPECT_EQ(janela.m_atualizados, (std::vector<UINT>{2060, 2061}));
  for (UINT id : {2061u, 2062u, 2064u, 2065u}) {
    NMHDR nm{nullptr, id, NM_CLICK};
    const LRESULT resposta = janela.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(resposta, id >= 2062 && id <= 2064 ? 7 : 0) << id;
  }
  EXPECT_EQ(janela.m_notificados, (std::vector<UINT>{2062, 2064}));
  CClientDC dc(&janela);
  // The handle of the device context travels in wParam, and the TRUE of the handler comes back as
  // the result of the message.
  EXPECT_EQ(janela.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), TRUE);
  EXPECT_EQ(janela.m_excluidas, (std::vector<CRect>{CRect(5, 5, 50, 50)}));
}

// A window that paints its own background, or leaves it to WM_PAINT.
class CJanelaComFundo : public CWnd {
public:
  // What OnEraseBkgnd answers: TRUE says the background is done, FALSE leaves it marked as not
  // erased.
  BOOL m_apagaSozinha = TRUE;

protected:
  BOOL OnEraseBkgnd(CDC*) { return m_apagaSozinha; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CJanelaComFundo, CWnd)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

struct CasoPintura {
  const char* pedido;
  // A plain function pointer, so the lambdas of the table can capture nothing and get the window
  // as an argument.
  void (*pede)(CWnd&);
  BOOL apagaSozinha;
  // The messages UpdateWindow must send, in order; an empty list means that nothing was waiting.
  std::vector<UINT> mensagens;
  bool fundoApagado;
};

// Asking for a repaint just records what is needed; UpdateWindow then sends WM_ERASEBKGND, if
// erasing was asked for, and WM_PAINT after it. The background counts as erased when the message
// was sent and the handler returned TRUE, so a FALSE handler gives the same two messages but a
// different final state.
TEST(PinturaTest, OFundoEApagadoAntesDaPinturaQuandoOPedidoOQuer)
{
  const CasoPintura casos[] = {
      {"Invalidate()", [](CWnd& j) { j.Invalidate(); }, TRUE, {WM_ERASEBKGND, WM_PAINT}, true},
      {"Invalidate(), handler leaves it", [](CWnd& j) { j.Invalidate(); }, FALSE, {WM_ERASEBKGND, WM_PAINT}, false},
      {"Invalidate(FALSE)", [](CWnd& j) { j.Invalidate(FALSE); }, TRUE, {WM_PAINT}, false},
      {"RedrawWindow erase", [](CWnd& j) { j.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE); }, TRUE,
       {WM_ERASEBKGND, WM_PAINT}, true},
      {"nothing asked", [](CWnd&) {}, TRUE, {}, false},
  };
  for (const CasoPintura& caso : casos) {
    // A new window for each case keeps a pending repaint or an erased background from passing to
    // the next.
    CJanelaComFundo janela;
    janela.m_apagaSozinha = caso.apagaSozinha;
    ASSERT_TRUE(janela.CreateEx(0, "#32770", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    caso.pede(janela);
    // Starts recording after the creation and the request, so the list holds what the two
    // UpdateWindow calls send and nothing from before.
    EspiaoMensagens espiao;
    janela.UpdateWindow();
    janela.UpdateWindow();  // nothing waits any more
    std::vector<UINT> mensagens;
    for (const EventoMensagem& e : espiao.Eventos()) mensagens.push_back(e.mensagem);
    EXPECT_EQ(mensagens, caso.mensagens) << caso.pedido;
    EXPECT_EQ(FundoApagado(janela.m_hWnd), caso.fundoApagado) << caso.pedido;
    janela.DestroyWindow();
  }
}

TEST_F(ControlesTest, AParteEditavelDoComboGuardaODigitadoEAvisaOPai)
{
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWN, 10)));
  for (const char* item : {"Banco", "Brasil", "bradesco"}) combo->AddString(item);
  combo->SetCurSel(1);
  // Empties the edit part, which the selection of item 1 had filled with "Brasil"; otherwise the
  // typed characters would be added to that text.
  combo->SetWindowText("");
  EspiaoMensagens espiao;
  // The text goes Bra, Br, Bra, Bras: six characters sent, one of them Backspace. The cast to
  // unsigned char keeps a character above 127 from being sign-extended in wParam.
  for (char c : std::string("Bra\bas")) combo->SendMessage(WM_CHAR, static_cast<unsigned char>(c));
  CString texto;
  combo->GetWindowText(texto);
  EXPECT_EQ(texto, "Bras") << "Backspace takes the last character";
  const std::vector<EventoMensagem> eventos = espiao.Eventos();
  const auto avisos = std::count_if(eventos.begin(), eventos.end(), [](const EventoMensagem& e) {
    // Takes the messages that went to the parent, whose id is 1, and reads the notification code
    // from the high word of wParam.
    return e.janela == 1 && e.mensagem == WM_COMMAND && HIWORD(static_cast<std::uintptr_t>(e.wParam)) == CBN_EDITCHANGE;
  });
  // One notice for each character sent, the Backspace included.
  EXPECT_EQ(avisos, 6);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "the typed text is no item";
  EXPECT_EQ(combo->FindString(-1, "BRAS"), 1);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "finding selects nothing";
  // Unlike FindString, SelectString selects the item and replaces the typed "Bras" with its whole
  // text.
  EXPECT_EQ(combo->SelectString(-1, texto), 1);
  combo->GetWindowText(texto);
  EXPECT_EQ(texto, "Brasil");
  CComboBox* lista = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWNLIST, 11)));
  lista->AddString("Banco");
  lista->SendMessage(WM_CHAR, 'x');
  lista->GetWindowText(texto);
  EXPECT_EQ(texto, "") << "a drop-down list has no edit part";
}

TEST(PerfilTest, ValoresBinariosGuardamOTamanhoExatoENomesSemCaixa)
{
  CWinApp aplicacao("Teste");
  // The bytes not listed are zero. Reading back a size of 44 shows that the trailing zeros are
  // kept and that a zero does not end the value.
  const BYTE janela[44] = {44, 0, 0, 0, 1};
  aplicacao.WriteProfileBinary("Previa", "Dialog", janela, sizeof janela);
  BYTE* lido = nullptr;
  UINT tamanho = 0;
  ASSERT_TRUE(aplicacao.GetProfileBinary("PREVIA", "dialog", &lido, &tamanho));
  // GetProfileBinary hands over a buffer that the caller must free with delete[]. The owner is
  // made before the next call, which sets lido to null and would otherwise lose the buffer.
  const std::unique_ptr<BYTE[]> dono(lido);
  EXPECT_EQ(tamanho, 44u);
  EXPECT_EQ(lido[4], 1);
  EXPECT_FALSE(aplicacao.GetProfileBinary("Previa", "ListCtrl", &lido, &tamanho));
  EXPECT_EQ(lido, nullptr);
  EXPECT_EQ(aplicacao.GetProfileInt("Previa", "Dialog", 7), 7u) << "a binary value is not an integer";
  aplicacao.WriteProfileInt("Preferencias", "Confirma_Alteracao", 0);
  // The stored 0 comes back and not the default 1: a zero is a value, not a missing entry.
  EXPECT_EQ(aplicacao.GetProfileInt("Preferencias", "Confirma_Alteracao", 1), 0u);
  // Nothing was written under this name, so the default is returned.
  EXPECT_EQ(aplicacao.GetProfileString("Duplicar", "Variacao", "0,00"), "0,00");
}

class CJanelaMenu : public CWnd {
public:
  UINT m_comando = 0;

protected:
  void OnSituacao(UINT id) { m_comando = id; }
  DECLARE_MESSAGE_MAP()
};

// The range goes beyond the two commands of the menu on purpose of the test: the window would
// accept 34780, so its refusal below comes from the menu.
BEGIN_MESSAGE_MAP(CJanelaMenu, CWnd)
  ON_COMMAND_RANGE(34774, 34780, OnSituacao)
END_MESSAGE_MAP()

TEST(MenuTest, OComandoEscolhidoChegaComoWmCommandAJanelaESoSeOMenuOOferece)
{
  static const TabelaRecursos tabela{
      "teste.dll", {}, {{1544, {{0, "GRID_CHEQUE_TERCEIRO", {{34774, "Em carteira", {}}, {34775, "Depositado", {}}}}}}}, {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  CJanelaMenu janela;
  ASSERT_TRUE(janela.CreateEx(0, "#32770", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(1544));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 2u);
  // The choice is set before the menu opens, because TrackPopupMenu returns when the user has
  // already chosen. 0 stands for closing the menu without a choice.
  usuario.EscolheMenu(0);
  EXPECT_FALSE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &janela)) << "the user dismissed the menu";
  usuario.EscolheMenu(34775);
  // Without TPM_RETURNCMD the result says just whether something was chosen; the command itself
  // goes to the window as WM_COMMAND and ends up in m_comando.
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &janela));
  EXPECT_EQ(janela.m_comando, 34775u);
  usuario.EscolheMenu(34780);
  // With TPM_RETURNCMD the result is the id of the command, and 0 when there is none.
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &janela), 0) << "a command the menu does not offer";
}

TEST(MenuTest, ModifyMenuMudaOTextoEOComandoSoNaCopiaCarregada)
{
  static const TabelaRecursos tabela{
      "teste.dll",
      {},
      {{1521, {{0, "POP_SALDOS", {{34771, "  Marcar", {}}, {34773, "  Marcar Todos", {}}, {34772, "  Calcula Saldos", {}}}}}}},
      {},
      {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(1521));
  CMenu* popup = menu.GetSubMenu(0);
  EXPECT_TRUE(popup->ModifyMenu(0, MF_BYPOSITION | MF_STRING, 34771, "Desmarcar"));
  // With MF_BYCOMMAND the first argument is the id of the item to change, with MF_BYPOSITION its
  // place from 0. The third argument is the id the item has afterwards, here the same as before.
  EXPECT_TRUE(popup->ModifyMenu(34773, MF_BYCOMMAND | MF_STRING, 34773, "Desmarcar Todos"));
  // The popup has places 0 to 2, so place 5 is refused and nothing is added.
  EXPECT_FALSE(popup->ModifyMenu(5, MF_BYPOSITION, 1, "x"));
  usuario.EscolheMenu(34772);
  // The id is returned to the caller, so no owner window is needed to receive it.
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 120, 80, nullptr), 34772);
  EXPECT_EQ(UltimoMenuMostrado().ponto, CPoint(120, 80));
  EXPECT_EQ(UltimoMenuMostrado().textos, (std::vector<CString>{"Desmarcar", "Desmarcar Todos", "  Calcula Saldos"}));
  // Loads the same resource a second time while the changed menu still exists; its texts must be
  // those of the table.
  CMenu outro;
  ASSERT_TRUE(outro.LoadMenu(1521));
  CString texto;
  outro.GetSubMenu(0)->GetMenuString(0, texto, MF_BYPOSITION);
  EXPECT_EQ(texto, "  Marcar") << "the resource itself is unchanged";
}

TEST(PaginaTest, UmaPaginaSemModalFicaDentroDaJanelaEComOsSeusControles)
{
  // The template has WS_CHILD and lacks WS_VISIBLE, so Create makes a page inside its parent that
  // stays hidden until ShowWindow.
  static const TabelaRecursos tabela{"teste.dll",
                                     {ModeloDialogo{1519, "", 0, 0, 100, 40, WS_CHILD, 0, "MS Shell Dlg", 8,
                                                    {{2094, "Edit", "", 5, 5, 40, 12, WS_VISIBLE | WS_TABSTOP}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  CWnd principal;
  ASSERT_TRUE(principal.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1517));
  // Declared after its parent, so it is destroyed before it.
  CDialog pagina;
  ASSERT_TRUE(pagina.Create(1519, &principal));
  EXPECT_EQ(pagina.GetParent(), &principal);
  EXPECT_NE(pagina.GetDlgItem(2094), nullptr);
  EXPECT_FALSE(pagina.IsWindowVisible());
  pagina.ShowWindow(SW_SHOW);
  EXPECT_TRUE(pagina.IsWindowVisible());
  // The edit is the sole control with WS_TABSTOP on the page, and it has the focus once the page
  // is shown.
  EXPECT_EQ(CWnd::GetFocus(), pagina.GetDlgItem(2094));
}

class CDlgUnidades : public CDialog {
public:
  CDlgUnidades() : CDialog(1519) {}
  // The index of "Meses" in the template's list, which the script expects to see when the dialog
  // opens.
  int m_unidade = 3;

protected:
  // Runs in both directions: it selects item m_unidade when the dialog opens and reads the
  // selection back on OK. The first needs the items to be in the combo already, or index 3 would
  // select nothing.
  void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, 2096, m_unidade); }
};

TEST(ModeloTest, OsItensDoComboNoModeloChegamAntesDaTrocaDeDados)
{
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{1519, "Duplicar", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{2096, "ComboBox", "", 5, 5, 60, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, {"Dias", "Semanas", "Quinzenas", "Meses", "Anos"}}}}},
      {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // The steps are recorded before DoModal, which does not return until the dialog closes. Reading
  // "Meses" proves that the items came before the data exchange; item 4 is "Anos", and Enter
  // closes with IDOK, so the exchange brings 4 back.
  usuario.AoAbrir(1519)
      .Executa([](CWnd& d) {
        CString texto;
        d.GetDlgItemText(2096, texto);
        EXPECT_EQ(texto, "Meses");
      })
      .Escolhe(2096, 4)
      .Tecla(VK_RETURN);
  CDlgUnidades dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_unidade, 4);
}

}  // namespace

namespace {

class CDlgAnotacoes : public CDialog {
public:
  // Both templates of the test give their edit the id 2346, so one class serves them and the
  // template id is the argument.
  explicit CDlgAnotacoes(UINT id) : CDialog(id) {}
  CString m_anotacoes;

protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 2346, m_anotacoes); }
};

TEST(EditMultilinhaTest, EnterViraNovaLinhaSoQuandoOEditOQuer)
{
  // The styles the two edits share. ES_WANTRETURN is the one difference between them, so a
  // different outcome can come from nothing else in the edit.
  constexpr DWORD comum = WS_VISIBLE | WS_TABSTOP | ES_MULTILINE;
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{1536, "Ocorrências", 0, 0, 200, 80, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{2346, "Edit", "", 5, 5, 150, 40, comum | ES_WANTRETURN},
                      {IDOK, "Button", "OK", 140, 60, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}},
       ModeloDialogo{1522, "Autorização", 0, 0, 200, 80, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{2346, "Edit", "", 5, 5, 150, 40, comum},
                      {IDOK, "Button", "OK", 140, 60, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}}},
      {},
      {},
      {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // Each Enter in this edit adds "\\r\\n", so the two at the end leave an empty line in the text.
  // Since Enter no longer reaches the default button, the script has to click OK.
  usuario.AoAbrir(1536).Digita("Linha 1").Tecla(VK_RETURN).Digita("Linha 2").Tecla(VK_RETURN).Tecla(VK_RETURN).Clica(IDOK);
  CDlgAnotacoes anotacoes(1536);
  EXPECT_EQ(anotacoes.DoModal(), IDOK);
  EXPECT_EQ(anotacoes.m_anotacoes, "Linha 1\r\nLinha 2\r\n\r\n");
  usuario.AoAbrir(1522).Digita("Texto").Tecla(VK_RETURN);
  CDlgAnotacoes autorizacao(1522);
  EXPECT_EQ(autorizacao.DoModal(), IDOK) << "without ES_WANTRETURN, Enter presses the default button";
  EXPECT_EQ(autorizacao.m_anotacoes, "Texto");
  // A step that fails in the script is collected there and must be asked for; the results of
  // DoModal alone would not show it.
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

}  // namespace

namespace {

constexpr UINT IDD_SALDOS = 1512;
constexpr UINT ID_CONTAS = 2072;
constexpr UINT ID_POP_MARCAR = 34771;

// The marks of a list of accounts, changed from a popup menu at the cursor.
class CDlgMarcas : public CDialog {
public:
  CDlgMarcas() : CDialog(IDD_SALDOS) {}
  // Has no window until OnInitDialog attaches it. It is public so that the script can read the
  // images while the dialog is open.
  CListCtrl m_contas;

  // The base runs first, and the list is attached to m_contas before any column or row is added
  // through it. The three rows start with image 0, which the handlers below treat as marked.
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    m_contas.SubclassDlgItem(ID_CONTAS, this);
    m_contas.InsertColumn(0, "", LVCFMT_LEFT, 15);
    for (int i = 0; i < 3; ++i) m_contas.InsertItem(i, "", 0);
    return TRUE;
  }

protected:
  // Relies on the list having set the selection mark before it notifies the parent. The menu is
  // loaded anew for each click, so the changed text never carries over to the next one.
  void OnRclickContas(NMHDR*, LRESULT*)
  {
    const int linha = m_contas.GetSelectionMark();
    // No row has been marked yet, so there is nothing the command could act on and no menu is
    // shown.
    if (linha < 0) return;
    CMenu menu;
    menu.LoadMenu(1521);
    CMenu* popup = menu.GetSubMenu(0);
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = linha;
    m_contas.GetItem(&item);
    // The text changes with the state of the row but the id stays ID_POP_MARCAR, so one handler
    // serves both texts.
    popup->ModifyMenu(0, MF_BYPOSITION | MF_STRING, ID_POP_MARCAR, item.iImage == 0 ? "Desmarcar" : "Marcar");
    CPoint ponto;
    GetCursorPos(&ponto);
    // The cursor position is already in screen coordinates, as the menu wants it. Without
    // TPM_RETURNCMD the choice comes back to this dialog as a command and reaches OnMarcar.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ponto.x, ponto.y, this);
  }
  // The command carries no row, so the handler reads the selection mark again; it still names the
  // row the menu was opened for. The image is then toggled: 0 becomes 0xFF, and another value
  // becomes 0.
  void OnMarcar()
  {
    const int linha = m_contas.GetSelectionMark();
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = linha;
    m_contas.GetItem(&item);
    m_contas.SetItem(linha, 0, LVIF_IMAGE, nullptr, item.iImage == 0 ? 0xFF : 0, 0, 0, 0);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgMarcas, CDialog)
  ON_NOTIFY(NM_RCLICK, ID_CONTAS, OnRclickContas)
  ON_COMMAND(ID_POP_MARCAR, OnMarcar)
END_MESSAGE_MAP()

TEST(MenuTest, CliqueDireitoNaListaAbreOMenuNoCursorEOComandoMudaALinhaClicada)
{
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{IDD_SALDOS, "Saldo de Contas Bancárias", 10, 10, 200, 100, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_CONTAS, "SysListView32", "", 7, 7, 180, 80, WS_VISIBLE | WS_TABSTOP | LVS_REPORT}}}},
      {{1521, {{0, "POP_SALDOS", {{ID_POP_MARCAR, "  Marcar", {}}, {34773, "  Marcar Todos", {}}}}}}},
      {},
      {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // y = 1 + 20 + 16 + 3 = 40, inside row 1, which covers 37 to 52.
  const CPoint naLinha1(20, 1 + ALTURA_CABECALHO_LISTA + ALTURA_ITEM_LISTA + 3);
  CPoint esperado;
  CDlgMarcas dlg;
  // Must come before the click of the script, since the menu opens and is answered during that
  // click.
  usuario.EscolheMenu(ID_POP_MARCAR);
  usuario.AoAbrir(IDD_SALDOS)
      .CliqueDireito(ID_CONTAS, naLinha1)
      .Executa([&](CWnd& d) {
        // Converted here because the list has a window just while the dialog is open; the value is
        // compared after DoModal has returned.
        esperado = naLinha1;
        d.GetDlgItem(ID_CONTAS)->ClientToScreen(&esperado);
        // By now the command has run: row 1 went from 0 to 0xFF and its neighbours kept 0.
        for (const auto& [linha, imagem] : {std::pair{0, 0}, {1, 0xFF}, {2, 0}}) {
          LVITEM item;
          item.mask = LVIF_IMAGE;
          item.iItem = linha;
          ASSERT_TRUE(dlg.m_contas.GetItem(&item));
          EXPECT_EQ(item.iImage, imagem) << linha;
        }
      })
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
  EXPECT_EQ(UltimoMenuMostrado().ponto, esperado) << "the menu opens where the mouse is";
  // The text was chosen before the command ran, so it shows the state the row had at the click.
  EXPECT_EQ(UltimoMenuMostrado().textos.front(), "Desmarcar") << "the clicked row was marked";
}

}  // namespace
