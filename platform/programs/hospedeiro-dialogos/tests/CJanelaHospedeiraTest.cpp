/*
 * Exercises the host window that records the messages it gets, can be told how to answer them, and
 * shows child dialogs as pages of a tab control. The panel tests add a panel with IncluiPainel,
 * queue a user script for its template and then call Conduz, which returns the panel's result once
 * its run ends. The script has to be queued first, because Conduz looks for it when the panel
 * runs. The templates are built in memory and registered for the life of the fixture.
 */
#include "programs/hospedeiro-dialogos/CJanelaHospedeira.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CDataExchange.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"

namespace {

constexpr UINT IDD_PAINEL = 9101;
constexpr UINT IDD_REPASSA = 9102;
constexpr UINT IDD_GRANDE = 9103;
constexpr UINT IDD_SOLTO = 9104;
constexpr UINT ID_NOME = 1001;
// Two private messages with no handling of their own in the window, so their default answer is 0.
constexpr UINT WM_PEDIDO = 0x806F;
constexpr UINT WM_AVISO = 0x806E;

// A page with a name and OK/Cancel; the same with 150 dialog units more
// each way; a dialog that is not a child's.
const TabelaRecursos& Recursos()
{
  constexpr DWORD pagina = WS_CHILD | WS_VISIBLE;
  constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // Moves the two buttons right and down by the offset. With 150 the OK button starts at 196, 178
  // and Cancel ends at 300, 192, still inside the 310 by 198 page. The casts are needed because
  // adding two shorts gives an int, which braces refuse to narrow.
  const auto controles = [](short deslocamento) {
    return std::vector<ControleModelo>{
        {0, "Static", "Nome:", 7, 9, 40, 8, WS_VISIBLE},
        {ID_NOME, "Edit", "", 50, 7, 100, 12, edit},
        {IDOK, "Button", "OK", static_cast<short>(46 + deslocamento), static_cast<short>(28 + deslocamento), 50, 14,
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDCANCEL, "Button", "Cancelar", static_cast<short>(100 + deslocamento), static_cast<short>(28 + deslocamento), 50,
         14, WS_VISIBLE | WS_TABSTOP},
    };
  };
  // Built on the first call and kept, so the reference handed out stays valid for every fixture.
  static const TabelaRecursos tabela{
      "hospedeiro-teste.dll",
      {
          ModeloDialogo{IDD_PAINEL, "", 0, 0, 160, 48, pagina, 0, "MS Shell Dlg", 8, controles(0)},
          ModeloDialogo{IDD_REPASSA, "", 0, 0, 160, 48, pagina, 0, "MS Shell Dlg", 8, controles(0)},
          ModeloDialogo{IDD_GRANDE, "", 0, 0, 310, 198, pagina, 0, "MS Shell Dlg", 8, controles(150)},
          ModeloDialogo{IDD_SOLTO, "Solto", 0, 0, 160, 48, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8, controles(0)},
      },
      {},
      {},
      {}};
  return tabela;
}

// A page with one field tied to `m_nome`, so a test can tell whether the run saved what was typed.
class CDlgPainel : public CDialog {
public:
  CString m_nome;

protected:
  void DoDataExchange(CDataExchange* pDX) override
  {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ID_NOME, m_nome);
  }
};

// A page whose OK and Cancel go to its grand-parent, the host.
class CDlgRepassa : public CDlgPainel {
public:
  // The base OnOK is not called, so nothing is copied from the edit to `m_nome` and the page does
  // not end itself; the host has to act on the command.
  void OnOK() override { GetParent()->GetParent()->SendMessage(WM_COMMAND, IDOK, 0); }
  void OnCancel() override { GetParent()->GetParent()->SendMessage(WM_COMMAND, IDCANCEL, 0); }
};

// Members are destroyed in reverse order: the host window goes first, then the script, then the
// resources.
class CJanelaHospedeiraTest : public ::testing::Test {
protected:
  // A fatal failure here makes the framework skip the test body, so no test runs without a window.
  void SetUp() override { ASSERT_TRUE(hospedeiro_.Cria("Hospedeiro")); }

  RecursosDoModulo recursos_{Recursos()};
  RoteiroUsuario usuario_;
  CJanelaHospedeira hospedeiro_;
};

TEST_F(CJanelaHospedeiraTest, GuardaAsMensagensEnviadasEPostadasEmOrdem)
{
  // Drops what the window received while it was being created, so the full list can be compared
  // below.
  hospedeiro_.EsqueceRecebidas();
  PostMessage(hospedeiro_.m_hWnd, WM_AVISO, 3, 4);
  EXPECT_EQ(SendMessage(hospedeiro_.m_hWnd, WM_PEDIDO, 1, 2), 0);
  EXPECT_TRUE(hospedeiro_.Recebidas(WM_AVISO).empty()) << "a posted message waits for the loop";
  hospedeiro_.Bombeia();
  // The sent message was handled at once and the posted one when the loop ran, so the record holds
  // them in order of arrival, not of the calls.
  const std::vector<MensagemRecebida> esperadas{{WM_PEDIDO, 1, 2}, {WM_AVISO, 3, 4}};
  EXPECT_EQ(hospedeiro_.Recebidas(), esperadas);
  EXPECT_EQ(hospedeiro_.Recebidas(WM_AVISO), std::vector<MensagemRecebida>{esperadas[1]});
}

TEST_F(CJanelaHospedeiraTest, RespondeUmaMensagemEAindaAGuarda)
{
  LPARAM pedido = 0;
  // The handler's return value becomes SendMessage's result: 7 gives 70.
  hospedeiro_.Responde(WM_PEDIDO, [&](WPARAM wParam, LPARAM lParam) {
    pedido = lParam;
    return static_cast<LRESULT>(wParam * 10);
  });
  EXPECT_EQ(SendMessage(hospedeiro_.m_hWnd, WM_PEDIDO, 7, 1935), 70);
  EXPECT_EQ(pedido, 1935);
  EXPECT_EQ(hospedeiro_.Recebidas(WM_PEDIDO).size(), 1u);
  EXPECT_EQ(SendMessage(hospedeiro_.m_hWnd, WM_AVISO, 7, 0), 0) << "other messages keep the window's handling";
}

// A panel ends its run as a modal dialog ends: by its own OK or Cancel, by
// Enter or Escape, or by the OK/Cancel a page hands its grand-parent.
TEST_F(CJanelaHospedeiraTest, PainelConduzidoComoDialogoModal)
{
  // `nome` is what the panel holds after the run: OK saves the typed text, Cancel leaves it empty,
  // and a forwarded OK leaves it empty too, since the page skips the base OnOK.
  // `comandoNoHospedeiro` tells whether the host must have received the button's command.
  const struct {
    const char* caso;
    UINT idModelo;
    std::function<void(Roteiro&)> fim;
    INT_PTR resultado;
    const char* nome;
    bool comandoNoHospedeiro;
  } casos[] = {
      {"OK", IDD_PAINEL, [](Roteiro& r) { r.Clica(IDOK); }, IDOK, "Andrade", false},
      {"Enter", IDD_PAINEL, [](Roteiro& r) { r.Tecla(VK_RETURN); }, IDOK, "Andrade", false},
      {"Cancelar", IDD_PAINEL, [](Roteiro& r) { r.Clica(IDCANCEL); }, IDCANCEL, "", false},
      {"Escape", IDD_PAINEL, [](Roteiro& r) { r.Tecla(VK_ESCAPE); }, IDCANCEL, "", false},
      {"OK repassado", IDD_REPASSA, [](Roteiro& r) { r.Clica(IDOK); }, IDOK, "", true},
      {"Cancelar repassado", IDD_REPASSA, [](Roteiro& r) { r.Clica(IDCANCEL); }, IDCANCEL, "", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // A new host per case, in place of the fixture's, so commands recorded in one case cannot
    // satisfy the next.
    CJanelaHospedeira hospedeiro;
    ASSERT_TRUE(hospedeiro.Cria("Hospedeiro"));
    CDlgRepassa repassa;
    CDlgPainel simples;
    // Both pages exist, but just one is added to the host. OnOK and OnCancel are virtual, so the
    // forwarding versions still run through the base reference.
    CDlgPainel& painel = caso.idModelo == IDD_REPASSA ? repassa : simples;
    ASSERT_TRUE(hospedeiro.IncluiPainel(painel, caso.idModelo, "Dados"));
    RoteiroUsuario usuario;
    Roteiro& roteiro = usuario.AoAbrir(caso.idModelo).Clica(ID_NOME).Digita("Andrade");
    // The closing step goes last: it ends the run, and the text must already be typed.
    caso.fim(roteiro);
    EXPECT_EQ(hospedeiro.Conduz(painel), caso.resultado);
    EXPECT_TRUE(usuario.Falhas().empty());
    EXPECT_EQ(painel.m_nome, CString(caso.nome));
    EXPECT_TRUE(JanelaExiste(painel.m_hWnd)) << "a panel outlives its run";
    const auto comandos = hospedeiro.Recebidas(WM_COMMAND);
    // WM_COMMAND may also arrive for other reasons, so the search is for the one whose wParam is
    // the expected result.
    const bool recebeu = std::any_of(comandos.begin(), comandos.end(),
                                     [&](const MensagemRecebida& m) { return m.wParam == static_cast<WPARAM>(caso.resultado); });
    EXPECT_EQ(recebeu, caso.comandoNoHospedeiro);
  }
}

// Whatever goes wrong with the script, Conduz still comes back, with IDCANCEL. The same panel is
// run twice, which also shows that a run can be followed by another.
TEST_F(CJanelaHospedeiraTest, PainelSemRoteiroOuComRoteiroAbertoTerminaComCancelar)
{
  CDlgPainel painel;
  ASSERT_TRUE(hospedeiro_.IncluiPainel(painel, IDD_PAINEL, "Dados"));
  ::testing::TestPartResultArray falhas;
  {
    // A panel run without a script fails the test that runs it.
    const ::testing::ScopedFakeTestPartResultReporter relator(&falhas);
    EXPECT_EQ(hospedeiro_.Conduz(painel), IDCANCEL);
  }
  // Read after the inner block, once the reporter that caught the failure is gone and later
  // failures count as usual again.
  EXPECT_EQ(falhas.size(), 1);
  // This script clicks the field and stops, with nothing that would close the panel.
  usuario_.AoAbrir(IDD_PAINEL).Clica(ID_NOME);
  EXPECT_EQ(hospedeiro_.Conduz(painel), IDCANCEL);
  EXPECT_EQ(usuario_.Falhas(), (std::vector<std::string>{"dialog 9101 ran without a script",
                                                         "dialog 9101 left open when its script ended"}));
  CDlgPainel outro;
  EXPECT_EQ(hospedeiro_.Conduz(outro), -1) << "not a panel of this window";
}

// One page shows at a time: the first at the start, then the one the user
// picks on the tabs or the one being run.
TEST_F(CJanelaHospedeiraTest, AbasMostramSoAPaginaEscolhida)
{
  CDlgPainel primeiro, segundo;
  ASSERT_TRUE(hospedeiro_.IncluiPainel(primeiro, IDD_PAINEL, "Principal"));
  ASSERT_TRUE(hospedeiro_.IncluiPainel(segundo, IDD_REPASSA, "Parcelas"));
  AbasHospedeiro& abas = hospedeiro_.Abas();
  ASSERT_EQ(abas.Quantidade(), 2);
  EXPECT_EQ(abas.Controle().GetItemText(1), CString("Parcelas"));
  // A lambda, so that visibility is read afresh at each check: first page, second page.
  const auto visiveis = [&] { return std::pair{EstaVisivel(primeiro.m_hWnd), EstaVisivel(segundo.m_hWnd)}; };
  EXPECT_EQ(visiveis(), std::pair(true, false));

  EXPECT_EQ(abas.Controle().GetPasta(1), &segundo) << "the suite's tab control keeps the pages";

  std::vector<UINT> avisos;
  hospedeiro_.Responde(WM_NOTIFY, [&](WPARAM, LPARAM lParam) {
    // The notification structure is valid during the call, so its code is copied out. Returning 0
    // to TCN_SELCHANGING lets the change go ahead; a nonzero answer would forbid it.
    avisos.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return LRESULT{0};
  });
  // The pick is posted, like a user's click, and takes effect when Bombeia runs the loop. The
  // wParam 1 is the second tab.
  PostMessage(abas.Controle().m_hWnd, WM_ESCOLHA_USUARIO, 1, 0);
  hospedeiro_.Bombeia();
  EXPECT_EQ(abas.Selecionada(), 1);
  EXPECT_EQ(visiveis(), std::pair(false, true));
  EXPECT_EQ(avisos, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE})) << "the window hears of the user's pick";

  // The second tab is still selected here. Running the first panel has to bring its page forward,
  // and the check sits inside the script to see this during the run.
  usuario_.AoAbrir(IDD_PAINEL).Executa([&](CWnd&) { EXPECT_EQ(visiveis(), std::pair(true, false)); }).Clica(IDCANCEL);
  hospedeiro_.Conduz(primeiro);
  EXPECT_EQ(abas.Selecionada(), 0);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(CJanelaHospedeiraTest, PaineisOcupamAAreaDasAbasEAJanelaCresceParaOMaior)
{
  CDlgPainel pequeno, grande;
  ASSERT_TRUE(hospedeiro_.IncluiPainel(pequeno, IDD_PAINEL, "Pequeno"));
  CRect antes;
  // Taken before the large page comes, to compare with the size after the control has grown.
  pequeno.GetWindowRect(&antes);
  ASSERT_TRUE(hospedeiro_.IncluiPainel(grande, IDD_GRANDE, "Grande"));
  CRect abas, cliente;
  hospedeiro_.Abas().Controle().GetWindowRect(&abas);
  // GetWindowRect gives screen coordinates; the control's frame is moved into the host's client
  // area to be compared with the client rectangle.
  hospedeiro_.ScreenToClient(&abas);
  hospedeiro_.GetClientRect(&cliente);
  const CRect area = hospedeiro_.Abas().AreaDasPaginas();
  for (CDlgPainel* painel : {&pequeno, &grande}) {
    CRect retangulo;
    painel->GetWindowRect(&retangulo);
    // The page area is given relative to the tab control, so each page's screen rectangle is moved
    // there first.
    hospedeiro_.Abas().Controle().ScreenToClient(&retangulo);
    EXPECT_EQ(retangulo, area) << painel->m_nIDTemplate;
  }
  EXPECT_GT(area.Width(), antes.Width()) << "the small page grew with the control";
  EXPECT_GE(cliente.right, abas.right);
  EXPECT_GE(cliente.bottom, abas.bottom);
}

// The template has WS_POPUP and no WS_CHILD. The refusal must leave nothing behind: no window, no
// page and no tab.
TEST_F(CJanelaHospedeiraTest, ModeloQueNaoEDeFilhoNaoViraPainel)
{
  CDlgPainel solto;
  EXPECT_FALSE(hospedeiro_.IncluiPainel(solto, IDD_SOLTO, "Solto"));
  EXPECT_EQ(solto.m_hWnd, nullptr);
  EXPECT_EQ(hospedeiro_.Abas().Quantidade(), 0);
  EXPECT_EQ(hospedeiro_.Abas().Controle().GetItemCount(), 0);
}

}  // namespace
