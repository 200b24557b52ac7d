#include "brastiel/ModeloRelatorio.h"

#include <gtest/gtest.h>

namespace {

DetalheRelatorio Declara(WORD campo) {
  DetalheRelatorio detalhe;
  detalhe.campo = campo;
  detalhe.tipo = 1;
  detalhe.tamanho = 2;
  return detalhe;
}

// Values handed outside the usual order are kept, never dropped.
TEST(ModeloRelatorio, ChamadasForaDeOrdemNaoPerdemNada) {
  ModeloRelatorio modelo;
  modelo.InicializaLinhaSubordinada();  // no main line yet
  modelo.AdicionaSubordinada("s", 1);
  modelo.Adiciona("a", 1);  // no InicializaLinha
  modelo.FinalizaLinha();
  modelo.SetTextoComplementarDaLinha("depois");
  modelo.InicializaLinha();
  modelo.Adiciona("b", 1);
  modelo.InicializaLinha();  // the open line ends
  modelo.Adiciona(nullptr, 4);
  ASSERT_EQ(modelo.Linhas().size(), 4u);
  EXPECT_EQ(modelo.Linhas()[0].subordinadas.at(0).celulas.at(0).bytes, "s");
  EXPECT_EQ(modelo.Linhas()[1].celulas.at(0).bytes, "a");
  EXPECT_EQ(modelo.Linhas()[1].textoComplementar, "depois");
  EXPECT_EQ(modelo.Linhas()[2].celulas.at(0).bytes, "b");
  EXPECT_EQ(modelo.Linhas()[3].celulas.at(0).bytes, "");
}

TEST(ModeloRelatorio, CamposDasCelulasVemDaDeclaracaoDaLinhaDoRelatorioOuDaOrdemPadrao) {
  ModeloRelatorio modelo;
  modelo.SetOrdemPadrao({101, 102, 103});
  modelo.InicializaLinha();
  modelo.Adiciona("x", 1);
  modelo.Adiciona("y", 1);
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[0]), (std::vector<WORD>{101, 102}));
  modelo.AdicionaDetalhe(Declara(103));
  modelo.AdicionaDetalhe(Declara(101));
  modelo.InicializaLinhaSubordinada();
  modelo.AdicionaSubordinada("z", 1);
  modelo.AdicionaDetalheSubordinada(Declara(102));
  modelo.FinalizaLinhaSubordinada();
  modelo.InicializaLinha();
  modelo.Adiciona("1", 1);
  modelo.Adiciona("2", 1);
  modelo.Adiciona("3", 1);  // beyond the declarations
  modelo.InicializaLinhaSubordinada();
  modelo.AdicionaSubordinada("w", 1);
  modelo.FinalizaLinha();
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[0]), (std::vector<WORD>{103, 101}));
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[1]), (std::vector<WORD>{103, 101, 0}));
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[1].subordinadas.at(0)), (std::vector<WORD>{102}));
  ASSERT_NE(modelo.Celula(1, 101), nullptr);
  EXPECT_EQ(modelo.Celula(1, 101)->bytes, "2");
  EXPECT_EQ(modelo.Celula(1, 0), nullptr);
  EXPECT_EQ(modelo.Celula(9, 101), nullptr);
}

}  // namespace
