// Pictures of the test dialog in two states, of a property sheet with a
// tree and a tooltip shown, and of icons, list images and a multi-line
// edit, each looked at before its dialog closes, against the golden
// pictures kept in tests/golden (ConfereRetrato.h).
// Golden pictures are regenerated only by the explicit command
// `cmake --build <build> --target regenera_retratos`.
#include <gtest/gtest.h>

#include "ConfereRetrato.h"
#include "DialogoTeste.h"
#include "mfc/CButton.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/Icones.h"
#include "mfc/Retrato.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/Clock.h"

namespace teste {
namespace {

// Opens dialogs and a property sheet under a scripted user and compares each window with a stored
// picture at chosen steps of the script, while it is still open; two further tests check single
// pixels and the text drawn in a button without a stored picture. This helper fixes the folder and
// forwards to the global function of the same name, whose leading "::" is needed because the local
// name hides it. The resource table supplies the templates and the bitmaps drawn in code, and the
// page and dialog classes fill their controls in OnInitDialog, so the contents are in place before
// a script step takes a picture. Scripts are queued before DoModal, which blocks until they close
// the window.
void ConfereRetrato(const std::string& nome, HWND janela) { ::ConfereRetrato(PASTA_GOLDEN, nome, janela); }

TEST(RetratoTest, ODialogoDeTesteAoAbrirEPreenchidoAntesDoOk)
{
  RecursosDoModulo recursos(RecursosDeTeste());
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  RoteiroUsuario usuario;
  CDlgTeste dlg;
  usuario.AoAbrir(IDD_TESTE)
      .Executa([](CWnd& d) { ConfereRetrato("dialogo_teste_inicial", d.m_hWnd); })
      .Digita("José da Conceição")
      .Tecla(VK_TAB)
      .Digita("42")
      .Escolhe(ID_TIPO, 1)
      .Escolhe(ID_LISTA, 1)
      .Clica(ID_MARCA)
      .Espera(300)
      .Clica(ID_DETALHES)
      .Executa([](CWnd& d) { ConfereRetrato("dialogo_teste_preenchido", d.m_hWnd); })
      .Clica(IDOK);
  // A script for another dialog, queued up front as well, which leaves it with Escape.
  usuario.AoAbrir(IDD_INTERNO).Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

TEST(RetratoTest, UmaImagemEhCopiadaPixelAPixelNaTelaDePixels)
{
  // The strip is 4 pixels wide and 1 high, so the source rectangle used below covers its third and
  // fourth pixels.
  ModeloBitmap faixa{1, 4, 1, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3)}};
  TelaPixels tela(8, 2);
  tela.PreencheRetangulo(CRect(0, 0, 8, 2), RGB(255, 255, 255));
  tela.Imagem(CRect(0, 0, 4, 2), faixa, CRect(2, 0, 4, 1));  // the last two pixels, doubled
  // Two source pixels are stretched over 4 by 2, so each fills a 2 by 2 block: the blue one
  // columns 0 and 1, the next columns 2 and 3. Column 4 is outside the target and keeps the white
  // fill.
  EXPECT_EQ(tela.Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(tela.Pixel(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(tela.Pixel(2, 0), RGB(1, 2, 3));
  EXPECT_EQ(tela.Pixel(4, 0), RGB(255, 255, 255));
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

constexpr UINT IDD_ARVORE = 2054;
constexpr UINT IDD_CONTROLES = 9101;
constexpr UINT ID_MARCAS = 1520;
constexpr UINT ID_LOGOTIPO = 1565;

// A 2-image strip of 15 × 16: a tick on white, and white.
ModeloBitmap Marcas()
{
  // Pixels are stored row by row, so (x, y) is at y * 30 + x. The second image, columns 15 to 29,
  // is never drawn on and stays white.
  ModeloBitmap marcas{ID_MARCAS, 30, 16, std::vector<COLORREF>(30 * 16, RGB(255, 255, 255))};
  for (int x = 3; x < 12; ++x) {
    // The short stroke goes down, y = 8, 9, 10 for x = 3 to 5; the long one goes up from y = 11 at
    // x = 6 to y = 6 at x = 11.
    const int y = x < 6 ? 8 + (x - 3) : 11 - (x - 6);
    marcas.pixels[static_cast<std::size_t>(y * 30 + x)] = RGB(0, 128, 0);
    // Repeats the stroke one row lower, making it two pixels thick. The lowest row reached is 12,
    // inside the 16 available.
    marcas.pixels[static_cast<std::size_t>((y + 1) * 30 + x)] = RGB(0, 128, 0);
  }
  return marcas;
}

// A 12 × 12 picture of four coloured squares.
ModeloBitmap Logotipo()
{
  ModeloBitmap logotipo{ID_LOGOTIPO, 12, 12, {}};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      logotipo.pixels.push_back(y < 6 ? (x < 6 ? RGB(200, 0, 0) : RGB(0, 150, 0)) : (x < 6 ? RGB(0, 0, 200) : RGB(230, 180, 0)));
  return logotipo;
}

const TabelaRecursos& RecursosDasFiguras()
{
  constexpr DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD marca = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // The radio buttons form one group started by WS_GROUP on 2056, the only one of them given a tab
  // stop here. The text "1565" of the SS_BITMAP control is the number of ID_LOGOTIPO, so the two
  // must change together.
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{IDD_ARVORE, "Árvore", 0, 0, 230, 120, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{2055, "Static", "Opções de visualização da pasta Cedente:", 7, 5, 200, 8, WS_VISIBLE},
                      {0, "Button", "Ordenação", 7, 16, 95, 62, WS_VISIBLE | BS_GROUPBOX},
                      {2056, "Button", "Código", 13, 27, 80, 10, radio | WS_GROUP | WS_TABSTOP},
                      {2057, "Button", "Classificação", 13, 39, 80, 10, radio},
                      {2058, "Button", "Cedente", 13, 51, 80, 10, radio},
                      {2059, "Button", "Nenhuma", 13, 63, 80, 10, radio},
                      {0, "Button", "Visualização", 7, 80, 95, 38, WS_VISIBLE | BS_GROUPBOX},
                      {2062, "Button", "Código", 13, 90, 80, 10, marca},
                      {2064, "Button", "Cedente", 13, 102, 80, 10, marca},
                      {2065, "SysTreeView32", "", 110, 20, 112, 70,
                       WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS},
                      {2066, "Static", "", 200, 94, 21, 20, WS_VISIBLE | SS_ICON}}},
       ModeloDialogo{IDD_CONTROLES, "Saldo de Contas Bancárias", 0, 0, 250, 140, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "MS Shell Dlg", 8,
                     {{2071, "Static", "", 7, 7, 21, 20, WS_VISIBLE | SS_ICON},
                      {2210, "Static", "Não foi possível gravar o arquivo.", 35, 9, 150, 8, WS_VISIBLE},
                      {2000, "Static", "1565", 220, 7, 12, 12, WS_VISIBLE | SS_BITMAP},
                      {2072, "SysListView32", "", 7, 30, 236, 55, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
                      {2346, "Edit", "", 7, 90, 170, 40, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN},
                      {IDOK, "Button", "OK", 193, 116, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}}},
      {},
      {Marcas(), Logotipo()},
      {}};
  return tabela;
}

class CPaginaArvore : public CPropertyPage {
public:
  CPaginaArvore() : CPropertyPage(IDD_ARVORE) {}
  CToolTipCtrl m_dicas;

  BOOL OnInitDialog() override
  {
    // Comes first, because the page's controls are fetched and filled right after it.
    CPropertyPage::OnInitDialog();
    // Checks 2058 and clears the others in the range 2056 to 2059.
    CheckRadioButton(2056, 2059, 2058);
    CheckDlgButton(2064, BST_CHECKED);
    static_cast<CStatic*>(GetDlgItem(2066))->SetIcon(LoadIcon(nullptr, IDI_ASTERISK));
    CTreeCtrl* arvore = static_cast<CTreeCtrl*>(GetDlgItem(2065));
    const HTREEITEM raiz = arvore->InsertItem("Itens");
    for (const char* nome : {"ABC", "DEF", "GHI", "JKL"}) arvore->InsertItem(nome, raiz);
    // Kept apart from the loop because its handle is needed as the parent of "Filial 1". Only the
    // root is expanded, so that child stays folded away.
    const HTREEITEM ultimo = arvore->InsertItem("MNO", raiz);
    arvore->InsertItem("Filial 1", ultimo);
    arvore->Expand(raiz, TVE_EXPAND);
    // The first child is "ABC", so its next sibling "DEF" becomes the selected item in the
    // picture.
    arvore->SelectItem(arvore->GetNextSiblingItem(arvore->GetChildItem(raiz)));
    // The tooltip window has to exist before a tool can be added to it.
    m_dicas.Create(this);
    m_dicas.AddTool(GetDlgItem(2062), "Mostra o código na árvore");
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override
  {
    // The tooltip learns of mouse movement only through the messages relayed here, so this must
    // happen before the base class may consume them.
    m_dicas.RelayEvent(msg);
    return CPropertyPage::PreTranslateMessage(msg);
  }
};

class CPaginaVazia : public CPropertyPage {
public:
  // Shares the tree page's template. The sheet opens on index 1, so of this page only the tab,
  // with its own title, appears in the picture.
  CPaginaVazia() : CPropertyPage(IDD_ARVORE) {}
};

TEST(RetratoTest, AFolhaComAbasArvoreEDicaMostrada)
{
  RecursosDoModulo recursos(RecursosDasFiguras());
  RoteiroUsuario usuario;
  CPaginaVazia baixa;
  baixa.m_psp.dwFlags |= PSP_USETITLE;
  baixa.m_psp.pszTitle = "Baixa";
  CPaginaArvore arvore;
  CPropertySheet folha("Preferências", nullptr, 1);
  folha.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  folha.AddPage(&baixa);
  folha.AddPage(&arvore);
  // The mouse move is posted, not sent, so that it passes through the message loop and
  // PreTranslateMessage, where it is relayed to the tooltip. The text is checked in a separate,
  // later step, after the loop has had its turn.
  usuario.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd&) { PostMessage(arvore.GetDlgItem(2062)->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4)); })
      .Executa([&](CWnd& d) {
        EXPECT_EQ(arvore.m_dicas.TextoMostrado(), "Mostra o código na árvore");
        ConfereRetrato("folha_preferencias_arvore", d.m_hWnd);
      })
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(folha.DoModal(), IDCANCEL);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

class CDlgImagens : public CDialog {
public:
  CDlgImagens() : CDialog(IDD_CONTROLES) {}
  // A member, so that the images last as long as the dialog object whose list draws them.
  CImageList m_marcas;

  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    // FALSE sets the small icon, the one used in the caption.
    SetIcon(LoadIcon(nullptr, IDI_QUESTION), FALSE);
    static_cast<CStatic*>(GetDlgItem(2071))->SetIcon(LoadIcon(nullptr, IDI_EXCLAMATION));
    // Cuts the 30-pixel strip into images 15 wide, which gives two, and treats white as the
    // transparent colour, so only the green tick of the first is visible.
    m_marcas.Create(ID_MARCAS, 15, 1, RGB(255, 255, 255));
    CListCtrl* lista = static_cast<CListCtrl*>(GetDlgItem(2072));
    lista->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    lista->SetImageList(&m_marcas, LVSIL_SMALL);
    // A narrow column without a heading, which holds the row's small image; the texts start in
    // column 1.
    lista->InsertColumn(0, "", LVCFMT_LEFT, 22);
    lista->InsertColumn(1, "Código", LVCFMT_CENTER, 55);
    lista->InsertColumn(2, "Conta Corrente", LVCFMT_LEFT, 160);
    const char* contas[] = {"Banco do Brasil - 1234-5", "Caixa Econômica - 678-9", "Itaú - 4321-0"};
    for (int i = 0; i < 3; ++i) {
      // Rows 0 and 2 take image 0, the tick. 0xFF is no index into the two-image list.
      lista->InsertItem(i, "", i == 1 ? 0xFF : 0);
      lista->SetItemText(i, 1, i == 0 ? "1.01" : i == 1 ? "1.02" : "1.03");
      lista->SetItemText(i, 2, contas[i]);
    }
    return TRUE;
  }
};

TEST(RetratoTest, IconesImagensDaListaEEditDeVariasLinhas)
{
  RecursosDoModulo recursos(RecursosDasFiguras());
  RoteiroUsuario usuario;
  // ES_WANTRETURN on the multi-line edit makes Enter start a new line there; without it the key
  // would go to the default OK and close the dialog before the picture. The row with index 2 is
  // selected first, and LVS_SHOWSELALWAYS keeps it marked once the edit has the focus.
  usuario.AoAbrir(IDD_CONTROLES)
      .Escolhe(2072, 2)
      .Clica(2346)
      .Digita("Primeira linha")
      .Tecla(VK_RETURN)
      .Digita("Segunda linha")
      .Executa([](CWnd& d) { ConfereRetrato("controles_icones_imagens", d.m_hWnd); })
      .Clica(IDOK);
  CDlgImagens dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

// A caption's "&" marks the mnemonic and is not drawn; "&&" draws one.
TEST(RetratoTest, LegendaDeBotaoSemOMarcadorDoAtalho)
{
  CWnd janela;
  ASSERT_TRUE(janela.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0));
  const struct {
    const char* legenda;
    // The surrounding angle brackets make the search match the whole text of an SVG element, so an
    // extra character at either end fails. A drawn "&" appears in its escaped XML form, and a lone
    // "&" at the end draws nothing.
    const char* desenhada;
  } casos[] = {{"&Adicionar", ">Adicionar<"}, {"Sal&&do", ">Sal&amp;do<"}, {"Fim&", ">Fim<"}};
  for (const auto& caso : casos) {
    CWnd botao;
    ASSERT_TRUE(botao.Create("Button", caso.legenda, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 35),
                             &janela, 1));
    const std::string svg = RetratoSvg(botao.m_hWnd);
    EXPECT_NE(svg.find(caso.desenhada), std::string::npos) << caso.legenda << "\n" << svg;
    // Each case makes its own button with the same id, so the earlier one is removed before the
    // next is created.
    botao.DestroyWindow();
  }
  janela.DestroyWindow();
}

}  // namespace
}  // namespace teste
