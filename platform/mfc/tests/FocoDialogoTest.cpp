// Focus, default button, tab order and idle update in a small dialog, as
// Windows and the class library give them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDialog.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/Clock.h"

namespace {

// Drives small dialogs built from an in-memory resource table and checks where the focus lands,
// which focus messages are sent, which button carries the default style and what the idle update
// disables. The fixture creates one modeless dialog before each of its tests, and a key is handed
// straight to the PreTranslate chain of the window that has the focus. The focus is state shared
// by all windows, so a second dialog opened inside a test takes it from the fixture's dialog. The
// last test stands outside the fixture: it queues a user script first and then blocks in DoModal
// until the script closes the dialog.
constexpr UINT IDD_FOCO = 9101;
constexpr UINT IDD_PAGINA = 9102;
constexpr UINT IDD_UNICO = 9103;
constexpr UINT ID_PRIMEIRO = 101;
constexpr UINT ID_SEGUNDO = 102;
constexpr UINT ID_APLICAR = 103;
constexpr UINT ID_MARCA = 104;
constexpr UINT ID_PAGINA_A = 201;
constexpr UINT ID_PAGINA_B = 202;
constexpr UINT ID_UNICO = 301;

const TabelaRecursos& Recursos()
{
  constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  constexpr DWORD botao = WS_VISIBLE | WS_TABSTOP;
  // The order of the controls is the tab order the tests rely on: after ID_SEGUNDO comes
  // ID_APLICAR, and after IDCANCEL the walk leaves the dialog's own controls. Moving a row changes
  // the expected focus. The table is static so that the returned reference stays valid.
  static const TabelaRecursos tabela{
      "foco.dll",
      {
          ModeloDialogo{IDD_FOCO, "Foco", 0, 0, 200, 120, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                        {
                            {ID_PRIMEIRO, "Edit", "", 7, 7, 80, 12, edit},
                            {ID_SEGUNDO, "Edit", "", 7, 23, 80, 12, edit},
                            {ID_APLICAR, "Button", "Aplicar", 100, 7, 50, 14, botao},
                            {ID_MARCA, "Button", "Marca", 100, 23, 50, 10, botao | BS_AUTOCHECKBOX},
                            {IDOK, "Button", "OK", 90, 100, 50, 14, botao | BS_DEFPUSHBUTTON},
                            {IDCANCEL, "Button", "Cancelar", 143, 100, 50, 14, botao},
                        }},
          ModeloDialogo{IDD_PAGINA, "", 0, 40, 190, 50, WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, "MS Shell Dlg", 8,
                        {
                            {ID_PAGINA_A, "Edit", "", 7, 7, 80, 12, edit},
                            {ID_PAGINA_B, "Edit", "", 7, 23, 80, 12, edit},
                        }},
          ModeloDialogo{IDD_UNICO, "Único", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                        {
                            {ID_UNICO, "Edit", "", 7, 7, 80, 12, edit},
                        }},
      },
      {},
      {},
      {}};
  return tabela;
}

// A dialog whose first edit tells what it sees when it loses the focus and
// may take the focus back; "Aplicar" has no handler.
class CDlgFoco : public CDialog {
public:
  explicit CDlgFoco(UINT modelo = IDD_FOCO) : CDialog(modelo) {}
  // Runs inside the kill-focus notification, while the focus change is still under way. Empty
  // until a test sets it.
  std::function<void(CDlgFoco&)> aoPerderFoco;
  std::vector<UINT> comandos;  // buttons pressed

protected:
  void OnKillFocusPrimeiro()
  {
    // An empty std::function throws when called, and tests that set no handler also move the focus
    // away from the first edit.
    if (aoPerderFoco) aoPerderFoco(*this);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // The high word of wParam is the notification code and the low word the control id, so the
    // edits' own notifications are kept out of the list. The base call must follow, since it
    // routes the command to the message map, including the kill-focus entry.
    if (HIWORD(wParam) == BN_CLICKED) comandos.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgFoco, CDialog)
  ON_EN_KILLFOCUS(ID_PRIMEIRO, OnKillFocusPrimeiro)
END_MESSAGE_MAP()

EventoMensagem Enviada(UINT janela, UINT mensagem, WPARAM wParam)
{
  // For the focus messages wParam is given as the control id of the other window, not its handle:
  // the one gaining the focus for WM_KILLFOCUS, the one losing it for WM_SETFOCUS.
  EventoMensagem e;
  e.janela = janela;
  e.mensagem = mensagem;
  e.wParam = wParam;
  return e;
}

class FocoDialogoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dialogo.Create(IDD_FOCO));
    // Precondition of the tests that provoke a loss of focus: the first edit must have it. A fatal
    // failure here keeps the test body from running.
    ASSERT_EQ(Foco(), ID_PRIMEIRO);
  }
  static UINT Foco() { return IdDe(FocoAtual()); }
  HWND Controle(UINT id) const { return FilhoComId(m_dialogo.m_hWnd, id); }
  // Masks away the window style bits, so that BS_PUSHBUTTON and BS_DEFPUSHBUTTON can be compared
  // directly.
  DWORD TipoDeBotao(UINT id) const { return EstiloDe(Controle(id)) & BS_TYPEMASK; }
  // A key as the modal loop hands it over: the PreTranslate chain from the focus.
  void Tecla(UINT tecla)
  {
    // The target is read at the moment of the call, so successive keys follow the focus. The
    // result is not used, and a key the chain does not take is not dispatched either.
    MSG msg{FocoAtual(), WM_KEYDOWN, tecla, 0, 0};
    AfxPreTranslateMessage(&msg, m_dialogo.m_hWnd);
  }

  // Declared before the dialog so that the templates are registered before it is built and outlive
  // it at destruction.
  RecursosDoModulo m_recursos{Recursos()};
  CDlgFoco m_dialogo;
};

TEST_F(FocoDialogoTest, NaPerdaDoFocoGetFocusJaDaAJanelaQueRecebe)
{
  UINT vistoNaPerda = 0;
  m_dialogo.aoPerderFoco = [&vistoNaPerda](CDlgFoco&) { vistoNaPerda = Foco(); };
  m_dialogo.GetDlgItem(ID_SEGUNDO)->SetFocus();
  EXPECT_EQ(vistoNaPerda, ID_SEGUNDO);
  EXPECT_EQ(Foco(), ID_SEGUNDO);
}

TEST_F(FocoDialogoTest, QuemRetomaOFocoNaPerdaDeixaANovaJanelaComPerdaESemGanho)
{
  m_dialogo.aoPerderFoco = [](CDlgFoco& d) { d.GotoDlgCtrl(d.GetDlgItem(ID_PRIMEIRO)); };
  EspiaoMensagens espiao;
  m_dialogo.GetDlgItem(ID_SEGUNDO)->SetFocus();
  std::vector<EventoMensagem> focos;
  for (const EventoMensagem& e : espiao.Eventos())
    if (e.mensagem == WM_SETFOCUS || e.mensagem == WM_KILLFOCUS) focos.push_back(e);
  // SetFocus first tells the first edit of its loss. Its handler takes the focus back, which sends
  // the second and third messages from within the first. The outer call then sends no WM_SETFOCUS
  // to ID_SEGUNDO.
  const std::vector<EventoMensagem> esperados{
      Enviada(ID_PRIMEIRO, WM_KILLFOCUS, ID_SEGUNDO),
      Enviada(ID_SEGUNDO, WM_KILLFOCUS, ID_PRIMEIRO),
      Enviada(ID_PRIMEIRO, WM_SETFOCUS, ID_SEGUNDO),
  };
  EXPECT_EQ(focos, esperados);
  EXPECT_EQ(Foco(), ID_PRIMEIRO);
}

struct CasoFocoQueSai {
  const char* acao;
  std::function<void(CWnd&)> faz;
};

TEST_F(FocoDialogoTest, DesabilitarEsconderOuDestruirOControleComFocoPassaOFocoAdiante)
{
  const CasoFocoQueSai casos[] = {
      {"disabled", [](CWnd& c) { c.EnableWindow(FALSE); }},
      {"hidden", [](CWnd& c) { c.ShowWindow(SW_HIDE); }},
      {"destroyed", [](CWnd& c) { c.DestroyWindow(); }},
  };
  for (const CasoFocoQueSai& caso : casos) {
    // Each case needs a dialog of its own, because the action leaves ID_SEGUNDO disabled, hidden
    // or gone.
    CDlgFoco dialogo;
    ASSERT_TRUE(dialogo.Create(IDD_FOCO));
    dialogo.GetDlgItem(ID_SEGUNDO)->SetFocus();
    // Made after the SetFocus above, so that only the messages caused by the action are recorded.
    EspiaoMensagens espiao;
    caso.faz(*dialogo.GetDlgItem(ID_SEGUNDO));
    EXPECT_EQ(Foco(), ID_APLICAR) << caso.acao;
    const std::vector<EventoMensagem> eventos = espiao.Eventos();
    EXPECT_NE(std::find(eventos.begin(), eventos.end(), Enviada(ID_SEGUNDO, WM_KILLFOCUS, ID_APLICAR)),
              eventos.end())
        << caso.acao << ": the control hears of losing the focus";
  }
}

TEST_F(FocoDialogoTest, SemOutraParadaOFocoVaiParaODialogo)
{
  CDlgFoco dialogo(IDD_UNICO);
  ASSERT_TRUE(dialogo.Create(IDD_UNICO));
  ASSERT_EQ(Foco(), ID_UNICO);
  // The template has this one tab stop, so the search for another finds nothing and the dialog
  // window itself receives the focus.
  dialogo.GetDlgItem(ID_UNICO)->EnableWindow(FALSE);
  EXPECT_EQ(FocoAtual(), dialogo.m_hWnd);
}

TEST_F(FocoDialogoTest, OBotaoComFocoEhOPadraoEDevolveAoSairParaUmCampo)
{
  EXPECT_EQ(TipoDeBotao(IDOK), BS_DEFPUSHBUTTON);
  m_dialogo.GotoDlgCtrl(m_dialogo.GetDlgItem(ID_APLICAR));
  EXPECT_EQ(TipoDeBotao(ID_APLICAR), BS_DEFPUSHBUTTON);
  EXPECT_EQ(TipoDeBotao(IDOK), BS_PUSHBUTTON);
  // Only the button styles have moved. The id is in the low word of GetDefID; the high word holds
  // DC_HASDEFID.
  EXPECT_EQ(LOWORD(m_dialogo.GetDefID()), IDOK) << "the dialog's default id stays";
  m_dialogo.GotoDlgCtrl(m_dialogo.GetDlgItem(ID_SEGUNDO));
  EXPECT_EQ(TipoDeBotao(ID_APLICAR), BS_PUSHBUTTON);
  EXPECT_EQ(TipoDeBotao(IDOK), BS_DEFPUSHBUTTON);
}

TEST_F(FocoDialogoTest, DmSetDefIdMudaOPadraoEEnterNumCampoPressionaEle)
{
  m_dialogo.SendMessage(DM_SETDEFID, ID_APLICAR);
  EXPECT_EQ(m_dialogo.GetDefID(), static_cast<DWORD>(MAKELPARAM(ID_APLICAR, DC_HASDEFID)));
  EXPECT_EQ(TipoDeBotao(ID_APLICAR), BS_DEFPUSHBUTTON);
  EXPECT_EQ(TipoDeBotao(IDOK), BS_PUSHBUTTON);
  // The focus is still on the first edit, so Enter goes to the default button, and OnCommand
  // records exactly one press.
  Tecla(VK_RETURN);
  EXPECT_EQ(m_dialogo.comandos, std::vector<UINT>{ID_APLICAR});

  m_dialogo.SetDefID(IDOK);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(m_dialogo.SendMessage(DM_GETDEFID))), IDOK);
  EXPECT_EQ(TipoDeBotao(ID_APLICAR), BS_PUSHBUTTON);
  EXPECT_EQ(TipoDeBotao(IDOK), BS_DEFPUSHBUTTON);
}

TEST_F(FocoDialogoTest, DesabilitarSemTratadorSoAtingeBotoesDeComando)
{
  // TRUE asks for controls without a command handler to be disabled. ID_SEGUNDO has no handler at
  // all and still stays enabled, which shows that edits are spared.
  m_dialogo.UpdateDialogControls(&m_dialogo, TRUE);
  EXPECT_FALSE(m_dialogo.GetDlgItem(ID_APLICAR)->IsWindowEnabled()) << "a push button without a handler";
  EXPECT_TRUE(m_dialogo.GetDlgItem(IDOK)->IsWindowEnabled()) << "OK has its handler";
  EXPECT_TRUE(m_dialogo.GetDlgItem(ID_PRIMEIRO)->IsWindowEnabled());
  EXPECT_TRUE(m_dialogo.GetDlgItem(ID_SEGUNDO)->IsWindowEnabled());
  EXPECT_TRUE(m_dialogo.GetDlgItem(ID_MARCA)->IsWindowEnabled()) << "an auto check box checks itself";
}

TEST_F(FocoDialogoTest, TabAtravessaDaPaginaParaOHospedeiroEVolta)
{
  CDialog pagina;
  ASSERT_TRUE(pagina.Create(IDD_PAGINA, &m_dialogo));
  // This extended style lets the tab search descend into the page; without it the page's edits
  // would not be reached from the dialog.
  EXPECT_NE(pagina.GetExStyle() & WS_EX_CONTROLPARENT, 0u);
  m_dialogo.GotoDlgCtrl(m_dialogo.GetDlgItem(IDCANCEL));
  std::vector<UINT> focos;
  for (int i = 0; i < 3; ++i) {
    Tecla(VK_TAB);
    focos.push_back(Foco());
  }
  // The page was created after the dialog's own controls and so comes last: Cancel, then the
  // page's two edits, then round to the first edit. Shift+Tab from there goes back to the page's
  // last edit.
  EXPECT_EQ(focos, (std::vector<UINT>{ID_PAGINA_A, ID_PAGINA_B, ID_PRIMEIRO}));
  DefineTeclaPressionada(VK_SHIFT, true);
  Tecla(VK_TAB);
  // The key state outlasts the call, so it has to be released or later keys would still count as
  // shifted.
  DefineTeclaPressionada(VK_SHIFT, false);
  EXPECT_EQ(Foco(), ID_PAGINA_B);
}

// Closing runs the focused field's kill-focus while the dialog is still there.
TEST(FocoAoFecharTest, FecharODialogoTiraOFocoDoCampoAntesDeDestruirODialogo)
{
  RecursosDoModulo recursos{Recursos()};
  RelogioVirtual relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  struct Caso {
    const char* como;
    std::function<void(Roteiro&)> fecha;
    INT_PTR resultado;
  };
  // Escape gives IDCANCEL, Enter in the edit presses the default OK, and 7 shows that EndDialog's
  // value comes out of DoModal unchanged.
  const Caso casos[] = {
      {"Escape", [](Roteiro& r) { r.Tecla(VK_ESCAPE); }, IDCANCEL},
      {"EndDialog", [](Roteiro& r) { r.Executa([](CWnd& d) { static_cast<CDialog&>(d).EndDialog(7); }); }, 7},
      {"Enter on OK", [](Roteiro& r) { r.Tecla(VK_RETURN); }, IDOK},
  };
  for (const Caso& caso : casos) {
    RoteiroUsuario usuario;
    CDlgFoco dialogo;
    int perdas = 0;
    bool dialogoExistia = false;
    dialogo.aoPerderFoco = [&](CDlgFoco& d) {
      ++perdas;
      dialogoExistia = JanelaExiste(d.m_hWnd);
    };
    // The steps are queued before DoModal, which returns only once the dialog has closed.
    caso.fecha(usuario.AoAbrir(IDD_FOCO).Digita("x"));
    EXPECT_EQ(dialogo.DoModal(), caso.resultado) << caso.como;
    // Exactly one loss: neither skipped by the closing nor repeated when the windows are
    // destroyed.
    EXPECT_EQ(perdas, 1) << caso.como;
    EXPECT_TRUE(dialogoExistia) << caso.como;
    EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{}) << caso.como;
  }
}

}  // namespace
