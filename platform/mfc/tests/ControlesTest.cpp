// The standard controls as the dialogs use them, the application profile
// and popup menus.
#include <gtest/gtest.h>

#include <memory>

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/CWinThread.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// A bare window with controls made by hand.
class ControlesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "Janela", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 1)); }
  HWND Cria(const char* classe, DWORD estilo, UINT id)
  {
    return CriaJanela(classe, "", estilo | WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), m_janela.m_hWnd, id);
  }
  CWnd m_janela;
};

struct CasoSelectString {
  int inicio;
  const char* texto;
  int esperado;
};

TEST_F(ControlesTest, SelectStringProcuraDepoisDoInicioDandoAVoltaSemCaixa)
{
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWNLIST, 10)));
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
    if (caso.esperado != CB_ERR) {
      CString texto;
      combo->GetWindowText(texto);
      CString item;
      combo->GetLBText(caso.esperado, item);
      EXPECT_EQ(texto, item);
    }
  }
}

TEST_F(ControlesTest, ComboOrdenadoInsereNaOrdemSemCaixaEApagarMantemASelecao)
{
  CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(Cria("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 10)));
  combo->AddString("meses");
  combo->AddString("Dias");
  EXPECT_EQ(combo->AddString("Anos"), 0);
  combo->SetCurSel(2);
  combo->DeleteString(0);
  EXPECT_EQ(combo->GetCurSel(), 1);
  CString texto;
  combo->GetLBText(1, texto);
  EXPECT_EQ(texto, "meses");
  EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
}

TEST_F(ControlesTest, RadiosAutomaticosDesmarcamOsOutrosDoGrupo)
{
  const HWND a = Cria("Button", BS_AUTORADIOBUTTON | WS_GROUP, 20);
  const HWND b = Cria("Button", BS_AUTORADIOBUTTON, 21);
  const HWND c = Cria("Button", BS_AUTORADIOBUTTON, 22);
  const HWND outroGrupo = Cria("Button", BS_AUTORADIOBUTTON | WS_GROUP, 23);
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
  const int ordem[] = {2, 0, 1};
  EXPECT_TRUE(lista->SetColumnOrderArray(3, ordem));
  const int invalida[] = {0, 0, 1};
  EXPECT_FALSE(lista->SetColumnOrderArray(3, invalida));
  int lida[3] = {};
  EXPECT_TRUE(lista->GetColumnOrderArray(lida, 3));
  EXPECT_EQ(std::vector<int>(lida, lida + 3), std::vector<int>(ordem, ordem + 3));
  EXPECT_FALSE(lista->GetColumnOrderArray(lida, 2)) << "a count that differs is refused";
  lista->InsertItem(0, "segundo");
  lista->InsertItem(0, "primeiro");
  lista->SetItemText(1, 2, "c2");
  EXPECT_EQ(lista->GetItemText(1, 2), "c2");
  EXPECT_EQ(lista->GetItemText(0, 0), "primeiro");
  lista->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(lista->GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(lista->GetSelectedCount(), 1);
}

TEST(PerfilTest, ValoresBinariosGuardamOTamanhoExatoENomesSemCaixa)
{
  CWinApp aplicacao("Teste");
  const BYTE janela[44] = {44, 0, 0, 0, 1};
  aplicacao.WriteProfileBinary("Previa", "Dialog", janela, sizeof janela);
  BYTE* lido = nullptr;
  UINT tamanho = 0;
  ASSERT_TRUE(aplicacao.GetProfileBinary("PREVIA", "dialog", &lido, &tamanho));
  const std::unique_ptr<BYTE[]> dono(lido);
  EXPECT_EQ(tamanho, 44u);
  EXPECT_EQ(lido[4], 1);
  EXPECT_FALSE(aplicacao.GetProfileBinary("Previa", "ListCtrl", &lido, &tamanho));
  EXPECT_EQ(lido, nullptr);
  EXPECT_EQ(aplicacao.GetProfileInt("Previa", "Dialog", 7), 7u) << "a binary value is not an integer";
  aplicacao.WriteProfileInt("Preferencias", "Confirma_Alteracao", 0);
  EXPECT_EQ(aplicacao.GetProfileInt("Preferencias", "Confirma_Alteracao", 1), 0u);
  EXPECT_EQ(aplicacao.GetProfileString("Duplicar", "Variacao", "0,00"), "0,00");
}

class CJanelaMenu : public CWnd {
public:
  UINT m_comando = 0;

protected:
  void OnSituacao(UINT id) { m_comando = id; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CJanelaMenu, CWnd)
  ON_COMMAND_RANGE(34774, 34780, OnSituacao)
END_MESSAGE_MAP()

TEST(MenuTest, OComandoEscolhidoChegaComoWmCommandAJanela)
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
  usuario.EscolheMenu(0);
  EXPECT_FALSE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &janela)) << "the user dismissed the menu";
  usuario.EscolheMenu(34775);
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &janela));
  EXPECT_EQ(janela.m_comando, 34775u);
}

TEST(PaginaTest, UmaPaginaSemModalFicaDentroDaJanelaEComOsSeusControles)
{
  static const TabelaRecursos tabela{"teste.dll",
                                     {ModeloDialogo{1519, "", 0, 0, 100, 40, WS_CHILD, 0, "MS Shell Dlg", 8,
                                                    {{2094, "Edit", "", 5, 5, 40, 12, WS_VISIBLE | WS_TABSTOP}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  CWnd principal;
  ASSERT_TRUE(principal.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1517));
  CDialog pagina;
  ASSERT_TRUE(pagina.Create(1519, &principal));
  EXPECT_EQ(pagina.GetParent(), &principal);
  EXPECT_NE(pagina.GetDlgItem(2094), nullptr);
  EXPECT_FALSE(pagina.IsWindowVisible());
  pagina.ShowWindow(SW_SHOW);
  EXPECT_TRUE(pagina.IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), pagina.GetDlgItem(2094));
}

class CDlgUnidades : public CDialog {
public:
  CDlgUnidades() : CDialog(1519) {}
  int m_unidade = 3;

protected:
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
