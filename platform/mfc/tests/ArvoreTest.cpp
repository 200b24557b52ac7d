// The tree view: where items go, how the tree is walked, and what the
// parent hears when the selection or the expansion changes.
#include <gtest/gtest.h>

#include <vector>

#include "mfc/CTreeCtrl.h"

namespace {

// The tree notifications the parent received, in order.
class CJanelaDaArvore : public CWnd {
public:
  struct Recebida {
    UINT codigo;
    UINT acao;
    HTREEITEM antigo;
    HTREEITEM novo;
  };
  std::vector<Recebida> m_recebidas;
  // While true, TVN_SELCHANGING is answered with TRUE, which vetoes the change; the other
  // notifications still get FALSE.
  bool m_recusa = false;

protected:
  // Serves the three tree notifications, which all carry an NMTREEVIEW with the NMHDR as its first
  // member; that makes the cast valid. The fields are copied because the structure belongs to the
  // sender.
  void OnArvore(UINT, NMHDR* nm, LRESULT* resultado)
  {
    const NMTREEVIEW* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    m_recebidas.push_back({nm->code, tv->action, tv->itemOld.hItem, tv->itemNew.hItem});
    *resultado = m_recusa && nm->code == TVN_SELCHANGING ? TRUE : FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

// 2065 is the control id given to the tree in SetUp; with different numbers no notification would
// arrive. The range form covers a single id here.
BEGIN_MESSAGE_MAP(CJanelaDaArvore, CWnd)
  ON_NOTIFY_RANGE(TVN_SELCHANGING, 2065, 2065, OnArvore)
  ON_NOTIFY_RANGE(TVN_SELCHANGED, 2065, 2065, OnArvore)
  ON_NOTIFY_RANGE(TVN_ITEMEXPANDED, 2065, 2065, OnArvore)
END_MESSAGE_MAP()

class ArvoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_pai.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
    const HWND janela = CriaJanela("SysTreeView32", "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES,
                                   CRect(10, 10, 210, 150), m_pai.m_hWnd, 2065);
    // The cast relies on FromHandle giving a CTreeCtrl for a SysTreeView32 window. The assertion
    // below checks only for null, not the type.
    m_arvore = static_cast<CTreeCtrl*>(CWnd::FromHandle(janela));
    ASSERT_NE(m_arvore, nullptr);
  }
  // Texts of the direct children, in sibling order. TVI_ROOT is a marker and not an item, so the
  // top level starts from GetRootItem; an item without children gives an empty list.
  std::vector<CString> Filhos(HTREEITEM pai) const
  {
    std::vector<CString> textos;
    for (HTREEITEM i = pai == TVI_ROOT ? m_arvore->GetRootItem() : m_arvore->GetChildItem(pai); i != nullptr;
         i = m_arvore->GetNextSiblingItem(i))
      textos.push_back(m_arvore->GetItemText(i));
    return textos;
  }
  CJanelaDaArvore m_pai;
  CTreeCtrl* m_arvore = nullptr;
};

TEST_F(ArvoreTest, ItensEntramSobOPaiNoLugarPedido)
{
  const HTREEITEM raiz = m_arvore->InsertItem("Itens");
  const HTREEITEM b = m_arvore->InsertItem("B", raiz);
  m_arvore->InsertItem("D", raiz, TVI_LAST);
  m_arvore->InsertItem("A", raiz, TVI_FIRST);
  m_arvore->InsertItem("C", raiz, b);
  // The children stand as A, B, C, D by now. Sorting ignores case, so "ba" lands between B and C;
  // by byte value it would come after D.
  m_arvore->InsertItem("ba", raiz, TVI_SORT);
  EXPECT_EQ(Filhos(raiz), (std::vector<CString>{"A", "B", "ba", "C", "D"}));
  EXPECT_EQ(Filhos(TVI_ROOT), std::vector<CString>{"Itens"});
  EXPECT_EQ(m_arvore->GetParentItem(b), raiz);
  EXPECT_EQ(m_arvore->GetParentItem(raiz), nullptr);
  EXPECT_EQ(m_arvore->GetPrevSiblingItem(b), m_arvore->GetChildItem(raiz));
  // The root item and its five children.
  EXPECT_EQ(m_arvore->GetCount(), 6u);
  EXPECT_EQ(m_arvore->InsertItem("x", reinterpret_cast<HTREEITEM>(0x999)), nullptr) << "a parent that is no item";

  // The mask tells which arguments count: text, both images and the data value 42. The two zeros
  // are the state and its mask. This seventh item goes under B.
  const HTREEITEM dados = m_arvore->InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, "1.03  JKL", 2, 3, 0, 0, 42, b, TVI_LAST);
  EXPECT_EQ(m_arvore->GetItemData(dados), 42u);
  int imagem = 0;
  int selecionada = 0;
  ASSERT_TRUE(m_arvore->GetItemImage(dados, imagem, selecionada));
  EXPECT_EQ(imagem, 2);
  EXPECT_EQ(selecionada, 3);
  EXPECT_EQ(m_arvore->GetNextVisibleItem(raiz), nullptr) << "nothing is shown under a collapsed item";
  m_arvore->Expand(raiz, TVE_EXPAND);
  EXPECT_EQ(m_arvore->GetNextVisibleItem(raiz), m_arvore->GetChildItem(raiz));
  EXPECT_TRUE(m_arvore->GetItemState(raiz, TVIS_EXPANDED));

  // B takes its child along, so 7 items become 5. The child's handle no longer names an item, and
  // its text reads empty.
  EXPECT_TRUE(m_arvore->DeleteItem(b));
  EXPECT_EQ(Filhos(raiz), (std::vector<CString>{"A", "ba", "C", "D"}));
  EXPECT_EQ(m_arvore->GetCount(), 5u) << "the item goes with everything under it";
  EXPECT_EQ(m_arvore->GetItemText(dados), "");
}

TEST_F(ArvoreTest, SelecionarAvisaOPaiQuePodeRecusar)
{
  const HTREEITEM raiz = m_arvore->InsertItem("Itens");
  const HTREEITEM a = m_arvore->InsertItem("A", raiz);
  const HTREEITEM b = m_arvore->InsertItem("B", raiz);
  // Selecting from code leaves the collapsed parent collapsed, so just two notifications arrive:
  // the question, then the news.
  ASSERT_TRUE(m_arvore->SelectItem(a));
  ASSERT_EQ(m_pai.m_recebidas.size(), 2u);
  EXPECT_EQ(m_pai.m_recebidas[0].codigo, TVN_SELCHANGING);
  EXPECT_EQ(m_pai.m_recebidas[1].codigo, TVN_SELCHANGED);
  EXPECT_EQ(m_pai.m_recebidas[1].antigo, nullptr);
  EXPECT_EQ(m_pai.m_recebidas[1].novo, a);
  EXPECT_EQ(m_pai.m_recebidas[1].acao, TVC_UNKNOWN);
  m_pai.m_recusa = true;
  // After a refusal no TVN_SELCHANGED follows, so the question stays the last one received.
  EXPECT_FALSE(m_arvore->SelectItem(b));
  EXPECT_EQ(m_arvore->GetSelectedItem(), a);
  EXPECT_EQ(m_pai.m_recebidas.back().codigo, TVN_SELCHANGING);
  m_pai.m_recusa = false;
  m_pai.m_recebidas.clear();
  // The user picks rows as shown: the children count only once expanded.
  m_arvore->SendMessage(WM_ESCOLHA_USUARIO, 2);
  EXPECT_EQ(m_arvore->GetSelectedItem(), a) << "row 2 is not shown yet";
  m_arvore->Expand(raiz, TVE_EXPAND);
  // Rows count from zero over what is shown: the root is 0, A is 1 and B is 2.
  m_arvore->SendMessage(WM_ESCOLHA_USUARIO, 2);
  EXPECT_EQ(m_arvore->GetSelectedItem(), b);
  EXPECT_EQ(m_pai.m_recebidas.back().codigo, TVN_SELCHANGED);
  EXPECT_EQ(m_pai.m_recebidas.back().acao, TVC_BYMOUSE);
  EXPECT_EQ(m_pai.m_recebidas.back().antigo, a);
  // One row up from B is A. The action code tells the parent whether code, mouse or keyboard made
  // the change.
  m_arvore->SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(m_arvore->GetSelectedItem(), a);
  EXPECT_EQ(m_pai.m_recebidas.back().acao, TVC_BYKEYBOARD);
  // Collapsing hides the selected child: the selection moves to the parent.
  m_arvore->Expand(raiz, TVE_TOGGLE);
  // The toggle collapses because the item was expanded above.
  EXPECT_EQ(m_arvore->GetSelectedItem(), raiz);
  EXPECT_FALSE(m_arvore->GetItemState(raiz, TVIS_EXPANDED));
  // Deleting the selected item leaves nothing selected, and the parent hears of it.
  m_arvore->DeleteAllItems();
  EXPECT_EQ(m_arvore->GetSelectedItem(), nullptr);
  EXPECT_EQ(m_pai.m_recebidas.back().codigo, TVN_SELCHANGED);
  EXPECT_EQ(m_pai.m_recebidas.back().novo, nullptr);
}

}  // namespace
