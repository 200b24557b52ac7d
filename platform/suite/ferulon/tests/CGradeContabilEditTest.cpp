#include "ferulon/CGradeContabilEdit.h"

#include <gtest/gtest.h>

#include "ArmazemTeste.h"
#include "HospedeEdicao.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureIntegracao.h"
#include "win32/MessageBox.h"

namespace {

using teste::HospedeEdicao;

// Grid 4 takes values of kinds 10 (invoices) and 12; grid 7 of kind 11.
class CGradeContabilEditTest : public ::testing::Test {
protected:
  CGradeContabilEditTest()
  {
    {
      FixtureIntegracao fixture(m_armazem.Caminho(), "EMPRESA");
      fixture.Grade(4, "VENDAS", {LinhaDeGrade(10), LinhaDeGrade(12)});
      fixture.Grade(7, "SERVICOS", {LinhaDeGrade(11)});
    }
    m_grade.Inicializa("EMPRESA", 1, 5, 4, 2);
  }

  teste::ArmazemTeste m_armazem;
  CGradeContabilEdit m_grade;
  HospedeEdicao m_hospede{m_grade};
  RoteiroMensagens m_caixas;
  RoteiroUsuario m_usuario;
};

TEST_F(CGradeContabilEditTest, CodigoDigitadoMostraONome)
{
  m_hospede.Digita("7");
  m_hospede.SaiDoCampo();
  EXPECT_EQ(m_hospede.Rotulo(), "SERVICOS");
  WORD codigo = 0;
  EXPECT_TRUE(m_grade.GetGrade(codigo));
  EXPECT_EQ(codigo, 7);

  m_usuario.RespondeCaixa(IDOK);
  m_hospede.Digita("5");  // "75"
  m_hospede.SaiDoCampo();
  EXPECT_EQ(m_hospede.Rotulo(), "");
  EXPECT_FALSE(m_grade.GetGrade(codigo));
  ASSERT_EQ(m_caixas.Mostradas().size(), 1u);
  EXPECT_EQ(m_caixas.Mostradas()[0].texto, "Grade contábil não cadastrada.");
}

TEST_F(CGradeContabilEditTest, ValorRequeridoPelosTiposDasLinhas)
{
  const struct {
    WORD grade;
    DWORD mascara;
    bool requer;
  } casos[] = {{4, 0x400, true}, {4, 0x800, false}, {4, 0x1000, true}, {4, 0x4000 | 0x1000, true},
               {7, 0x800, true},  {7, 0x400, false}, {0, 0x400, false}};
  for (const auto& caso : casos) {
    m_grade.SetGrade(caso.grade);
    EXPECT_EQ(m_grade.TestaValorRequerido(caso.mascara), caso.requer) << caso.grade << " " << caso.mascara;
  }
  EXPECT_EQ(m_grade.GetModulo(), 4);
  EXPECT_EQ(m_grade.GetTipo(), 2);
}

TEST_F(CGradeContabilEditTest, ConsultaListaAsGrades)
{
  m_usuario.AoAbrir(CDlgConsulta::IDD).Escolhe(CDlgConsulta::ID_LISTA, 1).Tecla(VK_RETURN);
  m_hospede.Tecla(VK_F4);
  WORD codigo = 0;
  EXPECT_TRUE(m_grade.GetGrade(codigo));
  EXPECT_EQ(codigo, 7);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST(CGradeContabilEditSemGradesTest, GradesDeOutraEmpresaOuArmazemSemGrades)
{
  teste::ArmazemTeste armazem;
  { Fixture fixture(armazem.Caminho(), "EMPRESA"); }
  GravadorErros erros;
  CGradeContabilEdit grade;
  HospedeEdicao hospede(grade);
  grade.Inicializa("EMPRESA", 1, 5, 4, 1);
  EXPECT_FALSE(grade.SetGrade(4));
  { FixtureIntegracao fixture(armazem.Caminho(), "OUTRA"); fixture.Grade(4, "VENDAS"); }
  EXPECT_FALSE(grade.SetGrade(4));
  EXPECT_TRUE(erros.Relatos().empty());
}

}  // namespace
