// Controls anchored to the right and bottom edges of a window that grows.
#include <gtest/gtest.h>

#include "framework/ui/CQVDlgAnchors.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CDialog.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// One row of the table. The rectangle is in the parent's coordinates, like the one the control is
// created with in SetUp.
struct CasoAncora {
  const char* nome;
  DWORD flags;
  CRect esperado;  // after the window grows by 50 × 50 from 300 × 200
};

// Each test starts from the same layout: a 300 × 200 window holding one 80 × 30 button with id 1.
// TEST_P tests run once per CasoAncora, while the TEST_F tests never call GetParam and choose
// their own flags.
class CQVDlgAnchorsTest : public ::testing::TestWithParam<CasoAncora> {
protected:
  void SetUp() override
  {
    // The window has no caption or frame style, so its client area grows by the same 50 pixels as
    // the window.
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 1));
    m_controle = CriaJanela("Button", "OK", WS_CHILD | WS_VISIBLE, CRect(200, 160, 280, 190), m_janela.m_hWnd, 1);
  }
  // MoveWindow takes a width and a height, whereas the rectangle in SetUp gives corners: 300 × 200
  // becomes 350 × 250 at the same position.
  void Cresce() { m_janela.MoveWindow(100, 100, 350, 250); }
  CWnd m_janela;
  HWND m_controle = nullptr;
};

TEST_P(CQVDlgAnchorsTest, OControleSegueAsBordasConformeAsFlags)
{
  CQVDlgAnchors ancoras(&m_janela);
  // Registered before the window grows, because the expected rectangles are offsets from the 300 ×
  // 200 layout.
  ancoras.AdicionaControle(1, GetParam().flags);
  Cresce();
  ancoras.ReposicionaControles();
  EXPECT_EQ(RetanguloDe(m_controle), GetParam().esperado);
}

// Bits 4 and 8 make the control follow the bottom and right edges; adding 1 or 2 leaves its top or
// left side where it was, so it stretches instead of moving. With 4 alone, top and bottom go from
// 160 and 190 to 210 and 240; with 4 | 1 only the bottom moves and the height grows from 30 to 80.
INSTANTIATE_TEST_SUITE_P(Flags, CQVDlgAnchorsTest,
                         ::testing::Values(CasoAncora{"parado", 0, CRect(200, 160, 280, 190)},
                                           CasoAncora{"desceComABorda", 4, CRect(200, 210, 280, 240)},
                                           CasoAncora{"esticaAteABorda", 4 | 1, CRect(200, 160, 280, 240)},
                                           CasoAncora{"vaiParaADireita", 8, CRect(250, 160, 330, 190)},
                                           CasoAncora{"alargaAteADireita", 8 | 2, CRect(200, 160, 330, 190)},
                                           CasoAncora{"diagonal", 8 | 4, CRect(250, 210, 330, 240)}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CQVDlgAnchorsTest, DezPixelsAcimaDoFundoContinuamDezPixelsAcima)
{
  CQVDlgAnchors ancoras(&m_janela);
  ancoras.AdicionaControle(1, 4);
  Cresce();
  ancoras.ReposicionaControles();
  // The bottom ends at 240 in a window 250 high, which keeps the starting gap of 200 - 190 = 10.
  EXPECT_EQ(200 + 50 - RetanguloDe(m_controle).bottom, 200 - 190);
}

TEST_F(CQVDlgAnchorsTest, RegistrarOMesmoIdDuasVezesGuardaUmaEntradaComAsFlagsDaSegunda)
{
  CQVDlgAnchors ancoras(&m_janela);
  ancoras.AdicionaControle(1, 4);
  ancoras.AdicionaControle(1, 8);
  ASSERT_EQ(ancoras.Controles().size(), 1u);
  // The flags are replaced, not combined: 4 followed by 8 leaves 8, not 12.
  EXPECT_EQ(ancoras.Controles().front().flags, 8u);
  ancoras.AdicionaControle(99, 4);  // no such control
  EXPECT_EQ(ancoras.Controles().size(), 1u);
}

TEST_F(CQVDlgAnchorsTest, UmControleQueNaoMudaNaoEhReposicionadoEAJanelaRepintaUmaVez)
{
  CQVDlgAnchors ancoras(&m_janela);
  ancoras.AdicionaControle(1, 0);
  // Both counts are taken after creation and before the growth, so painting requested while the
  // windows were made does not enter the comparison.
  const int pinturasControle = PinturasPedidas(m_controle);
  const int pinturasJanela = PinturasPedidas(m_janela.m_hWnd);
  Cresce();
  ancoras.ReposicionaControles();
  EXPECT_EQ(PinturasPedidas(m_controle), pinturasControle);
  EXPECT_EQ(PinturasPedidas(m_janela.m_hWnd), pinturasJanela + 2);  // the resize and the layout
}

}  // namespace

namespace {

// A resizable dialog with a minimum size whose controls follow its edges.
class CDlgRedimensionavel : public CDialog {
public:
  CDlgRedimensionavel() : CDialog(1506) {}
  CQVDlgAnchors m_ancoras;

  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    // The member was built without a window, so it gets one before the first control is
    // registered. This waits for OnInitDialog because the controls must exist to be found by id.
    m_ancoras.SetJanela(this);
    // The list stretches in both directions, while the OK button below keeps its size and only
    // moves.
    m_ancoras.AdicionaControle(2067, 4 | 1 | 8 | 2);
    m_ancoras.AdicionaControle(IDOK, 4 | 8);
    return TRUE;
  }

protected:
  void OnGetMinMaxInfo(MINMAXINFO* limites) { limites->ptMinTrackSize = {376, 166}; }
  // Every WM_SIZE lays the controls out again, so the test never calls ReposicionaControles
  // itself.
  void OnSize(UINT, int, int) { m_ancoras.ReposicionaControles(); }
  DECLARE_MESSAGE_MAP()
};

// The two handlers are not virtual; without these entries they would never be called.
BEGIN_MESSAGE_MAP(CDlgRedimensionavel, CDialog)
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
END_MESSAGE_MAP()

TEST(AncorasNoDialogoTest, OUsuarioRedimensionaEOsControlesAcompanhamRespeitandoOMinimo)
{
  static const TabelaRecursos tabela{"teste.dll",
                                     {ModeloDialogo{1506, "Prévia", 0, 0, 240, 100, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, "MS Shell Dlg", 8,
                                                    {{2067, "SysListView32", "", 4, 4, 232, 70, WS_VISIBLE | WS_TABSTOP},
                                                     {IDOK, "Button", "OK", 186, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // Filled by the script's steps while the dialog is open. The window's rectangle is read there
  // because the window no longer exists once DoModal returns.
  CRect lista, ok, janela;
  // The script is set up before DoModal, which blocks until the dialog closes; the final Escape is
  // what lets it return.
  usuario.AoAbrir(1506)
      .Executa([&](CWnd& d) {
        lista = RetanguloDe(d.GetDlgItem(2067)->m_hWnd);
        ok = RetanguloDe(d.GetDlgItem(IDOK)->m_hWnd);
      })
      .Redimensiona(500, 300)
      .Executa([&](CWnd& d) {
        const CRect antes = UnidadesParaPixels(0, 0, 240, 100);
        // The size asked for is that of the whole window, while the template gives the client
        // area, so 6 and 25 pixels are added to the old size before the growth is taken.
        const LONG dx = 500 - (antes.Width() + 6), dy = 300 - (antes.Height() + 25);
        EXPECT_EQ(RetanguloDe(d.GetDlgItem(2067)->m_hWnd), CRect(lista.left, lista.top, lista.right + dx, lista.bottom + dy));
        EXPECT_EQ(RetanguloDe(d.GetDlgItem(IDOK)->m_hWnd), CRect(ok.left + dx, ok.top + dy, ok.right + dx, ok.bottom + dy));
      })
      .Redimensiona(100, 100)
      .Executa([&](CWnd& d) { janela = RetanguloDe(d.m_hWnd); })
      .Tecla(VK_ESCAPE);
  CDlgRedimensionavel dlg;
  dlg.DoModal();
  // The script asked for 100 × 100, below the minimum in both directions.
  EXPECT_EQ(janela.Size(), CSize(376, 166)) << "the minimum tracking size holds";
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

}  // namespace
