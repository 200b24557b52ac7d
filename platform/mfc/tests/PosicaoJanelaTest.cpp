// Moving and sizing windows: the messages in Windows' order, the tracking
// size, and the 44-byte placement record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CDialog.h"
#include "mfc/CWnd.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/PosicaoJanela.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// A resizable window that may not be smaller than 376 by 166 pixels.
class CJanelaComMinimo : public CWnd {
protected:
  // Replaces only the minimum tracking size; the other limits keep the values they arrived with.
  void OnGetMinMaxInfo(MINMAXINFO* limites) { limites->ptMinTrackSize = {376, 166}; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CJanelaComMinimo, CWnd)
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class PosicaoJanelaTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The last argument is the window's id. The tests pick out events by it: 1 for this window and
    // 5 for the child.
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_CAPTION | WS_THICKFRAME, CRect(100, 100, 600, 400), nullptr, 1));
    m_filho = CriaJanela("Static", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), m_janela.m_hWnd, 5);
  }
  static std::vector<UINT> Mensagens(const EspiaoMensagens& espiao, UINT janela)
  {
    std::vector<UINT> mensagens;
    // Keeps the order of arrival, which is what the tests compare.
    for (const EventoMensagem& e : espiao.Eventos())
      if (e.janela == janela) mensagens.push_back(e.mensagem);
    return mensagens;
  }
  CJanelaComMinimo m_janela;
  HWND m_filho = nullptr;
};

TEST_F(PosicaoJanelaTest, MoverEDimensionarSegueAOrdemDoWindows)
{
  EspiaoMensagens espiao;
  // From 500 by 300 at (100, 100) to 450 by 250 at (120, 100): position and size both change, so
  // WM_MOVE and WM_SIZE both appear. The new size is above the minimum and is not adjusted.
  m_janela.MoveWindow(120, 100, 450, 250);
  EXPECT_EQ(Mensagens(espiao, 1), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                                      WM_MOVE, WM_SIZE}));
  espiao.Limpa();
  CWnd::FromHandle(m_filho)->MoveWindow(10, 10, 80, 20);
  EXPECT_EQ(Mensagens(espiao, 5), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}))
      << "a child has no tracking size, and it did not move";
  espiao.Limpa();
  // SWP_NOSIZE makes the two zeros irrelevant. With the size unchanged there is neither
  // WM_NCCALCSIZE nor WM_SIZE.
  CWnd::FromHandle(m_filho)->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Mensagens(espiao, 5), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
}

TEST_F(PosicaoJanelaTest, OTamanhoMinimoDeArrastoEhRespeitado)
{
  m_janela.MoveWindow(100, 100, 200, 100);
  // The requested 200 by 100 is raised to 376 by 166, so the right edge is 100 + 376 = 476 and the
  // bottom 100 + 166 = 266.
  EXPECT_EQ(RetanguloDe(m_janela.m_hWnd), CRect(100, 100, 476, 266));
  CRect cliente;
  m_janela.GetClientRect(&cliente);
  // The frame and caption take 6 pixels of the width and 25 of the height: 376 - 6 = 370 and 166 -
  // 25 = 141.
  EXPECT_EQ(cliente, CRect(0, 0, 370, 141));
}

TEST_F(PosicaoJanelaTest, APosicaoGuardadaVoltaPorSetWindowPlacement)
{
  CWnd* filho = CWnd::FromHandle(m_filho);
  filho->MoveWindow(30, 40, 100, 25);
  WINDOWPLACEMENT lugar;
  ASSERT_TRUE(filho->GetWindowPlacement(&lugar));
  EXPECT_EQ(lugar.length, 44u);
  EXPECT_EQ(lugar.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  // The record holds edges, not sizes: 30 + 100 = 130 and 40 + 25 = 65.
  EXPECT_EQ(CRect(lugar.rcNormalPosition), CRect(30, 40, 130, 65));

  // As a profile keeps it: 44 bytes.
  BYTE bytes[sizeof(WINDOWPLACEMENT)];
  std::memcpy(bytes, &lugar, sizeof bytes);
  // Moves the child elsewhere first, so that the restored rectangle can only come from the record.
  filho->MoveWindow(0, 0, 10, 10);
  WINDOWPLACEMENT lido;
  std::memcpy(&lido, bytes, sizeof lido);
  ASSERT_TRUE(filho->SetWindowPlacement(&lido));
  EXPECT_EQ(RetanguloDe(m_filho), CRect(30, 40, 130, 65));

  lido.length = 40;
  // A different rectangle, so that a refused record applied by mistake would show in the check
  // below.
  lido.rcNormalPosition = CRect(0, 0, 5, 5);
  EXPECT_FALSE(filho->SetWindowPlacement(&lido)) << "a record of another size";
  EXPECT_EQ(RetanguloDe(m_filho), CRect(30, 40, 130, 65));
}

// A user dragging the frame: one round of the window manager's messages,
// so a handler that moves controls by the change of size moves them once.
TEST(RedimensionaTest, OArrastoDaMolduraPassaUmaVezPelasMensagensDoMovimento)
{
  static const TabelaRecursos tabela{"posicao.dll",
                                     {ModeloDialogo{9201, "Redimensionável", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0,
                                                    "MS Shell Dlg", 8, {{IDOK, "Button", "OK", 140, 80, 50, 14, WS_VISIBLE | WS_TABSTOP}}}},
                                     {},
                                     {},
                                     {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  EspiaoMensagens espiao;
  std::vector<UINT> mensagens;
  // The spy is cleared just before the resize, which leaves out the messages of the dialog's
  // opening.
  usuario.AoAbrir(9201)
      .Executa([&espiao](CWnd&) { espiao.Limpa(); })
      .Redimensiona(500, 300)
      .Executa([&](CWnd&) {
        // WM_KICKIDLE comes from the modal loop when it is idle, not from the resize, so it is
        // filtered out.
        for (const EventoMensagem& e : espiao.Eventos())
          if (e.janela == 9201 && e.mensagem != WM_KICKIDLE) mensagens.push_back(e.mensagem);
      })
      .Tecla(VK_ESCAPE);
  CDialog dialogo(9201);
  dialogo.DoModal();
  // The top left corner stays where it was, so WM_MOVE is absent. A second round of messages would
  // make the list longer and fail the comparison.
  EXPECT_EQ(mensagens, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

}  // namespace
