// The accounting-integration server: a grid's name and lines as filed,
// cut to the room the caller gives; a grid that is not there, or a store
// without grids, answers S_FALSE with nothing.
#include <gtest/gtest.h>

#include "com/BstrPtr.h"
#include "servers/fixtures/FixtureIntegracao.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

class ServidorIntegracaoTest : public ::testing::Test {
 protected:
  // Initialised by its second initialisation alone, as the reports do.
  static IQVIntegracao* Cria()
  {
    IQVIntegracao* const servidor = CriaServidor<IQVIntegracao>(CLSID_QVIntegracao, IID_IQVIntegracao);
    const BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->InicializaIntegracao(empresa.get(), 1, 0), S_OK);
    return servidor;
  }

  ArmazemTemporario armazem_;
  const std::string& caminho_ = armazem_.Caminho();
};

TEST_F(ServidorIntegracaoTest, GradeComoGravadaEAusenteSemNada)
{
  IQVIntegracao* const semGrades = Cria();
  _REG_HEADER_GRADE_ps cabecalho{};
  _REG_GRADE_CONTABILIZACAO_ps linhas[MAXIMO_LINHAS_GRADE]{};
  WORD quantidade = 9;
  EXPECT_EQ(semGrades->LeGrade(8, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas), S_FALSE)
      << "a store without grids";
  EXPECT_EQ(quantidade, 0);
  semGrades->Release();

  {
    FixtureIntegracao fixture(caminho_, "EMPRESA");
    fixture.Grade(8, "GRD-VENDA", {LinhaDeGrade(1), LinhaDeGrade(7), LinhaDeGrade(3)});
  }
  FixtureIntegracao(caminho_, "OUTRA").Grade(9, "GRD-OUTRA");
  IQVIntegracao* const servidor = Cria();
  ASSERT_EQ(servidor->LeGrade(8, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas), S_OK);
  EXPECT_STREQ(cabecalho.nome, "GRD-VENDA");
  ASSERT_EQ(quantidade, 3);
  EXPECT_EQ(linhas[1].tipo, 7);
  ASSERT_EQ(servidor->LeGrade(8, &cabecalho, 2, &quantidade, linhas), S_OK);
  EXPECT_EQ(quantidade, 2) << "cut to the caller's room";
  EXPECT_EQ(servidor->LeGrade(9, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas), S_FALSE)
      << "another company's grid";
  EXPECT_EQ(cabecalho.nome[0], '\0');
  servidor->Release();
}

}  // namespace
