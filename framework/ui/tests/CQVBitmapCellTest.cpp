// The bitmap cell draws one image of a strip, chosen by the cell's value.
#include <gtest/gtest.h>

#include "framework/ui/CQVBitmapCell.h"
#include "grid/CGXGridWnd.h"
#include "mfc/CoresSistema.h"
#include "mfc/Retrato.h"

namespace {

// A strip of 4 images 16 × 2 pixels: pixel x has the colour RGB(x, 0, 0),
// except a white pixel in each image's second row.
ModeloBitmap Faixa()
{
  ModeloBitmap faixa{1520, 64, 2, {}};
  // Filled row by row. In the second row the pixels 0, 16, 32 and 48 are white, the first of each
  // image.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 64; ++x) faixa.pixels.push_back(y == 1 && x % 16 == 0 ? RGB(255, 255, 255) : RGB(static_cast<BYTE>(x), 0, 0));
  return faixa;
}

class CQVBitmapCellTest : public ::testing::Test {
protected:
  // The system colours are shared by the whole process, and one test changes COLOR_WINDOW.
  void TearDown() override { RestauraCoresSistema(); }
  // Declared before m_recursos, which is built from it: members are built in the order of
  // declaration.
  const TabelaRecursos m_tabela{"teste.dll", {}, {}, {Faixa()}, {}};
  RecursosDoModulo m_recursos{m_tabela};
  CGXGridWnd m_grade;
};

TEST_F(CQVBitmapCellTest, OValorDoisNumaFaixaDeQuatroDesenhaOsPixels32a47)
{
  CQVBitmapCell celula(&m_grade);
  celula.SetBitmap(1520, 4);
  TelaPixels tela(16, 2);
  celula.Draw(tela, CRect(0, 0, 16, 2), 1, 1, CGXStyle().SetValue("2"));
  // Image 2 starts at 2 × 16 = 32, so pixel 5 of the cell has red 37. Row 0 has no white pixel.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(tela.Pixel(x, 0), RGB(static_cast<BYTE>(32 + x), 0, 0)) << x;
  EXPECT_EQ(celula.LeituraDaCelula(CGXStyle().SetValue("2")), "imagem 2");
}

TEST_F(CQVBitmapCellTest, MenosUmDeixaOFundoComoAGradeDesenhou)
{
  CQVBitmapCell celula(&m_grade);
  celula.SetBitmap(1520, 4);
  TelaPixels tela(16, 2);
  // A colour the strip does not contain, so a pixel that was drawn over would show.
  tela.PreencheRetangulo(CRect(0, 0, 16, 2), RGB(9, 9, 9));
  celula.Draw(tela, CRect(0, 0, 16, 2), 1, 1, CGXStyle().SetValue("-1"));
  EXPECT_EQ(tela.Pixel(5, 1), RGB(9, 9, 9));
  EXPECT_EQ(celula.LeituraDaCelula(CGXStyle().SetValue("-1")), "");
  // Four images take the values 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(celula.LeituraDaCelula(CGXStyle().SetValue("4")), "") << "past the strip nothing is drawn";
}

TEST_F(CQVBitmapCellTest, BrancoSegueACorDaJanelaEOEsquemaNovoRecarregaNoProximoDesenho)
{
  CQVBitmapCell celula(&m_grade);
  celula.SetBitmap(1520, 4);
  TelaPixels tela(16, 2);
  celula.Draw(tela, CRect(0, 0, 16, 2), 1, 1, CGXStyle().SetValue("0"));
  // Pixel (0, 1) is the white one of image 0, and the window colour is still white here.
  EXPECT_EQ(tela.Pixel(0, 1), RGB(255, 255, 255));
  EXPECT_EQ(celula.Carregamentos(), 1);
  // The change alone loads nothing; the next Draw notices it, the count goes from 1 to 2 and the
  // white pixel takes the new window colour.
  DefineCorSistema(COLOR_WINDOW, RGB(255, 255, 200));
  celula.Draw(tela, CRect(0, 0, 16, 2), 1, 1, CGXStyle().SetValue("0"));
  EXPECT_EQ(celula.Carregamentos(), 2);
  EXPECT_EQ(tela.Pixel(0, 1), RGB(255, 255, 200));
  celula.Draw(tela, CRect(0, 0, 16, 2), 1, 1, CGXStyle().SetValue("0"));
  EXPECT_EQ(celula.Carregamentos(), 2) << "no reload while the scheme stays";
}

}  // namespace
