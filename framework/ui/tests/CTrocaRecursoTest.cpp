// The resource handle chosen for a block of code.
#include <gtest/gtest.h>

#include "framework/ui/CTrocaRecurso.h"

namespace {

TEST(CTrocaRecursoTest, OModuloEscolhidoEhProcuradoPrimeiroEAsTrocasAninhadasSeDesfazem)
{
  static const TabelaRecursos calvimo{"C:\\Sarvo\\Calvimo.dll", {ModeloDialogo{1507, "do Calvimo", 0, 0, 10, 10, 0, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}};
  static const TabelaRecursos hospedeiro{"Hospedeiro.exe", {ModeloDialogo{1507, "do hospedeiro", 0, 0, 10, 10, 0, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}};
  RecursosDoModulo r1(calvimo);
  RecursosDoModulo r2(hospedeiro);
  const HINSTANCE antes = AfxGetResourceHandle();
  EXPECT_STREQ(ProcuraDialogo(1507)->legenda, "do hospedeiro") << "the newest module first";
  {
    // The name matches although the table has a folder and a capital letter: "calvimo.dll" finds
    // "C:\Sarvo\Calvimo.dll".
    CTrocaRecurso externa("calvimo.dll");
    EXPECT_STREQ(ProcuraDialogo(1507)->legenda, "do Calvimo");
    {
      CTrocaRecurso interna("Hospedeiro.exe");
      EXPECT_STREQ(ProcuraDialogo(1507)->legenda, "do hospedeiro");
    }
    // The inner object must restore the outer choice, not the default order, which would find the
    // host's dialog here.
    EXPECT_STREQ(ProcuraDialogo(1507)->legenda, "do Calvimo");
  }
  // With both objects gone, the handle is the one read before the first exchange.
  EXPECT_EQ(AfxGetResourceHandle(), antes);
}

}  // namespace
