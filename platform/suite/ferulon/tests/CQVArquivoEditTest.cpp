/*
 * Checks that the file edit keeps the type and filter given to it and accepts a path that need not
 * exist.
 */
#include <gtest/gtest.h>

#include "JanelaTeste.h"
#include "ferulon/CQVArquivoEdit.h"

namespace {

// The e-mail template edit: any path may be typed, existing or not.
TEST(CQVArquivoEditTest, GuardaTipoEFiltroEAceitaArquivoQueNaoExiste)
{
  JanelaTeste janela(300, 60);
  CQVArquivoEdit arquivo;
  janela.Hospeda(arquivo, "Modelo E-mail:", ES_AUTOHSCROLL, "Edit", CRect(100, 20, 290, 41));
  arquivo.SetTipo(CQVArquivoEdit::TIPO_ARQUIVO);
  arquivo.SetFiltro("Correio (*.eml)|*.eml||");
  EXPECT_EQ(arquivo.GetTipo(), 0);
  EXPECT_EQ(arquivo.GetFiltro().Texto(), "Correio (*.eml)|*.eml||");

  JanelaTeste::Digita(arquivo, "C:\\Modelos\\nao existe.eml");
  janela.SaiDoCampo();
  EXPECT_EQ(JanelaTeste::Texto(arquivo), "C:\\Modelos\\nao existe.eml");
  // Focus has reached the other control, so the missing file neither held the user in the field
  // nor changed the text.
  EXPECT_EQ(FocoAtual(), FilhoComId(janela.Janela().m_hWnd, JanelaTeste::ID_OUTRO));
  ConfereRetrato(PASTA_GOLDEN, "arquivo", janela.Janela().m_hWnd);
}

}  // namespace
