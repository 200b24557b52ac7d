/*
 * Checks a tab control that owns the showing, hiding and placing of its page windows. Changing
 * page sends the parent TCN_SELCHANGING, which it may refuse, then swaps the pages and sends
 * TCN_SELCHANGE. The host records each notice along with the page visible at that moment, so the
 * tests can check the order of the swap as well as its result. Selection by index, title, step and
 * simulated user choice is covered.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "JanelaTeste.h"
#include "ferulon/CQVTabCtrl.h"

namespace {

using Aviso = HospedeiroTeste::Aviso;

// A tab control with two pages, each a child dialog holding two edits.
class CQVTabCtrlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_janela.Hospeda(m_abas, "", 0, "SysTabControl32", CRect(8, 8, 312, 152));
    // Set before the pages are added: they start 4 from the left and 22 from the top, below the
    // tab titles.
    m_abas.SetPosicaoPastas(4, 22);
    const char* const titulos[] = {"Principal", "Classificação"};
    for (std::size_t i = 0; i < m_paginas.size(); ++i) {
      ASSERT_TRUE(m_paginas[i].CreateEx(0, "#32770", "", WS_CHILD, CRect(0, 0, 10, 10), &m_abas, static_cast<UINT>(100 + i)));
      CriaJanela("Static", i == 0 ? "Vezes:" : "Conta:", WS_CHILD | WS_VISIBLE, CRect(8, 12, 60, 28), m_paginas[i].m_hWnd, 0xFFFF);
      // Both pages use the ids 200 and 201 for their edits, so a field must be looked up inside
      // its own page.
      for (int campo = 0; campo < 2; ++campo)
        CriaJanela("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(64, 10 + 26 * campo, 200, 31 + 26 * campo),
                   m_paginas[i].m_hWnd, static_cast<UINT>(200 + campo));
      m_abas.IncluiPasta(&m_paginas[i], titulos[i], static_cast<int>(i));
    }
    // The host calls this at each notice and stores the result as the second value of the Aviso.
    Hospedeiro().m_observa = [this] { return PaginaVisivel(); };
  }

  HospedeiroTeste& Hospedeiro() { return static_cast<HospedeiroTeste&>(m_janela.Janela()); }
  // Returns the index of the page shown, or -1 for none, and fails the test if both are visible.
  int PaginaVisivel() const
  {
    int visivel = -1;
    for (std::size_t i = 0; i < m_paginas.size(); ++i)
      if (m_paginas[i].IsWindowVisible()) {
        EXPECT_EQ(visivel, -1) << "two pages shown";
        visivel = static_cast<int>(i);
      }
    return visivel;
  }
  HWND Campo(int pagina, int campo) const { return FilhoComId(m_paginas[static_cast<std::size_t>(pagina)].m_hWnd, 200 + campo); }

  JanelaTeste m_janela{320, 160};
  CQVTabCtrl m_abas;
  std::array<CWnd, 2> m_paginas;
};

TEST_F(CQVTabCtrlTest, PaginasFicamDentroDoControleComoPaisDeControles)
{
  EXPECT_EQ(m_abas.SendMessage(TCM_GETITEMCOUNT), 2);
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 0);
  EXPECT_EQ(PaginaVisivel(), 0);
  for (const CWnd& pagina : m_paginas) {
    // WS_EX_CONTROLPARENT lets dialog navigation with Tab enter the fields inside a page.
    EXPECT_NE(pagina.GetExStyle() & WS_EX_CONTROLPARENT, 0u);
    CRect retangulo;
    pagina.GetWindowRect(&retangulo);
    m_abas.ScreenToClient(&retangulo);
    // The control is 304 by 144, so a margin of 4 on the right and bottom ends the page at 300 and
    // 140.
    EXPECT_EQ(retangulo, CRect(4, 22, 300, 140));
  }
  EXPECT_TRUE(Hospedeiro().m_avisos.empty());
}

// The page changes between the two notifications: the parent sees the old
// page when asked and the new one when told.
TEST_F(CQVTabCtrlTest, SelecionarMostraUmaPaginaEntreOsAvisos)
{
  const std::vector<Aviso> esperados = {{TCN_SELCHANGING, 0}, {TCN_SELCHANGE, 1}};
  EXPECT_TRUE(m_abas.SelecionaPasta(1));
  EXPECT_EQ(Hospedeiro().m_avisos, esperados);
  EXPECT_EQ(PaginaVisivel(), 1);

  Hospedeiro().m_avisos.clear();
  // Stands for the user picking a tab; it must give the same notices as SelecionaPasta.
  m_abas.SendMessage(WM_ESCOLHA_USUARIO, 0);
  EXPECT_EQ(Hospedeiro().m_avisos, (std::vector<Aviso>{{TCN_SELCHANGING, 1}, {TCN_SELCHANGE, 0}}));
  EXPECT_EQ(PaginaVisivel(), 0);

  Hospedeiro().m_avisos.clear();
  // Choosing the current page succeeds without notices; an index out of range fails, also without
  // any.
  EXPECT_TRUE(m_abas.SelecionaPasta(0));
  EXPECT_FALSE(m_abas.SelecionaPasta(2));
  EXPECT_FALSE(m_abas.SelecionaPasta(-1));
  EXPECT_TRUE(Hospedeiro().m_avisos.empty());
}

TEST_F(CQVTabCtrlTest, PaiQueRecusaMantemAPagina)
{
  Hospedeiro().m_recusa = TCN_SELCHANGING;
  EXPECT_FALSE(m_abas.SelecionaPasta(1));
  m_abas.SendMessage(WM_ESCOLHA_USUARIO, 1);
  // Each refused attempt stops after the first notice, whether it came from the program or the
  // user.
  EXPECT_EQ(Hospedeiro().m_avisos, (std::vector<Aviso>{{TCN_SELCHANGING, 0}, {TCN_SELCHANGING, 0}}));
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 0);
  EXPECT_EQ(PaginaVisivel(), 0);
}

TEST_F(CQVTabCtrlTest, SequenciaPassaDePaginaELevaOFoco)
{
  // Argument 1 goes forward and focuses the new page's first field.
  EXPECT_TRUE(m_abas.SelecionaPastaSequencia(1));
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 1);
  EXPECT_EQ(FocoAtual(), Campo(1, 0));
  EXPECT_FALSE(m_abas.SelecionaPastaSequencia(1));
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 1);

  // Argument 0 goes back and focuses the last field, as if moving backwards through the fields. At
  // either end the call returns false and the page stays.
  EXPECT_TRUE(m_abas.SelecionaPastaSequencia(0));
  EXPECT_EQ(PaginaVisivel(), 0);
  EXPECT_EQ(FocoAtual(), Campo(0, 1));
  EXPECT_FALSE(m_abas.SelecionaPastaSequencia(0));
}

TEST_F(CQVTabCtrlTest, SelecionaPeloTitulo)
{
  EXPECT_TRUE(m_abas.SelecionaPastaNome("Classificação"));
  EXPECT_EQ(PaginaVisivel(), 1);
  EXPECT_FALSE(m_abas.SelecionaPastaNome("Origem"));
  // Titles are compared with case.
  EXPECT_FALSE(m_abas.SelecionaPastaNome("classificação"));
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 1);
}

TEST_F(CQVTabCtrlTest, PastaIncluidaNoInicioNaoTrocaAPaginaMostrada)
{
  CWnd origem;
  ASSERT_TRUE(origem.CreateEx(0, "#32770", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_abas, 102));
  m_abas.IncluiPasta(&origem, "Origem", 0);
  EXPECT_EQ(m_abas.SendMessage(TCM_GETITEMCOUNT), 3);
  // The new page takes index 0, so the selected page moves from index 0 to 1 while remaining the
  // one shown.
  EXPECT_EQ(m_abas.PegaPastaSelecionada(), 1);
  EXPECT_EQ(m_abas.GetPasta(1), &m_paginas[0]);
  // The page was created visible; including it hides it because it is not the selected one.
  EXPECT_FALSE(origem.IsWindowVisible());
  EXPECT_EQ(PaginaVisivel(), 0);
  EXPECT_TRUE(m_abas.SelecionaPastaNome("Origem"));
  EXPECT_TRUE(origem.IsWindowVisible());
  // PaginaVisivel looks only at the two fixture pages, so -1 means both are hidden.
  EXPECT_EQ(PaginaVisivel(), -1);
}

TEST_F(CQVTabCtrlTest, Retrato)
{
  m_abas.SelecionaPasta(0);
  SendMessage(Campo(0, 0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
  ConfereRetrato(PASTA_GOLDEN, "pastas_principal", m_janela.Janela().m_hWnd);
  m_abas.SelecionaPasta(1);
  ConfereRetrato(PASTA_GOLDEN, "pastas_classificacao", m_janela.Janela().m_hWnd);
}

}  // namespace
