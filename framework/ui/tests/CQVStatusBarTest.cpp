// The status bar: its panes, the user pane drawn through the parent's
// WM_DRAWITEM, updates from other threads, and the animation's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/ui/CQVStatusBar.h"
#include "framework/ui/CQVWaitCursor.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/Retrato.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

// A strip of one solid colour. The vector needs exactly one entry per pixel: 26 * 6 by 16 gives
// 2496.
ModeloBitmap Faixa(UINT id, int largura, int altura)
{
  return ModeloBitmap{id, largura, altura, std::vector<COLORREF>(static_cast<std::size_t>(largura * altura), RGB(0, 0, 128))};
}

// Every test gets a visible parent window and the resources the bar loads. Tests that need a bar
// create it themselves, since some of them check what happens without one.
class CQVStatusBarTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_principal.CreateEx(0, "#32770", "Principal", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 200), nullptr, 1));
  }
  // Runs the calling thread's messages until `pronto`.
  template <class Condicao>
  void Bombeia(Condicao pronto)
  {
    // The limit only keeps a failing test from hanging: after ten seconds the loop gives up
    // without reporting anything, and the checks that follow must catch it.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pronto() && std::chrono::steady_clock::now() < limite) {
      MSG msg;
      while (PegaMensagem(msg)) DispatchMessage(msg);
      // The queue is emptied before waiting, and `pronto` is tested again after each wait because
      // another thread may change it without posting a message.
      AguardaMensagem(10);
    }
  }
  const TabelaRecursos m_tabela{"programa.exe",
                                {},
                                {},
                                {Faixa(560, 38, 16), Faixa(561, 38, 16), Faixa(562, 38, 16), Faixa(563, 60, 15), Faixa(579, 26 * 6, 16)},
                                {{548, "Mensagens"}, {550, ""}, {551, ""}, {552, ""}, {553, "Usuário"}, {59137, "CAP"}, {59138, "NUM"}, {59139, "SCRL"}}};
  // Declared after m_tabela, which it is built from: members are initialised in declaration order
  // and destroyed in reverse.
  RecursosDoModulo m_recursos{m_tabela};
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  CWnd m_principal;
};

// Pane ids in index order, so a comparison checks the position of each pane as well as its
// presence.
std::vector<UINT> Paineis(const CStatusBar& barra)
{
  std::vector<UINT> ids;
  for (int i = 0; i < barra.GetCount(); ++i) ids.push_back(barra.GetItemID(i));
  return ids;
}

TEST_F(CQVStatusBarTest, AsOpcoesDaConstrucaoDaoEsticavelCapsNumScrollEIcone)
{
  CQVStatusBar barra;
  // 23 is 16 + 4 + 2 + 1, and those four bits give the five panes below.
  EXPECT_EQ(barra.GetOpcoes(), 23u);
  ASSERT_TRUE(barra.Cria(&m_principal));
  EXPECT_EQ(Paineis(barra), (std::vector<UINT>{0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, 551}));
  // A second bar on the same parent (it used to make the parent's
  // procedure call itself for ever).
  CQVStatusBar todas;
  // 0xFF adds bits 8, 32, 64 and 128, which bring in panes 548, 550, 553 and 552 between the first
  // pane and the CAPS indicator.
  todas.SetOpcoes(0xFF);
  ASSERT_TRUE(todas.Cria(&m_principal));
  // Sent, not posted: it returns only after the parent's procedure has handled it with both bars
  // alive, so endless recursion would show here.
  m_principal.SendMessage(WM_SIZE);
  EXPECT_EQ(Paineis(todas), (std::vector<UINT>{0, 548, 550, 553, 552, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, 551}));
}

TEST_F(CQVStatusBarTest, PainelDoUsuarioMostraUsuarioEEmpresaDesenhadoPeloPai)
{
  CQVStatusBar barra;
  barra.SetOpcoes(23 | 128);
  ASSERT_TRUE(barra.Cria(&m_principal));
  barra.SetUsuarioEmpresa("ANA", "");
  // An empty company drops its label too, so the text ends after the user's name.
  EXPECT_EQ(barra.TextoUsuario(), "Usuário: ANA");
  barra.SetUsuarioEmpresa("ANA", "ACME");
  EXPECT_EQ(barra.TextoUsuario(), "Usuário: ANA  Empresa: ACME");
  RetratoSvg(m_principal.m_hWnd);  // the first drawing fits the pane to the text
  const std::string svg = RetratoSvg(m_principal.m_hWnd);  // UTF-8
  // The literal is in code page 1252 and the drawing in UTF-8, so the accented letter would not
  // match without the conversion. The surrounding > and < require the full text as one element's
  // content, not a cut piece of it.
  EXPECT_NE(svg.find(">" + Cp1252ParaUtf8("Usuário: ANA  Empresa: ACME") + "<"), std::string::npos) << svg;
}

TEST_F(CQVStatusBarTest, ABarraDestruidaDevolveOProcedimentoDoPaiEDeixaDeSerAdressada)
{
  // Read before Cria, which replaces the parent's procedure with JanelaPaiStatusBar.
  const WNDPROC original = ProcedimentoDe(m_principal.m_hWnd);
  {
    CQVStatusBar barra;
    ASSERT_TRUE(barra.Cria(&m_principal));
    EXPECT_EQ(ProcedimentoDe(m_principal.m_hWnd), &JanelaPaiStatusBar);
  }
  EXPECT_EQ(ProcedimentoDe(m_principal.m_hWnd), original);
  // The parent outlives the bar, so a property left behind would still refer to a destroyed
  // object.
  EXPECT_EQ(GetProp(m_principal.m_hWnd, "CQVStatusBarProp"), nullptr);
  // Created after the bar is gone, so it records only what the next call posts.
  EspiaoMensagens espiao;
  MostraMensagemStatus("ninguém");
  EXPECT_TRUE(espiao.Eventos().empty());
}

TEST_F(CQVStatusBarTest, SemBarraMostraMensagemNaoPostaNadaEOsTextosNaoEsperamOTrava)
{
  // Guards the lock of the shared text: it must not wait for ever in a
  // process where no status bar was made yet.
  EspiaoMensagens espiao;
  MostraMensagemStatus("nada");
  MostraTextoStatus("texto");
  TerminaAnimacaoStatus("");
  SetImagemStatus(1);
  EXPECT_TRUE(espiao.Eventos().empty());
}

TEST_F(CQVStatusBarTest, OutraThreadAtualizaOsPaineisPorMensagens)
{
  CQVStatusBar barra;
  // Bits 8, 32 and 64 add the panes that the worker thread writes to.
  barra.SetOpcoes(23 | 8 | 32 | 64);
  ASSERT_TRUE(barra.Cria(&m_principal));
  // Atomic because the worker sets it while this thread reads it in the loop.
  std::atomic<bool> terminou{false};
  std::thread trabalhador([&terminou] {
    MostraMensagemStatus("Gravando títulos");
    SetImagemStatus(3);
    MostraTextoStatus("Lendo");  // sent: waits for the bar's thread
    SetIconeStatus(2);
    terminou = true;
  });
  // Messages must be handled before the join: the worker's sent message waits for this thread, so
  // joining first would block both for ever.
  Bombeia([&] { return terminou.load(); });
  trabalhador.join();
  // The worker's last updates may still be queued after it ends, so the queue is emptied before
  // the panes are read.
  Bombeia([] { return !HaMensagemNaFila(); });
  EXPECT_EQ(barra.GetPaneText(barra.CommandToIndex(548)), "Gravando títulos");
  EXPECT_EQ(barra.GetPaneText(barra.CommandToIndex(550)), "Lendo");
  EXPECT_EQ(barra.ImagemAtual(), 3);
  EXPECT_EQ(barra.IconeAtual(), 2);
  UINT id = 0, estilo = 0;
  int largura = 0;
  barra.GetPaneInfo(barra.CommandToIndex(548), id, estilo, largura);
  // The pane takes the width of its new text.
  EXPECT_EQ(largura, LarguraTexto("Gravando títulos"));
}

TEST_F(CQVStatusBarTest, OCursorDeEsperaAnimaOPainelDeTrabalhoEParaAoFim)
{
  CQVStatusBar barra;
  barra.SetOpcoes(23 | 32);
  ASSERT_TRUE(barra.Cria(&m_principal));
  {
    // The block's end destroys the cursor, which is what ends the wait; the checks inside it see
    // the animation running.
    CQVWaitCursor espera("Lendo títulos", 0, -1);
    EXPECT_EQ(CWaitCursor::Ativos(), 1);
    EXPECT_EQ(barra.GetPaneText(barra.CommandToIndex(550)), "           Lendo títulos");
    EXPECT_TRUE(barra.Animacao()->EstaAnimando());
  }
  // The animation may not have stopped yet when the destructor returns, so messages are handled
  // until it has.
  Bombeia([&] { return !barra.Animacao()->EstaAnimando(); });
  EXPECT_EQ(CWaitCursor::Ativos(), 0);
  EXPECT_EQ(barra.GetPaneText(barra.CommandToIndex(550)), "");
}

TEST_F(CQVStatusBarTest, AAnimacaoDesenhaUmQuadroPorSegundoEmCicloEParadaNaoDesenhaMais)
{
  // CreateEx names this window class, so it must be registered first.
  CWndBmpAnimate::RegistraClasse();
  CWndBmpAnimate animacao;
  ASSERT_TRUE(animacao.CreateEx(0, "WNDBMPANIMATE", "", WS_CHILD, CRect(0, 0, 26, 16), &m_principal, 0));
  auto* lista = new CImageList;
  // The strip is 156 pixels wide, so frames of 26 give six images, 0 to 5.
  ASSERT_TRUE(lista->Create(579, 26, 0, RGB(0, 255, 0)));
  animacao.SetImageList(lista);
  animacao.Inicia(2, 4);
  // The window was created without WS_VISIBLE, so it is Inicia that shows it.
  EXPECT_TRUE(animacao.IsWindowVisible());
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (animacao.QuadrosDesenhados().size() < 5 && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
  animacao.Para();
  const auto quadros = animacao.QuadrosDesenhados();
  ASSERT_GE(quadros.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // The index advances before each drawing: starting at 2 the first frame drawn is 3, then 4,
    // and after the last one it wraps to 2.
    EXPECT_EQ(quadros[i].first, (std::vector<int>{3, 4, 2, 3, 4}[i])) << i;
    if (i > 0) {
      EXPECT_EQ(quadros[i].second - quadros[i - 1].second, 1000u);
    }
  }
  EXPECT_FALSE(animacao.IsWindowVisible());
  EXPECT_FALSE(animacao.EstaAnimando());
  // Real time in which a thread that had not stopped could still draw.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(animacao.QuadrosDesenhados().size(), quadros.size()) << "a stopped animation draws nothing more";
  animacao.Inicia(2, 4);
  while (animacao.QuadrosDesenhados().size() <= quadros.size() && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
  animacao.Para();
  // The earlier frames stay in the list, so only a larger count proves that drawing went on.
  EXPECT_GT(animacao.QuadrosDesenhados().size(), quadros.size()) << "the same thread resumes";
}

}  // namespace
