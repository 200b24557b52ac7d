#include "servers/Falhas.h"

#include <gtest/gtest.h>

namespace {

TEST(Falhas, ChamadaNomeadaFalhaSoNela)
{
  EscopoFalhas falhas;
  falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", E_ACCESSDENIED);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaValores", ""), S_OK);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaRecibo", ""), S_OK);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", ""), E_ACCESSDENIED);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", ""), E_ACCESSDENIED);  // until cleared
}

TEST(Falhas, IndisponibilidadeGastaAntesDaFalhaNomeada)
{
  EscopoFalhas falhas;
  falhas->IndisponivelNasChamadas(SERVIDOR_RECPAG, 1);
  falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaContas", E_FAIL, 1);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), E_FAIL);
  EXPECT_EQ(falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaContas", ""), S_OK);
}

TEST(Falhas, RegistroGuardaChamadasSoQuandoLigado)
{
  {
    EscopoFalhas falhas;
    falhas->AntesDaChamada(SERVIDOR_RECPAG, "BuscaValores", "mesAno=1935 numero=7");
    falhas->AntesDaChamada(SERVIDOR_TESOURARIA, "BuscaValores", "mesAno=1935 numero=7");
    const std::vector<ChamadaServidor> esperado{{"RecPag", "BuscaValores", "mesAno=1935 numero=7"},
                                                {"Tesouraria", "BuscaValores", "mesAno=1935 numero=7"}};
    EXPECT_EQ(falhas->Chamadas(), esperado);
    EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaValores"), 1);
  }
  Falhas::DoProcesso().AntesDaChamada(SERVIDOR_RECPAG, "BuscaValores", "");  // log off outside a scope
  EXPECT_TRUE(Falhas::DoProcesso().Chamadas().empty());
}

}  // namespace
