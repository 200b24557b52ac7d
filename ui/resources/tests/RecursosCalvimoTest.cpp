// The library's resources are well formed and found through the chain.
#include <gtest/gtest.h>

#include <set>

#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Checks the resource table in two ways: the layout of each template by itself, and the lookup by
// id through the resource chain. The first test walks the table directly and needs no
// registration; the second registers the table for the length of a block and looks before, during
// and after it.
TEST(RecursosCalvimoTest, CadaControleCabeNoDialogoEOsIdsNaoSeRepetem)
{
  for (const ModeloDialogo& dialogo : TabelaCalvimo().dialogos) {
    // A fresh set for each dialog, so ids need to be unique only within one; IDOK recurs in many.
    std::set<UINT> ids;
    for (const ControleModelo& c : dialogo.controles) {
      EXPECT_GE(c.x, 0) << dialogo.id << "/" << c.id;
      EXPECT_LE(c.x + c.cx, dialogo.cx) << dialogo.id << "/" << c.id;
      EXPECT_LE(c.y + c.cy, dialogo.cy) << dialogo.id << "/" << c.id;
      // 0xFFFF marks labels that no code addresses, so it may repeat.
      if (c.id != 0xFFFF) {
        EXPECT_TRUE(ids.insert(c.id).second) << "repeated id " << c.id << " in " << dialogo.id;
      }
    }
  }
}

TEST(RecursosCalvimoTest, OsRecursosSaoAchadosPelaCadeiaEnquantoABibliotecaEstaNela)
{
  EXPECT_EQ(ProcuraDialogo(IDD_COMPENSACAO), nullptr);
  {
    // Joins the chain here and leaves it when the block ends, which the last check relies on.
    RecursosDoModulo recursos(TabelaCalvimo());
    const ModeloDialogo* compensacao = ProcuraDialogo(IDD_COMPENSACAO);
    ASSERT_NE(compensacao, nullptr);
    EXPECT_STREQ(compensacao->legenda, "Baixa por Compensação");
    EXPECT_EQ(compensacao->cx, 532);
    EXPECT_EQ(compensacao->cy, 243);
    EXPECT_STREQ(ModuloDoDialogo(IDD_LOG_ERRO), "Calvimo.dll");
    const ModeloMenu* menu = ProcuraMenu(IDR_GRID_CHEQUE_TERCEIRO);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->itens.size(), 1u);
    EXPECT_EQ(menu->itens[0].submenu.size(), 7u);
    EXPECT_EQ(menu->itens[0].submenu[0].id, 34776u);
    const ModeloBitmap* marca = ProcuraBitmap(IDB_MARCA_CHEQUE);
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->largura, 15);
    EXPECT_EQ(marca->altura, 16);
    // One entry for each pixel: 15 * 16 = 240.
    EXPECT_EQ(marca->pixels.size(), 15u * 16u);
  }
  EXPECT_EQ(ProcuraDialogo(IDD_COMPENSACAO), nullptr);
}

}  // namespace
