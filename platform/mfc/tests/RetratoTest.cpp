// Pictures of the test dialog in two states, looked at before it closes,
// against the golden pictures kept in tests/golden (ConfereRetrato.h).
// Golden pictures are regenerated only by the explicit command
// `cmake --build <build> --target regenera_retratos`.
#include <gtest/gtest.h>

#include "ConfereRetrato.h"
#include "DialogoTeste.h"
#include "mfc/Retrato.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/Clock.h"

namespace teste {
namespace {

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
  usuario.AoAbrir(IDD_INTERNO).Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

TEST(RetratoTest, UmaImagemEhCopiadaPixelAPixelNaTelaDePixels)
{
  ModeloBitmap faixa{1, 4, 1, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3)}};
  TelaPixels tela(8, 2);
  tela.PreencheRetangulo(CRect(0, 0, 8, 2), RGB(255, 255, 255));
  tela.Imagem(CRect(0, 0, 4, 2), faixa, CRect(2, 0, 4, 1));  // the last two pixels, doubled
  EXPECT_EQ(tela.Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(tela.Pixel(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(tela.Pixel(2, 0), RGB(1, 2, 3));
  EXPECT_EQ(tela.Pixel(4, 0), RGB(255, 255, 255));
}

}  // namespace
}  // namespace teste
